/*
 * Runs TFormPrzesunWez without a user, against a small job written to a temporary folder. The
 * fixture writes the job, loads it into an EditorState and builds a NodeMoveSession over its
 * nodes. The dialog works on both, so a move made by its arrow buttons shows up in the store,
 * while what is typed for "OK" comes back through entry(). Most tests call the controls and
 * handlers directly; the last one runs the dialog modally from a script.
 */
#include "vavez/window/geometry/node_move_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

class NodeMoveDialog : public ::testing::Test {
 protected:
  // Projection 0 asks for a free view. The job is then written with projection 3, and the field is
  // cleared in memory once the model is loaded.
  void open(ModelKind kind, int projection, const std::vector<Vec3>& nodes) {
    ensureApplication();
    JobBuilder b(temp.path(), "PRZ", kind);
    for (const Vec3& n : nodes) b.node(n.x, n.y, n.z);
    b.header().screenDecimals = 2;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, projection == 0 ? 3 : projection);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    if (projection == 0) state->store.header.viewProjection = 0;
    // Node numbers start at 1, so the position at index i of the list becomes node i + 1.
    std::vector<std::int32_t> all;
    for (std::size_t i = 0; i < nodes.size(); ++i) all.push_back(static_cast<std::int32_t>(i + 1));
    session = std::make_unique<NodeMoveSession>(*state, all);
  }
  Vec3 at(std::int32_t n) { return positionOf(state->store.node(n)); }

  // Members are destroyed in reverse order, so the folder outlives the state opened on its files,
  // and the session goes before the state it was built on.
  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  std::unique_ptr<NodeMoveSession> session;
  ScriptedUserInterface ui;
};

// The view decides what "up" means: projection 3 has Y up, projections 2 and 1 have Z up. Each
// case opens a new state, so the step kept by one run cannot reach the next.
TEST_F(NodeMoveDialog, UpMovesAlongTheVerticalAxisOfTheView) {
  struct Case {
    int projection;
    Vec3 moved;
    const char* across;
    const char* up;
  };
  const Case cases[] = {{3, {0, 0.1, 0}, "X", "Y"}, {2, {0, 0, 0.1}, "X", "Z"}, {1, {0, 0, 0.1}, "Y", "Z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.projection);
    open(ModelKind::SpaceFrame, c.projection, {{0, 0, 0}});
    TFormPrzesunWez form(*state, *session, nullptr);
    EXPECT_EQ(form.LabelX->text(), c.across);
    EXPECT_EQ(form.LabelY->text(), c.up);
    form.ComboBoxKrok->setEditText("");
    // Sent as key events so that the filter on keys takes part: "x" and "-" are dropped and "0,1"
    // stays.
    QTest::keyClicks(form.ComboBoxKrok->lineEdit(), "0,1x-");
    EXPECT_EQ(form.ComboBoxKrok->currentText(), "0,1") << "the keys of unsigned reals";
    form.SpeedButtonG->click();
    EXPECT_NEAR(norm(at(1) - c.moved), 0, 1e-12);
    // The moves along the screen axes are shown with three decimals although the job's
    // screenDecimals is 2.
    EXPECT_EQ(form.EditpY->text(), "0,100");
    EXPECT_EQ(form.EditpX->text(), "0,000");
    EXPECT_DOUBLE_EQ(state->data.MoveStep, 0.1) << "kept for the next run";
  }
}

TEST_F(NodeMoveDialog, OneOfSeveralNodesIsChosenRoundTheList) {
  open(ModelKind::SpaceFrame, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  TFormPrzesunWez form(*state, *session, nullptr);
  EXPECT_TRUE(form.RadioButtonPierwszy->isVisibleTo(&form));
  EXPECT_FALSE(form.UpDown1->isVisibleTo(&form));
  form.RadioButtonPierwszy->click();
  EXPECT_TRUE(form.UpDown1->isVisibleTo(&form));
  EXPECT_EQ(state->data.CurrentNodeIndex, 1);
  // Up steps back and Down steps forward, both wrapping round: from 1 Up gives 3 of 3, then Down
  // gives 1 and Down again gives 2. The caption names the first, the last or a node between them.
  form.UpDown1->click(UpDownButton::Up);
  EXPECT_EQ(state->data.CurrentNodeIndex, 3);
  EXPECT_EQ(form.RadioButtonPierwszy->text(), "Ostatni");
  form.UpDown1->click(UpDownButton::Down);
  EXPECT_EQ(state->data.CurrentNodeIndex, 1);
  EXPECT_EQ(form.RadioButtonPierwszy->text(), "Pierwszy");
  form.UpDown1->click(UpDownButton::Down);
  EXPECT_EQ(form.RadioButtonPierwszy->text(), QString::fromUtf8("Następny"));
  state->data.MoveStep = 1;
  form.ComboBoxKrok->setEditText("1 m");
  // One step of 1 m to the right takes node 2 from X = 1 to X = 2.
  form.SpeedButtonP->click();
  EXPECT_EQ(at(2), (Vec3{2, 0, 0})) << "only the second node";
  EXPECT_EQ(at(1), (Vec3{0, 0, 0}));
}

TEST_F(NodeMoveDialog, ControlsFollowTheModelKindAndTheView) {
  open(ModelKind::StraightBeam, 3, {{0, 0, 0}});
  {
    // The inner scope destroys this dialog before the second open() replaces the state and the
    // session it was built on.
    TFormPrzesunWez beam(*state, *session, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{beam.RadioButtonX, beam.EditX, beam.SpeedButtonL, beam.SpeedButtonP})
      EXPECT_TRUE(w->isVisibleTo(&beam)) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{beam.RadioButtonY, beam.EditZ, beam.EditdY, beam.EditpY,
                                                      beam.LabelY, beam.SpeedButtonG, beam.SpeedButtonLD, beam.SpeedButtonPG})
      EXPECT_FALSE(w->isVisibleTo(&beam)) << w->objectName().toStdString();
    EXPECT_FALSE(beam.RadioButtonPierwszy->isVisibleTo(&beam)) << "one node";
  }
  open(ModelKind::PlaneFrame, 0, {{0, 0, 0}});
  TFormPrzesunWez frame(*state, *session, nullptr);
  EXPECT_FALSE(frame.EditY->isVisibleTo(&frame));
  EXPECT_FALSE(frame.UpDowndY->isVisibleTo(&frame));
  EXPECT_TRUE(frame.EditZ->isVisibleTo(&frame));
  EXPECT_FALSE(frame.Panel1->isVisibleTo(&frame)) << "no screen axes in a free view";
  // QRect::right() is x + width - 1, hence the + 1 before the gap of 13. With Panel1 hidden,
  // Panel2 stands next to the group box and the form ends 8 past it.
  EXPECT_EQ(frame.Panel2->x(), frame.GroupBox1->geometry().right() + 1 + 13);
  EXPECT_EQ(frame.width(), frame.Panel2->geometry().right() + 1 + 8);
  frame.FormActivate();
  EXPECT_TRUE(frame.RadioButtonX->isChecked());
}

TEST_F(NodeMoveDialog, OkGivesOnlyTheTextsTypedAndTheIncrements) {
  open(ModelKind::SpaceFrame, 3, {{1.23456, 0.5, 7.891}});
  TFormPrzesunWez form(*state, *session, nullptr);
  EXPECT_EQ(form.EditX->text(), "1,23 m") << "the job's number format";
  form.RadioButtonY->click();
  EXPECT_FALSE(form.EditX->isEnabled());
  form.EditY->setText("2,345 m");
  form.ButtonOKClick();
  ASSERT_TRUE(form.entry());
  const NodeMoveEntry e = *form.entry();
  EXPECT_EQ(e.commonAxis, 1);
  // Compared exactly: a typed 2,345 keeps its third decimal although the job shows two.
  EXPECT_EQ(e.common[1], 2.345);
  // X is shown as "1,23 m" while the node has 1.23456. An untouched text gives no value, so the
  // rounded display does not replace the coordinate.
  EXPECT_FALSE(e.common[0]) << "as filled: the node's own X";
  EXPECT_FALSE(e.common[2]);
  EXPECT_FALSE(e.increments);

  TFormPrzesunWez garbled(*state, *session, nullptr);
  garbled.RadioButtonZ->click();
  garbled.EditZ->setText("");
  garbled.ButtonOKClick();
  EXPECT_FALSE(garbled.entry()->common[2]) << "an emptied edit leaves Z";

  // The dialog starts from the increments kept in the state, so they have to be set before it is
  // built.
  state->data.NewNodePoint.increments = {0.5, 0, 0};
  TFormPrzesunWez increments(*state, *session, nullptr);
  increments.CheckBoxDod->click();
  EXPECT_EQ(increments.EditdX->text(), "0,5 m");
  EXPECT_TRUE(increments.EditdX->isEnabled());
  increments.EditdZ->setText("");
  increments.ButtonOKClick();
  EXPECT_EQ(increments.entry()->increments, (Vec3{0.5, 0, 0})) << "an empty increment is 0";
  EXPECT_EQ(increments.entry()->commonAxis, -1);
}

TEST_F(NodeMoveDialog, ButtonMovesStayAfterAnuluj) {
  open(ModelKind::SpaceFrame, 2, {{0, 0, 0}, {1, 0, 0}});
  TFormPrzesunWez form(*state, *session, nullptr);
  ModalDialogScript script;
  // The script is queued first because showModal() does not return until the dialog closes.
  script.then([](QDialog& d) {
    d.findChild<QComboBox*>("ComboBoxKrok")->setEditText("1 m");
    // In projection 2 this is one step right and one down, X + 1 and Z - 1, for both nodes of the
    // session.
    pressButton(d, "SpeedButtonPD");
    pressButton(d, "SpeedButtonAnuluj");
  });
  EXPECT_EQ(form.showModal(), ModalResult::Cancel);
  // Cancelling gives no entry, but the button move has already been made in the store and is not
  // taken back.
  EXPECT_FALSE(form.entry());
  EXPECT_EQ(at(1), (Vec3{1, 0, -1}));
  EXPECT_EQ(at(2), (Vec3{2, 0, -1}));
}

}  // namespace
}  // namespace tarvo
