/*
 * Checks the dialog that chooses how picked elements are duplicated: mirrored, shifted, rotated or
 * handed over to a spiral. The model kind and three flags given to the constructor decide which
 * controls are shown or enabled, and the mode buttons change that further. Tests read the controls
 * directly, then run the form modally and examine the optional choice it leaves, which is empty
 * after a cancel.
 */
#include "vavez/window/geometry/motif_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class MotifDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Shows the dialog modally and lets `answer` close it; gives its choice.
  std::optional<MotifChoice> run(TFormMotyw& form, const DialogAnswer& answer) {
    // The modal result is dropped on purpose: choice() tells more, being empty on cancel and
    // otherwise holding the mode and its values.
    ModalDialogScript script;
    script.then(answer);
    (void)form.showModal();
    EXPECT_TRUE(script.unanswered().isEmpty());
    return form.choice();
  }
  DuplicationSettings kept;
};

TEST_F(MotifDialog, PlaneFrameHidesDYAndDefaultsToTheMirror) {
  TFormMotyw form(ModelKind::PlaneFrame, kept, {false, true, true}, nullptr);
  EXPECT_FALSE(form.EditdY->isVisibleTo(&form));
  EXPECT_FALSE(form.LabeldY->isVisibleTo(&form));
  EXPECT_TRUE(form.EditdZ->isVisibleTo(&form));
  EXPECT_FALSE(form.CheckBoxProsto->isVisibleTo(&form));
  // The third flag is true, so it is the plane kind that rules the spiral out; the space frame
  // below has it enabled with the same flag.
  EXPECT_FALSE(form.RadioButtonSpirala->isEnabled());
  EXPECT_FALSE(form.GroupBoxSkala->isVisibleTo(&form));
  EXPECT_FALSE(form.EditRazy->isEnabled()) << "a mirror makes one copy";
  // The first flag is false and the second true: this box is off and the next one on.
  EXPECT_FALSE(form.CheckBoxPodp->isEnabled());
  EXPECT_TRUE(form.CheckBoxObc->isEnabled());
  EXPECT_EQ(form.EditKat->text(), "30 st");
  EXPECT_EQ(form.EditRazy->text(), "1x");
  const auto c = run(form, [](QDialog& d) { pressButton(d, "ButtonOK"); });
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, DuplicationMode::Mirror);
  EXPECT_EQ(c->values.CopyCount, 1);
}

TEST_F(MotifDialog, SpaceFrameShowsTheScalingWithTheShiftsAndCopiesSX) {
  TFormMotyw form(ModelKind::SpaceFrame, kept, {true, true, true}, nullptr);
  EXPECT_TRUE(form.CheckBoxProsto->isVisibleTo(&form));
  EXPECT_TRUE(form.RadioButtonSpirala->isEnabled());
  EXPECT_FALSE(form.CheckBoxWieleRazy->isEnabled());
  const int low = form.height();
  form.RadioButtonLiniowy->click();
  EXPECT_TRUE(form.GroupBoxSkala->isVisibleTo(&form));
  EXPECT_GT(form.height(), low);
  EXPECT_TRUE(form.CheckBoxWieleRazy->isEnabled());
  form.EditsX->setText("2,5");
  // Clicked after EditsX is filled: the click copies its 2,5 into the other two scales and locks
  // them, which gives the equal CopyScale below.
  form.CheckBoxXYZ->click();
  EXPECT_FALSE(form.EditsY->isEnabled());
  EXPECT_EQ(form.EditsZ->text(), "2,5");
  form.EditdZ->setText("3");
  // Enter (key 13) completes the bare number with its unit.
  form.EditdZ->typeKey(13);
  EXPECT_EQ(form.EditdZ->text(), "3 m");
  form.UpDownRazy->click(UpDownButton::Up);
  form.UpDownRazy->click(UpDownButton::Up);
  form.CheckBoxWieleRazy->setChecked(true);
  const auto c = run(form, [](QDialog& d) { pressButton(d, "ButtonOK"); });
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, DuplicationMode::Linear);
  // Two steps up from the initial "1x".
  EXPECT_EQ(c->values.CopyCount, 3);
  EXPECT_EQ(c->values.CopyStep, (Vec3{0, 0, 3}));
  EXPECT_EQ(c->values.CopyScale, (Vec3{2.5, 2.5, 2.5}));
  EXPECT_TRUE(c->values.RepeatPick);
  // The rotation hides the scaling again.
  form.RadioButtonObrot->click();
  // The dialog has closed by now, but isVisibleTo() compares with the form and still works.
  EXPECT_FALSE(form.GroupBoxSkala->isVisibleTo(&form));
}

TEST_F(MotifDialog, TheSpiralClosesAtOnceAndCancelGivesNothing) {
  TFormMotyw spiral(ModelKind::SpaceFrame, kept, {false, false, true}, nullptr);
  EXPECT_FALSE(spiral.GroupBoxPowtorz->isEnabled());
  // The dialog handed to the script is the TFormMotyw being shown, which the cast relies on. No
  // "OK" follows: the click on the mode itself ends the dialog.
  const auto c = run(spiral, [](QDialog& d) { static_cast<TFormMotyw&>(d).RadioButtonSpirala->click(); });
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, DuplicationMode::Spiral);
  TFormMotyw cancelled(ModelKind::SpaceFrame, kept, {false, false, false}, nullptr);
  EXPECT_FALSE(cancelled.RadioButtonSpirala->isEnabled()) << "no spiral bars to hand over to";
  EXPECT_FALSE(run(cancelled, [](QDialog& d) { pressButton(d, "SpeedButtonAnuluj"); }));
}

TEST_F(MotifDialog, TheUpDownsStepAndKeepTheirLimits) {
  TFormMotyw form(ModelKind::SpaceFrame, kept, {true, true, true}, nullptr);
  form.UpDownRazy->click(UpDownButton::Down);
  EXPECT_EQ(form.EditRazy->text(), "1x") << "never below one";
  form.RadioButtonObrot->click();
  form.UpDownKat->click(UpDownButton::Up);
  // The angle moves in steps of 10, from 30 to 40, and the step rewrites the text with the degree
  // sign in place of "st".
  EXPECT_EQ(form.EditKat->text(), "40°");
  form.UpDownsX->click(UpDownButton::Down);
  EXPECT_EQ(form.EditsX->text(), "0,9");
}

}  // namespace
}  // namespace tarvo
