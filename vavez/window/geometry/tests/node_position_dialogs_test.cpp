/*
 * Exercises the two dialogs that place a new node: TFormWspWezla by coordinates or increments,
 * TFormNowyWezel by lengths and angles in the plane of the view. Both work on the EditorState,
 * reading the start point from it and leaving the result in data.NewNodePoint.point on "OK". The
 * fixture opens a job with one node in the XZ view, and startAt() stands in for picking the start
 * of a bar. It has to run before a dialog is built, since the controls offered depend on it.
 */
#include "vavez/window/geometry/node_position_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/dialog_fit.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

class NodePositionDialogs : public ::testing::Test {
 protected:
  void open(ModelKind kind) {
    ensureApplication();
    JobBuilder b(temp.path(), "WEZ", kind);
    b.node(0, 0, 0);
    SetViewDirection(b.header(), ViewDirectionKind::Projection, 2);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // Set by hand from the model kind; for a plane frame EditY then comes up disabled.
    state->CoordinateEditMask = coordinateEditMaskFor(kind);
  }
  // The bar waits for its end node: its start point picked.
  void startAt(const Vec3& p) {
    // The picked point, the last node and the new node's point agree, so increments and the depth
    // across the view start from the same place.
    state->view.PickPoints = {{1, {}, p}};
    state->data.LastNodePoint = p;
    state->data.NewNodePoint.point = p;
  }
  // QLineEdit::setText() does not emit textEdited, so the signal is sent by hand to make the text
  // count as typed by the user.
  static void type(NumericEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
  }
  // Compares numbers instead of texts, so the unit or degree sign behind the number does not
  // matter.
  static double value(const NumericEdit* e) { return ParseReal(e->text().toStdString()); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
};

TEST_F(NodePositionDialogs, APlaneFrameOffersXAndZAndTheFirstNodeOnlyTheCoordinates) {
  open(ModelKind::PlaneFrame);
  TFormWspWezla first(*state, nullptr);
  EXPECT_FALSE(first.EditY->isEnabled());
  EXPECT_FALSE(first.GroupBoxD->isVisibleTo(&first)) << "nothing picked yet";
  EXPECT_FALSE(first.CheckBox1->isVisibleTo(&first));
  EXPECT_FALSE(first.SpeedButtonM->isVisibleTo(&first));
  EXPECT_FALSE(first.CheckBoxPP->isVisibleTo(&first)) << "no last node";
  EXPECT_TRUE(first.rect().contains(first.ButtonOK->geometry())) << "narrowed with its buttons";
  type(first.EditX, "3,5 m");
  type(first.EditZ, "2 m");
  first.ButtonOKClick();
  EXPECT_EQ(state->data.NewNodePoint.point, (Vec3{3.5, 0, 2}));

  startAt({1, 0, 1});
  // The first dialog stays alive, because the button positions of the two are compared below.
  TFormWspWezla next(*state, nullptr);
  EXPECT_TRUE(next.GroupBoxD->isVisibleTo(&next));
  EXPECT_FALSE(next.EditdY->isVisibleTo(&next)) << "the dY controls are hidden";
  EXPECT_FALSE(next.UpDowndY->isVisibleTo(&next));
  EXPECT_TRUE(next.EditdZ->isVisibleTo(&next));
  EXPECT_TRUE(next.SpeedButtonM->isVisibleTo(&next));
  EXPECT_TRUE(next.CheckBoxPP->isVisibleTo(&next));
  // The buttons stand where the first dialog had them, at the right edge.
  EXPECT_EQ(first.width() - first.ButtonOK->x(), next.width() - next.ButtonOK->x());
  EXPECT_EQ(first.ButtonOK->size(), next.ButtonOK->size());
  EXPECT_EQ(first.width() - first.SpeedButtonAnuluj->x(), next.width() - next.SpeedButtonAnuluj->x());
  EXPECT_TRUE(test::cutTexts(first).empty()) << ::testing::PrintToString(test::cutTexts(first));
}

// The group edited last decides. From the start (1, 0, 1), two clicks give dX = 2 and the typed dZ
// is -0,5, so the node lands at X = 1 + 2 = 3 and Z = 1 - 0.5 = 0.5. The typed X of 10 is dropped.
TEST_F(NodePositionDialogs, IncrementsEnteredLastCountFromTheStartPoint) {
  open(ModelKind::PlaneFrame);
  startAt({1, 0, 1});
  TFormWspWezla form(*state, nullptr);
  type(form.EditX, "10 m");
  form.UpDowndX->click(UpDownButton::Up);
  form.UpDowndX->click(UpDownButton::Up);
  type(form.EditdZ, "-0,5 m");
  EXPECT_FALSE(form.CheckBox1->isChecked());
  form.ButtonOKClick();
  EXPECT_EQ(state->data.NewNodePoint.point, (Vec3{3, 0, 0.5})) << "the typed X does not count";
  EXPECT_TRUE(state->data.NewNodePoint.UseIncrements);
  EXPECT_TRUE(state->pickData.ShowNodeEntryDialog);
}

// The script presses no "OK": ticking CheckBoxNie ends the dialog with that result, and the entry
// still counts, X = 1 + 2 = 3.
TEST_F(NodePositionDialogs, NoMoreDialogsClosesAsOkAtOnce) {
  open(ModelKind::PlaneFrame);
  startAt({1, 0, 1});
  TFormWspWezla form(*state, nullptr);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditdX", "2 m");
    // With this box cleared the increments give the point, not the coordinates.
    d.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
    d.findChild<QCheckBox*>("CheckBoxNie")->click();
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  EXPECT_EQ(state->data.NewNodePoint.point, (Vec3{3, 0, 1}));
  EXPECT_FALSE(state->pickData.ShowNodeEntryDialog);
}

TEST_F(NodePositionDialogs, VerticalOrHorizontalKeepsTheLargestDistance) {
  open(ModelKind::SpaceFrame);
  startAt({1, 2, 3});
  TFormWspWezla form(*state, nullptr);
  // From (1, 2, 3) the distances are 4 in X, 0 in Y and 1 in Z. X is the largest and stays at 5,
  // while Z falls back to 3.
  type(form.EditX, "5 m");
  type(form.EditY, "2 m");
  type(form.EditZ, "4 m");
  form.CheckBoxPP->click();
  EXPECT_DOUBLE_EQ(value(form.EditX), 5);
  EXPECT_DOUBLE_EQ(value(form.EditZ), 3) << "the last node's Z";
  EXPECT_EQ(form.EditdX->text(), "0 m");
  form.ButtonOKClick();
  EXPECT_EQ(state->data.NewNodePoint.point, (Vec3{5, 2, 3}));
}

// Abort sets the switch apart from "OK" and "Anuluj", and FullNodeDialog records which dialog is
// wanted next: true after leaving the coordinates, false after leaving the polar one.
TEST_F(NodePositionDialogs, MSwitchesToTheOtherDialog) {
  open(ModelKind::PlaneFrame);
  startAt({1, 0, 1});
  TFormWspWezla coordinates(*state, nullptr);
  ModalDialogScript script;
  script.thenPress("SpeedButtonM");
  EXPECT_EQ(coordinates.showModal(), ModalResult::Abort);
  EXPECT_TRUE(state->data.FullNodeDialog);
  TFormNowyWezel polar(*state, nullptr);
  script.thenPress("SpeedButtonM");
  EXPECT_EQ(polar.showModal(), ModalResult::Abort);
  EXPECT_FALSE(state->data.FullNodeDialog);
}

TEST_F(NodePositionDialogs, NewNodeGroupsShowOnePointAndKeepTheDepth) {
  open(ModelKind::SpaceFrame);
  startAt({2, 7, 3});
  TFormNowyWezel form(*state, nullptr);
  EXPECT_EQ(form.SpeedButtonX->text(), "X") << "named after the XZ view's axes";
  EXPECT_EQ(form.SpeedButtonY->text(), "Z");
  EXPECT_EQ(form.SpeedButtondY->text(), "dZ");
  // EditY stands for Z in this view. A length of 5 at 90° from X = 2, Z = 3 leaves X at 2 and
  // takes Z to 3 + 5 = 8.
  type(form.EditdR, "5");
  type(form.EditdKat, "90");
  form.EditdKat->typeKey(13);
  EXPECT_EQ(form.EditdKat->text(), QString::fromUtf8("90°"));
  EXPECT_DOUBLE_EQ(value(form.EditX), 2);
  EXPECT_DOUBLE_EQ(value(form.EditY), 8);
  EXPECT_DOUBLE_EQ(value(form.EditdY), 5);

  // Enter in one edit applies its whole group. dX = -2 and dY = 0 give X = 0, Z = 3, which is 3 at
  // 90° from the origin and 2 at 180° from the start point.
  form.EditdX->setText("-2");
  form.EditdY->setText("0");
  form.EditdX->typeKey(13);
  EXPECT_DOUBLE_EQ(value(form.EditR), 3);
  EXPECT_DOUBLE_EQ(value(form.EditKat), 90);
  EXPECT_DOUBLE_EQ(value(form.EditdR), 2);
  EXPECT_DOUBLE_EQ(value(form.EditdKat), 180);

  form.ButtonOKClick();
  EXPECT_EQ(state->data.NewNodePoint.point, (Vec3{0, 7, 3})) << "Y is NewNodePoint's";
}

}  // namespace
}  // namespace tarvo
