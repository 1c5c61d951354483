// The figure dialogs of the arbitrary page and the point dialogs, driven
// as the user drives them.

#include "deded/window/figure_dialogs.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/window/coordinate_dialogs.h"
#include "deded/window/radio_group.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

class FigureDialogs : public ::testing::Test {
 protected:
  // The tests create dialogs directly, and Qt allows no widget before the application object
  // exists.
  void SetUp() override { ensureApplication(); }
  // Types without Enter and without leaving the edit, so the tests call the exit or change handler
  // themselves where the dialog should react.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
  }
  MemorySettings settings;
  // The dimensions the dialogs start from; an accepted dialog writes its own back here.
  ShapeDimensions start;
};

TEST_F(FigureDialogs, TriangleRules) {
  TFormTrojkat d(settings, start);
  // An equilateral triangle with base 100 has the height 100 · √3 / 2 = 86.6, and its angle is
  // locked at 60°. Doubling the base doubles the height.
  EXPECT_EQ(d.EditWysokosc->text(), "86,6 mm");
  EXPECT_FALSE(d.EditKat->isEnabled());
  type(d.EditPodstawa, "200");
  d.EditPodstawaExit();
  EXPECT_EQ(d.EditWysokosc->text(), "173,2 mm");

  type(d.EditPodstawa, "100");
  d.RadioGroupTrojkat->clickItem(1);  // "Równoramienny"
  EXPECT_TRUE(d.EditKat->isEnabled());
  type(d.EditKat, "45");
  d.EditKatExit();
  // In the isosceles triangle base and angle set the height: 50 · tan 45° = 50.
  EXPECT_EQ(d.EditWysokosc->text(), "50 mm");
  type(d.EditKat, "89");
  d.EditKatExit();
  // 89° is outside the accepted range, and the angle goes to 60°, not back to the 45° entered
  // before.
  EXPECT_EQ(d.EditKat->text(), QString::fromUtf8("60°"));

  d.RadioGroupTrojkat->clickItem(0);
  EXPECT_EQ(d.EditWysokosc->text(), "86,6 mm");
  EXPECT_EQ(d.EditKat->text(), QString::fromUtf8("60°"));
  EXPECT_FALSE(d.EditKat->isEnabled());
}

TEST_F(FigureDialogs, CircleRulesAndUpDownMinimum) {
  TFormKolo segment(settings, start, CircleShape::Segment);
  EXPECT_EQ(segment.windowTitle(), "Odcinek koła");
  EXPECT_FALSE(segment.EditWys->isHidden());
  // Radius 100 and 60°: the height 100 (1 − cos 30°).
  EXPECT_EQ(segment.EditWys->text(), "13,4 mm");
  // A segment cannot be higher than the diameter, so 250 is cut to 200, which is the full circle
  // and therefore 360°.
  type(segment.EditWys, "250");
  segment.EditWysExit();
  EXPECT_EQ(segment.EditWys->text(), "200 mm");
  EXPECT_EQ(segment.EditKat->text(), QString::fromUtf8("360°"));
  type(segment.EditKat, "400");
  segment.EditKatExit();
  EXPECT_EQ(segment.EditKat->text(), QString::fromUtf8("360°"));

  TFormKolo circle(settings, start, CircleShape::Circle);
  EXPECT_TRUE(circle.EditKat->isHidden());
  EXPECT_TRUE(circle.EditWys->isHidden());
  circle.EditPromien->setText("5 mm");
  // 5 lies below the minimum, so even a step down raises it to 10; a step up then adds 10.
  circle.step(circle.EditPromien, false);
  EXPECT_EQ(circle.EditPromien->text(), "10 mm");
  circle.step(circle.EditPromien, true);
  EXPECT_EQ(circle.EditPromien->text(), "20 mm");
}

TEST_F(FigureDialogs, EnterOnEmptyOrZeroIsOne) {
  TFormSzesc d(settings, start);
  for (const char* text : {"", "0"}) {
    type(d.EditBok, text);
    d.EditBok->typeKey(kEnterKey);
    EXPECT_EQ(d.EditBok->text(), "1") << text;
  }
  // Letters and the minus sign are dropped as they are typed, leaving 12.
  type(d.EditBok, "1a-2");
  EXPECT_EQ(d.EditBok->text(), "12");
}

// The grid divides by the step and the area height: neither may be 0.
TEST_F(FigureDialogs, PolygonKeepsGridStepAndHeightPositive) {
  TFormLamana d(settings, start);
  EXPECT_EQ(d.EditObszar->text(), "100 mm");
  EXPECT_EQ(d.EditSiatka->text(), "5 mm");
  // A refused entry keeps the last valid number: the step stays 5 after a zero, and the height
  // stays 100 after an emptied edit.
  type(d.EditSiatka, "0");
  d.editChanged();
  EXPECT_EQ(d.gridStep(), 5);
  type(d.EditObszar, "");
  d.editChanged();
  EXPECT_EQ(d.areaHeight(), 100);
  type(d.EditObszar, "50");
  type(d.EditSiatka, "80");
  d.editChanged();
  // A step of 80 does not fit an area 50 high and is replaced by a twentieth of the height, 50 /
  // 20 = 2.5, the same ratio as 5 to 100 at the start.
  EXPECT_EQ(d.gridStep(), 2.5);
  EXPECT_EQ(d.EditSiatka->text(), "2,5 mm");
  d.CheckBoxSiatka->click();
  EXPECT_FALSE(d.EditSiatka->isEnabled());
}

TEST_F(FigureDialogs, NewFigureBuildsTheShapeOrStaysOpen) {
  TSectionFileRec figure;
  TFormDowolna d(settings, start, figure);
  ModalDialogScript script;
  // Pressing the shape button opens a second modal dialog inside the first, so the next answer in
  // the queue goes to that inner dialog.
  script.thenPress("SpeedButtonProstokat")
      .then([](QDialog& shape) {
        setEditText(shape, "EditSzer", "30 mm");
        pressButton(shape, "ButtonOK");
      });
  EXPECT_EQ(d.showModal(), ModalResult::OK);
  EXPECT_EQ(figure.Family, 1);
  EXPECT_EQ(figure.OutlineCount, 5);
  EXPECT_EQ(figure.Outline[1].x, 30);
  // The accepted width is written back to the shared dimensions, from which later dialogs start.
  EXPECT_EQ(start.RectangleWidth, 30);
  EXPECT_FALSE(d.drawingRequested());

  // A cancelled shape dialog leaves "Nowa figura" open; a hole is chosen.
  TSectionFileRec hole;
  TFormDowolna again(settings, start, hole);
  ModalDialogScript second;
  second
      .then([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("RadioButtonWew")->setChecked(true);
        // The circle dialog opens inside this call and takes the queued cancel. Control then
        // returns here with the outer dialog still open, and the sector dialog takes the queued
        // "OK".
        pressButton(dialog, "SpeedButtonKolo");
        EXPECT_TRUE(dialog.isVisible());
        pressButton(dialog, "SpeedButtonWycinek");
      })
      .thenPress("SpeedButtonAnuluj")
      .thenPress("ButtonOK");
  EXPECT_EQ(again.showModal(), ModalResult::OK);
  EXPECT_EQ(hole.Family, 5);
  // As a hole, the shape goes into the hole points and leaves the outline empty.
  EXPECT_EQ(hole.OutlineCount, 0);
  EXPECT_EQ(hole.HoleCount, 6 + 2);
  EXPECT_TRUE(second.unanswered().isEmpty());
}

// Enter in X moves to Y, Enter in Y to "OK", and Enter there confirms.
TEST_F(FigureDialogs, EnterWalksTheTypedPointDialogToOk) {
  TFormWpisz d(settings, EntryMode::Absolute, EntryAxes::Cartesian, {5, 7}, nullptr);
  ModalDialogScript script;
  QStringList focused;
  script.then([&](QDialog& dialog) {
    auto* x = dialog.findChild<NumericEdit*>("EditX");
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Return);
    focused << dialog.focusWidget()->objectName();
    // The key goes to whichever widget has the focus now, so the walk follows the dialog's own
    // order. After the third Enter the dialog is closed, so the focus is not read again.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    focused << dialog.focusWidget()->objectName();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(d.showModal(), ModalResult::OK);
  EXPECT_EQ(focused, (QStringList{"EditY", "ButtonOK"}));
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(FigureDialogs, TypedPointDialogNamesItsEdits) {
  TFormWpisz d(settings, EntryMode::Relative, EntryAxes::Polar, {50, 90}, nullptr);
  EXPECT_EQ(d.SpeedButtonX->text(), "dR");
  EXPECT_EQ(d.SpeedButtonY->text(), QString::fromUtf8("Kąt"));
  EXPECT_EQ(d.EditY->text(), QString::fromUtf8("90°"));
  // Switching to Cartesian keeps the number and changes its meaning: 90° becomes 90 mm.
  d.RadioGroupUklad->clickItem(0);
  EXPECT_EQ(d.SpeedButtonX->text(), "dX");
  EXPECT_EQ(d.EditY->text(), "90 mm");
  // The button beside an edit sets that coordinate to 0.
  d.SpeedButtonY->click();
  EXPECT_EQ(d.EditY->text(), "0 mm");
  // Absolute entry drops the "d" from the names.
  d.RadioGroupSposob->clickItem(0);
  EXPECT_EQ(d.SpeedButtonY->text(), "Y");
}

TEST_F(FigureDialogs, AddToXMovesBothPoints) {
  SectionState state;
  state.PageState = pageCode(SectionPage::Arbitrary);
  // Entry 0 is where a figure is built; finishing it with Add places it as figure 1.
  BuildRectangleFigure(state.SectionFigures[0], 15, 10, FigureSide::Outer);
  ASSERT_FALSE(FinishArbitraryFigure(state, FigurePlacement::Add).failed);
  // Picked points count from 1 but Outline counts from 0, so points 1 and 2 are checked below as
  // entries 0 and 1.
  const std::vector<ReadoutPoint> picked{{.figure = 1, .outlinePoint = 1}, {.figure = 1, .outlinePoint = 2}};

  TFormOdczyt d(settings, false, 7.5, 0);
  EXPECT_EQ(d.SpeedButtonWspX->text(), QString::fromUtf8("Wspólna wsp.X"));
  ModalDialogScript script;
  script.thenPress("SpeedButtonDodajX").then([](QDialog& value) {
    EXPECT_EQ(value.windowTitle(), QString::fromUtf8("Do współrzędnych X"));
    EXPECT_EQ(value.findChild<NumericEdit*>("Edit1")->text(), "10 mm");
    pressButton(value, "ButtonOK");
  });
  ASSERT_EQ(d.showModal(), ModalResult::OK);
  // The dialog only reports the kind of change and the value. Applying them adds the offered 10 mm
  // to both points: 0 to 10 and 15 to 25.
  ChangePointCoordinates(state, picked, d.kind(), d.value());
  EXPECT_EQ(state.SectionFigures[1].Outline[0].x, 10);
  EXPECT_EQ(state.SectionFigures[1].Outline[1].x, 25);

  // With a single point picked the button offers a new coordinate instead of a common one.
  TFormOdczyt one(settings, true, 7.5, 0);
  EXPECT_EQ(one.SpeedButtonWspX->text(), "Nowa wsp.X");
}

// Decimals are cut off, not rounded, after a comma as well as a point: 12,7 gives 12 and 7.9 gives
// 7. Results below 1, and an empty text, become 1.
TEST(WholeNumberText, CleansBeforeAStep) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "1"}, {"12,7 mm", "12"}, {"0,5", "1"}, {".5", "1"}, {"30x", "30"}, {"7.9", "7"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(wholeNumberText(in), out) << in;
}

}  // namespace
}  // namespace tarvo::deded
