// The dialogs of joining, rotating, placing and sliding nodes, driven
// offscreen through their controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/window/geometry/node_join_dialogs.h"
#include "vavez/window/geometry/node_line_dialogs.h"
#include "vavez/window/geometry/node_rotation_dialog.h"

namespace tarvo {
namespace {

// Each test builds a dialog, works its controls without a modal loop and reads the choice or the
// moved nodes. Tests that move nodes call open() first; the others need only ensureApplication(),
// as their dialogs take plain values.
class NodeEditDialogs : public ::testing::Test {
 protected:
  // Writes a job of nodes alone, with no bars, and loads it into a new state. The nodes are
  // numbered from 1 in the order given. Steps remembered in the previous state are gone
  // afterwards.
  void open(ModelKind kind, const std::vector<Vec3>& nodes) {
    ensureApplication();
    JobBuilder b(temp.path(), "WEZ", kind);
    for (const Vec3& n : nodes) b.node(n.x, n.y, n.z);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
  }
  // Reads the store at the time of the call, so it shows a move as soon as a click has made it.
  Vec3 at(std::int32_t n) { return positionOf(state->store.node(n)); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
};

TEST_F(NodeEditDialogs, ARuleClickedIsTheJoinsOk) {
  ensureApplication();
  TFormRazemWez form(JoinRule::Left, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Łączenie węzłów"));
  EXPECT_TRUE(form.RadioButtonLewy->isChecked());
  EXPECT_EQ(form.RadioButtonPrzec->text(), QString::fromUtf8("Przecięcie krawędzi"));
  // Has to come before the rule is clicked, because that click already confirms the dialog and
  // fixes the choice.
  form.CheckBoxPytaj->setChecked(true);
  form.RadioButtonDol->click();
  ASSERT_TRUE(form.choice());
  EXPECT_EQ(form.choice()->rule, JoinRule::Lowest);
  EXPECT_TRUE(form.choice()->dontAskAgain);
  EXPECT_EQ(form.modalResult(), ModalResult::OK);

  TFormRazemWez cancelled(JoinRule::Average, nullptr);
  cancelled.SpeedButtonAnuluj->click();
  EXPECT_FALSE(cancelled.choice());
}

TEST_F(NodeEditDialogs, TheMergeRadiusStepsByACentimetreAndNeverBelowIt) {
  ensureApplication();
  TFormRazemAuto form(0.01, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Razem węzły "));
  EXPECT_EQ(form.EditPromien->text(), "0,01 m");
  // The radius is already at its lower limit of 0.01, so the step down changes nothing; the two
  // steps up then give 0.03.
  form.UpDownPr->click(UpDownButton::Down);
  EXPECT_EQ(form.EditPromien->text(), "0,01 m");
  form.UpDownPr->click(UpDownButton::Up);
  form.UpDownPr->click(UpDownButton::Up);
  EXPECT_EQ(form.EditPromien->text(), "0,03 m");
  form.EditPromien->setText("");
  // Real key events are sent because the filter works on keys, while setText() would pass it by.
  // The minus and the x are dropped, which leaves "0,025".
  QTest::keyClicks(form.EditPromien, "0,0-2x5");
  EXPECT_EQ(form.EditPromien->text(), "0,025") << "the keys of unsigned reals";
  form.RadioButtonPier->click();
  form.ButtonOK->click();
  ASSERT_TRUE(form.choice());
  EXPECT_DOUBLE_EQ(form.choice()->radius, 0.025);
  EXPECT_FALSE(form.choice()->average);
}

TEST_F(NodeEditDialogs, TheCommonNodeIsChosenFromTheList) {
  ensureApplication();
  const std::vector<std::string> lines{"1.X=1,0,Y=0,0", "2.X=2,0,Y=0,0"};
  TFormNumWezla none(lines, nullptr);
  EXPECT_EQ(none.ListBox->count(), 2);
  EXPECT_EQ(none.ListBox->item(1)->text(), "2.X=2,0,Y=0,0");
  none.ButtonOK->click();
  EXPECT_FALSE(none.chosen()) << "no line selected";

  TFormNumWezla chosen(lines, nullptr);
  chosen.ListBox->setCurrentRow(1);
  // The signal is sent directly in place of a mouse double click, and it confirms the dialog
  // without "OK". The index returned counts from zero: 1 is the second line.
  emit chosen.ListBox->itemDoubleClicked(chosen.ListBox->item(1));
  EXPECT_EQ(chosen.chosen(), std::optional<std::size_t>{1});
  EXPECT_EQ(chosen.modalResult(), ModalResult::OK);
}

TEST_F(NodeEditDialogs, RotationClicksTurnTheNodesAndTheTotalComesBack) {
  // One node on the X axis and one on the Z axis, both in the plane of the frame, so a quarter
  // turn about the origin carries each onto the other axis.
  open(ModelKind::PlaneFrame, {{1, 0, 0}, {0, 0, 3}});
  NodeRotationSession session(*state, {1, 2}, *rotationAxisPoints(ModelKind::PlaneFrame, {{0, 0, 0}}));
  int redraws = 0;
  TFormObrocWez form(*state, session, nullptr, [&redraws] { ++redraws; });
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Obracanie węzłów"));
  EXPECT_FALSE(form.RadioButtonX->isHidden());
  EXPECT_TRUE(form.RadioButtonY->isHidden()) << "kinds in XZ keep X or Z";
  EXPECT_FALSE(form.RadioButtonZ->isHidden());
  EXPECT_EQ(form.EditdKat->text(), QString::fromUtf8("10°"));
  form.UpDowndKat->click(UpDownButton::Down);
  EXPECT_EQ(form.EditdKat->text(), QString::fromUtf8("10°")) << "never below 10°";
  // Eight steps of 10° from 10° reach 90°.
  for (int i = 0; i < 8; ++i) form.UpDowndKat->click(UpDownButton::Up);
  EXPECT_EQ(form.EditdKat->text(), QString::fromUtf8("90°"));
  form.UpDownKat->click(UpDownButton::Up);  // the right arrow
  // This direction takes +X to -Z. The tolerance allows for the rounding of sine and cosine.
  EXPECT_NEAR(norm(at(1) - Vec3{0, 0, -1}), 0, 1e-12);
  EXPECT_EQ(form.EditKat->text(), QString::fromUtf8("90°"));
  form.UpDownKat->click(UpDownButton::Down);
  form.UpDownKat->click(UpDownButton::Down);
  form.UpDownKat->click(UpDownButton::Up);
  // The total is 90 - 90 - 90 + 90 = 0, and the nodes must be back where they began, without error
  // left over from the turns.
  EXPECT_EQ(form.EditKat->text(), QString::fromUtf8("0,0°"));
  EXPECT_NEAR(norm(at(1) - Vec3{1, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(norm(at(2) - Vec3{0, 0, 3}), 0, 1e-12);
  // Only the four clicks that turned the nodes redraw; changing the step does not.
  EXPECT_EQ(redraws, 4);
  form.RadioButtonX->click();
  form.EditdKat->setText(QString::fromUtf8("45°"));
  form.UpDownKat->click(UpDownButton::Up);
  // With X held at 1, Z gets the size of tan 45° = 1. A plain turn would have shortened X to about
  // 0.707.
  EXPECT_NEAR(norm(at(1) - Vec3{1, 0, 1}), 0, 1e-12) << "X kept";
  form.ButtonOK->click();
  // "OK" remembers the step for the next dialog; the nodes have already been moved by the clicks.
  EXPECT_DOUBLE_EQ(state->nodeCommands.RotationStep, 45);

  open(ModelKind::SpaceFrame, {{1, 0, 0}});
  // The new state knows nothing of the step confirmed above, so it is set by hand.
  state->nodeCommands.RotationStep = 45;
  NodeRotationSession space(*state, {1}, {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}});
  TFormObrocWez spatial(*state, space, nullptr);
  // In space the axis is given by three points, and the coordinate that can be kept is one of the
  // local y` and z`, so the X button is hidden.
  EXPECT_TRUE(spatial.RadioButtonX->isHidden());
  EXPECT_EQ(spatial.RadioButtonY->text(), QString::fromUtf8("Współrzędną y`"));
  EXPECT_EQ(spatial.RadioButtonZ->text(), QString::fromUtf8("Współrzędną z`"));
  EXPECT_EQ(spatial.EditdKat->text(), QString::fromUtf8("45°")) << "the step confirmed last";
}

TEST_F(NodeEditDialogs, ThePlacementDialogOffersTheRulesThatCanWork) {
  ensureApplication();
  PlacementRequest line;
  line.rule = 3;
  // The Y button is off because its entry is false: the nodes have nothing to be placed by in that
  // direction. Rule 3 selects the Z button.
  line.variable = {true, false, true};
  TFormNaProstej form(line, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Węzły na prostej"));
  EXPECT_EQ(form.RadioButtonP->text(), "Prostopadle");
  EXPECT_FALSE(form.RadioButtonY->isEnabled());
  EXPECT_TRUE(form.RadioButtonZ->isChecked());
  // Choosing a rule does not close this dialog, unlike the one for joining; the box can still be
  // changed before "OK".
  form.RadioButtonR->click();
  form.CheckBoxPokaz->setChecked(false);
  form.ButtonOK->click();
  ASSERT_TRUE(form.choice());
  EXPECT_EQ(form.choice()->rule, kPlaceEvenly);
  EXPECT_FALSE(form.choice()->showAgain);

  PlacementRequest arc;
  // The same form serves arcs: this flag changes the title and turns "Prostopadle" into "Po
  // promieniu".
  arc.arc = true;
  arc.showAgainEnabled = false;
  TFormNaProstej again(arc, nullptr);
  EXPECT_EQ(again.windowTitle(), QString::fromUtf8("Węzły na łuku"));
  EXPECT_EQ(again.RadioButtonP->text(), "Po promieniu");
  EXPECT_FALSE(again.CheckBoxPokaz->isEnabled());
  again.SpeedButtonAnuluj->click();
  EXPECT_FALSE(again.choice());
}

TEST_F(NodeEditDialogs, TheSlideMovesByTheStepAndOneNodeAtATime) {
  {
    // The dialog refers to the state it was given: it must go before the
    // next job replaces that state.
    open(ModelKind::SpaceFrame, {{1, 1, 1}, {2, 2, 2}, {3, 0, 0}});
    // The line runs along (3, 4, 0), of length 5, so one metre along it is (0.6, 0.8, 0). Its two
    // points give only the direction; the nodes do not lie on it.
    AlongLineSession session(*state, {1, 2, 3}, {0, 0, 0}, {3, 4, 0});
    TFormPoProstej form(*state, session, nullptr);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Przesuwanie po prostej"));
    EXPECT_EQ(form.ComboBoxKrok->currentText(), "0,01 m");
    EXPECT_EQ(form.EditZmiana->text(), "0 m");
    EXPECT_FALSE(form.RadioButtonPierwszy->isHidden());
    EXPECT_TRUE(form.UpDownZmiana->isHidden());
    // Emptied first so that the keys that follow make up the whole text; the x and the minus are
    // filtered out.
    form.ComboBoxKrok->setEditText("");
    QTest::keyClicks(form.ComboBoxKrok->lineEdit(), "0,5x-");
    EXPECT_EQ(form.ComboBoxKrok->currentText(), "0,5");
    QTest::keyClick(form.ComboBoxKrok->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form.ComboBoxKrok->currentText(), "0,5 m") << "Enter writes the step with its unit";
    form.UpDownPrzesun->click(UpDownButton::Up);
    form.UpDownPrzesun->click(UpDownButton::Up);
    // Two steps of 0.5 m move the node by 1 m: (1, 1, 1) + (0.6, 0.8, 0) = (1.6, 1.8, 1). The
    // other nodes move with it.
    EXPECT_NEAR(norm(at(1) - Vec3{1.6, 1.8, 1}), 0, 1e-12);
    EXPECT_EQ(form.EditZmiana->text(), "1 m");

    form.RadioButtonPierwszy->click();
    EXPECT_FALSE(form.UpDownZmiana->isHidden());
    form.UpDownZmiana->click(UpDownButton::Up);  // from the first round to the last
    EXPECT_EQ(form.RadioButtonPierwszy->text(), "Ostatni");
    form.UpDownPrzesun->click(UpDownButton::Down);
    // Only the last node goes back by half a metre: it stood at (3.6, 0.8, 0) after the common
    // move, and taking off (0.3, 0.4, 0) gives (3.3, 0.4, 0).
    EXPECT_NEAR(norm(at(3) - Vec3{3.3, 0.4, 0}), 0, 1e-12);
    // Still where the common move of 1 m put it, so the step back did not touch it.
    EXPECT_NEAR(norm(at(2) - Vec3{2.6, 2.8, 2}), 0, 1e-12);
    // Down goes forward through the nodes and from the last round to the first; up goes the other
    // way.
    form.UpDownZmiana->click(UpDownButton::Down);
    EXPECT_EQ(form.RadioButtonPierwszy->text(), "Pierwszy");
    form.UpDownZmiana->click(UpDownButton::Down);
    EXPECT_EQ(form.RadioButtonPierwszy->text(), QString::fromUtf8("Następny"));
    form.ButtonOK->click();
    EXPECT_DOUBLE_EQ(state->nodeCommands.AlongLineStep, 0.5);
  }

  open(ModelKind::SpaceFrame, {{1, 1, 1}});
  // open() has made a new state, so the step that "OK" would have kept is put there by hand.
  state->nodeCommands.AlongLineStep = 0.5;
  AlongLineSession one(*state, {1}, {0, 0, 0}, {3, 4, 0});
  TFormPoProstej single(*state, one, nullptr);
  EXPECT_TRUE(single.RadioButtonPierwszy->isHidden()) << "one node";
  EXPECT_EQ(single.ComboBoxKrok->currentText(), "0,5 m") << "the step kept";
}

}  // namespace
}  // namespace tarvo
