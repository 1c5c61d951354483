// The faulty-bar list: a fixed window centred on the solver's, whose buttons
// read well on the form's colour.

#include "kalkor/app/t_form_lista_bledow.h"

#include <gtest/gtest.h>

#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

TEST(TFormListaBledow, FixedCentredAndReadableOnEveryFormColour) {
  ensureApplication();
  QWidget owner;
  owner.setGeometry(100, 150, 560, 340);
  struct Case {
    const char* kind;  // "Kolor" of the settings
    int red, green, blue;
    QColor form;
  };
  const Case cases[] = {
      {"", 0, 0, 0, clBtnFace},               // missing: the system face colour
      {"1", 0, 0, 0, clBtnFace},
      {"2", 200, 220, 250, QColor(200, 220, 250)},
      {"2", 20, 20, 60, QColor(20, 20, 60)},  // a dark colour of the user's
  };
  for (const Case& c : cases) {
    MemorySettings settings;
    settings.RegWriteString(setup_key::kZuzadozo, "Kolor", c.kind);
    settings.RegWriteString(setup_key::kZuzadozo, "Red", std::to_string(c.red));
    settings.RegWriteString(setup_key::kZuzadozo, "Green", std::to_string(c.green));
    settings.RegWriteString(setup_key::kZuzadozo, "Blue", std::to_string(c.blue));
    TFormListaBledow list(settings, &owner, {3, 17, 125});
    SCOPED_TRACE(c.form.name().toStdString());
    EXPECT_EQ(list.palette().color(QPalette::Window), c.form);
    const QColor text = list.SpeedButtonSchowek->palette().color(QPalette::ButtonText);
    EXPECT_GT(std::abs(text.lightness() - c.form.lightness()), 100);
    EXPECT_EQ(list.minimumSize(), list.maximumSize());
    EXPECT_LE((list.geometry().center() - owner.geometry().center()).manhattanLength(), 2);
    EXPECT_EQ(list.ListBox->count(), 3);
  }
}

}  // namespace
}  // namespace tarvo
