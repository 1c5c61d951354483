#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/ui/fragment_dialogs.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {
namespace {

class EditorFragments : public EditorTest {};

// The portal lies in XZ, so the box offers Z; Z from 4 to 4 keeps the two
// tops (nodes 2 and 3) of the feet (1, 4) and tops.
TEST_F(EditorFragments, CoordinateBoxOfAPlaneFrameInXZNarrowsByHeight) {
  writePortal();
  settings.RegWriteString(setup_key::kZuzadozo, "Kolor", "2");
  ASSERT_TRUE(start({job()}));
  ASSERT_TRUE(state().selectionServices.FragmentByCoordinates);
  ModalDialogScript script;
  bool zRowShown = false, yRowShown = true;
  QColor colour;
  script.then([&](QDialog& d) {
    auto& form = static_cast<TFormWyborXYZ&>(d);
    colour = form.formColour();
    zRowShown = form.EditMin[2]->isVisibleTo(&form);
    yRowShown = form.EditMin[1]->isVisibleTo(&form);
    form.EditMin[2]->setText("4");
    form.EditMin[2]->typeKey(13);
    pressButton(d, "ButtonWybierz");
  });
  state().selectionServices.FragmentByCoordinates();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_TRUE(zRowShown);
  EXPECT_FALSE(yRowShown);
  EXPECT_EQ(colour, QColor(250, 250, 250));  // "Kolor" 2 without components, not the system face
  EXPECT_EQ(state().store.NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(state().data.FragmentKind, 3);
  EXPECT_EQ(window().statusPanels[7]->text(), "Fragment");

  state().selectionServices.ShowWholeModel();
  EXPECT_EQ(state().store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(window().statusPanels[7]->text(), QString::fromUtf8("Cały"));
}

}  // namespace
}  // namespace tarvo::test
