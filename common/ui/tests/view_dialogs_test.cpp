#include "common/ui/view_dialogs.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <vector>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

struct Turn {
  int axis;
  double degrees;
  bool operator==(const Turn&) const = default;
};

class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  std::vector<Turn> turns;
  TFormWokol::Rotate record = [this](int axis, double degrees) { turns.push_back({axis, degrees}); };
};

TEST_F(ViewDialogs, RotationStepShownAndKept) {
  double step = 0;
  {
    TFormWokol first(nullptr, step, record);
    EXPECT_EQ(first.EditKat->text(), QString::fromUtf8("10°"));
    first.EditKat->setText("12.5");
    first.ButtonZamknijClick();
  }
  EXPECT_EQ(step, 12.5);
  TFormWokol later(nullptr, step, record);
  EXPECT_EQ(later.EditKat->text(), QString::fromUtf8("12.5000°"));
  // The step goes by 10 and never below 10.
  later.EditKat->setText(QString::fromUtf8("10°"));
  later.UpDownKat->click(UpDownButton::Down);
  EXPECT_EQ(later.EditKat->text(), QString::fromUtf8("10.00 °"));
  later.UpDownKat->click(UpDownButton::Up);
  EXPECT_EQ(later.EditKat->text(), QString::fromUtf8("20.00 °"));
  // Enter rewrites the typed angle with four decimals.
  later.EditKat->setText("7");
  later.EditKat->typeKey(kEnterKey);
  EXPECT_EQ(later.EditKat->text(), QString::fromUtf8("7.0000°"));
}

TEST_F(ViewDialogs, EveryArrowTurnsAtOnce) {
  double step = 0;
  TFormWokol dialog(nullptr, step, record);
  EXPECT_FALSE(dialog.turned());
  dialog.UpDownY->click(UpDownButton::Down);  // the left arrow
  dialog.UpDownY->click(UpDownButton::Up);
  dialog.UpDownX->click(UpDownButton::Up);
  dialog.UpDownZ->click(UpDownButton::Down);
  EXPECT_EQ(turns, (std::vector<Turn>{{2, -10}, {2, 10}, {1, 10}, {3, -10}}));
  EXPECT_TRUE(dialog.turned());
  EXPECT_EQ(step, 0);  // only "OK" keeps the step
}

TEST_F(ViewDialogs, WorkingFieldArrowsHold50To95AndEnterAccepts) {
  TFormObszar dialog;
  struct Case {
    const char* shown;
    UpDownButton arrow;
    const char* after;
  } cases[] = {{"95", UpDownButton::Up, "95"},   {"50", UpDownButton::Down, "50"}, {"80%", UpDownButton::Up, "81"},
               {"20", UpDownButton::Up, "50"},   {"99", UpDownButton::Down, "95"}};
  for (const Case& c : cases) {
    dialog.EditObszar->setText(c.shown);
    dialog.UpDown1->click(c.arrow);
    EXPECT_EQ(dialog.EditObszar->text(), c.after) << c.shown;
  }
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormObszar&>(d);
    form.EditObszar->setText("80");
    form.EditObszar->typeKey(kEnterKey);
  });
  EXPECT_EQ(dialog.showModal(), ModalResult::OK);
  EXPECT_EQ(dialog.EditObszar->text(), "80 %");
}

}  // namespace
}  // namespace tarvo
