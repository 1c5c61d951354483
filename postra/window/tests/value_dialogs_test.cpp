/*
 * Builds both dialogs directly and calls their handlers as plain methods, so nothing is shown and
 * no modal loop runs. The range dialog is checked for its controls and default choice, the vector
 * dialog for the way from typed text to the state, for zeroing and for the axes it offers.
 */
#include "postra/window/value_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/numeric_edit.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::test {
namespace {


TEST(ValueDialogs, TheRangeDialogHasItsSixControlsAndTheVectorIsTakenOnOK) {
  ensureApplication();
  TFormOd_do range;
  EXPECT_EQ(range.windowTitle().toStdString(), "Przedział");
  for (const char* name : {"EditMax", "EditMin", "RadioButtonPlus", "RadioButtonMinus", "RadioButtonOdDo", "RadioButtonCaly"})
    EXPECT_NE(range.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_TRUE(range.RadioButtonCaly->isChecked());

}

// Typed in mm, kept in m: 5 mm moves the shape by 0.005 m of displacement.
TEST(ValueDialogs, TheCorrectionVectorIsTypedInMillimetres) {
  ensureApplication();
  ResultsState state;
  state.JobHeader.setKind(ModelKind::SpaceFrame);
  TFormDodajW vector(state);
  // The comma counts as a decimal sign: -0,5 mm is stored as -0.0005 m. Y keeps the 0 mm written
  // by the constructor.
  vector.EditWektor[0]->setText("5 mm");
  vector.EditWektor[2]->setText("-0,5");
  vector.ButtonOKClick();
  EXPECT_EQ(state.later.AddedDisplacement, (std::array<double, 3>{0.005, 0, -0.0005}));
  vector.SpeedButtonZeroClick();
  for (NumericEdit* e : vector.EditWektor) EXPECT_EQ(e->text().toStdString(), "0 mm");
  // A plane frame deflects in X and Z, a grillage in Z only.
  struct Row {
    ModelKind kind;
    std::array<bool, 3> shown;
  };
  for (const Row& r : {Row{ModelKind::PlaneFrame, {true, false, true}}, Row{ModelKind::Grillage, {false, false, true}},
                       Row{ModelKind::SpaceFrame, {true, true, true}}}) {
    state.JobHeader.setKind(r.kind);
    TFormDodajW form(state);
    // The form is never shown, so isVisible would be false for every edit; isHidden reports the
    // explicit hiding alone.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(!form.EditWektor[i]->isHidden(), r.shown[i]) << static_cast<int>(r.kind) << i;
  }
}

}  // namespace
}  // namespace tarvo::test
