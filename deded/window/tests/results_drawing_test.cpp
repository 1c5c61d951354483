#include "deded/window/results_drawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>

#include "tests/support/section_fixtures.h"
#include "deded/window/contour_readouts.h"
#include "deded/window/radio_group.h"
#include "platform/widgets/colours.h"
#include "deded/window/t_form_druk.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TEST(HorizontalDimension, TextThatFitsStandsCentredAboveTheLine) {
  RecordingCanvas canvas;
  TSectionDimRec d;
  d.Horizontal = 1;
  d.PointA = {100, 200}, d.LineA = {100, 230}, d.PointB = {300, 200}, d.LineB = {300, 230}, d.TextAt = {200, 230};
  d.Value = 120;
  DrawHorizontalDimension(canvas, d, 403, 403, 0, Surface::Screen);
  const auto texts = canvas.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " 120 ");
  EXPECT_EQ(texts[0].x1, 200 - 15);  // " 120 " is 30 pixels wide
  EXPECT_EQ(texts[0].y1, 230 - 6);
  // The dimension line joins the two line points.
  const auto lines = canvas.callsOf(Kind::Line);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const auto& l) { return l.x1 == 100 && l.x2 == 300 && l.y1 == 230 && l.y2 == 230; }));
}

TEST(HorizontalDimension, TextThatDoesNotFitRunsBeyondBothEnds) {
  for (Surface surface : {Surface::Screen, Surface::Paper}) {
    const int d = surface == Surface::Paper ? 3 : 1;
    RecordingCanvas canvas;
    TSectionDimRec e;
    e.Horizontal = 1;
    e.PointA = {100, 200}, e.LineA = {100, 230}, e.PointB = {120, 200}, e.LineB = {120, 230};
    e.Value = 120.5;  // " 120,5 " is 42 pixels wide
    DrawHorizontalDimension(canvas, e, 403, 403, 0, surface);
    const auto lines = canvas.callsOf(Kind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
      return l.x1 == 100 - 20 * d && l.x2 == 120 + 20 * d && l.y1 == 230;
    }));
    const auto text = canvas.callsOf(Kind::Text).at(0);
    EXPECT_EQ(text.text, " 120,5 ");
    EXPECT_EQ(text.x1, 120 + 15 * d);
    EXPECT_EQ(e.TextAt[0], 120 + 15 * d + 21);
    EXPECT_EQ(e.TextAt[1], 230);
  }
}

TEST(HorizontalDimension, LineIsKeptInsideThePicture) {
  RecordingCanvas canvas;
  TSectionDimRec e;
  e.Horizontal = 1;
  e.PointA = {100, 390}, e.LineA = {100, 420}, e.PointB = {300, 390}, e.LineB = {300, 420};
  DrawHorizontalDimension(canvas, e, 403, 403, 0, Surface::Screen);
  EXPECT_EQ(e.LineA[1], 403 - 5 - 5);
  EXPECT_EQ(e.LineB[1], e.LineA[1]);
}

TEST(Arrowheads, ScreenHeadsAreTwoRowsPaperHeadsSix) {
  RecordingCanvas screen, paper;
  DrawArrowheadHorizontal(screen, 50, 50, HeadBody::Positive, Surface::Screen);
  DrawArrowheadVertical(paper, 50, 50, HeadBody::Negative, Surface::Paper);
  const auto s = screen.callsOf(Kind::Line);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].x1, 54);
  EXPECT_EQ(s[0].x2, 62);
  EXPECT_EQ(s[0].y1, 49);
  const auto p = paper.callsOf(Kind::Line);
  ASSERT_EQ(p.size(), 12u);
  EXPECT_EQ(p[0].y1, 44);
  EXPECT_EQ(p[0].y2, 12);
}

// The brush colour in force at each polygon drawn.
std::vector<QColor> polygonBrushes(const RecordingCanvas& canvas) {
  std::vector<QColor> brushes;
  QColor brush;
  for (const auto& c : canvas.calls()) {
    if (c.kind == Kind::Brush) brush = c.colour;
    if (c.kind == Kind::Polygon) brushes.push_back(brush);
  }
  return brushes;
}

TEST(SectionPicture, HoleIsWhiteButADoubleProfilesSecondOutlineIsMaterial) {
  SectionState section = test::singleFigure(
      test::figureRecord(test::rectangle(0, 0, 40, 100), test::rectangle(50, 0, 90, 100)), SectionPage::ColdFormed);
  SketchState sketch;
  FitSketchScale(sketch, section, 403, 403, 0, 45, 50);
  RecordingCanvas hole;
  DrawSectionPicture(hole, sketch, section, {403, 403, 10, 0, 0}, Surface::Screen);
  EXPECT_EQ(polygonBrushes(hole), (std::vector<QColor>{clBlack, clWhite}));
  section.SectionFigures[0].Variant = 2;  // double lipped channel
  section.SectionFigures[0].Option1 = 1;
  RecordingCanvas twin;
  DrawSectionPicture(twin, sketch, section, {403, 403, 10, 0, 0}, Surface::Screen);
  EXPECT_EQ(polygonBrushes(twin), (std::vector<QColor>{clBlack, clBlack}));
}

TEST(SectionPicture, OffsetMovesEveryPixel) {
  SectionState section = test::singleFigure(test::figureRecord(test::rectangle(0, 0, 100, 100)));
  SketchState sketch;
  FitSketchScale(sketch, section, 403, 403, 0, 50, 50);
  RecordingCanvas canvas;
  DrawSectionPicture(canvas, sketch, section, {403, 403, 10, 7, 9}, Surface::Paper);
  const auto polygon = canvas.callsOf(Kind::Polygon).at(0);
  EXPECT_EQ(polygon.points.at(0), QPoint(sketch.SketchPixels[1].X + 7, sketch.SketchPixels[1].Y + 9));
  EXPECT_EQ(canvas.callsOf(Kind::Pen).at(0).x1, 4);  // outlines 4 pixels wide on paper
}

TEST(ThicknessCallout, AnchorFiveAboveTheTopIsNotDrawnFourIs) {
  RecordingCanvas above, inside;
  DrawCallout(above, 100, -5, {"g=8,0"}, 403, 403, CalloutSide::Right, 12);
  DrawCallout(inside, 100, -4, {"g=8,0"}, 403, 403, CalloutSide::Right, 12);
  EXPECT_TRUE(above.calls().empty());
  EXPECT_EQ(inside.callsOf(Kind::Rectangle).size(), 1u);
}

class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  MemorySettings settings;
};

TEST_F(PrintDialog, MarginEnterRaisesASmallMarginToSix) {
  TFormDruk dialog(settings, nullptr);
  dialog.EditGorny->setText("5");
  dialog.EditGorny->typeKey('\r');
  EXPECT_EQ(dialog.EditGorny->text(), "6");
  dialog.EditGorny->setText("50");
  dialog.EditGorny->typeKey('\r');
  EXPECT_EQ(dialog.EditGorny->text(), "50");
  dialog.EditGorny->setText("12");
  dialog.EditGorny->typeKey('x');
  EXPECT_EQ(dialog.EditGorny->text(), "12");
  dialog.EditLewy->setText("a");
  dialog.UpDownLewy->click(UpDownButton::Up);
  EXPECT_EQ(dialog.EditLewy->text(), "7");
}

TEST_F(PrintDialog, PicturesPerPageOfferTheirSlots) {
  TFormDruk dialog(settings, nullptr);
  dialog.RadioGroupLiczba->clickItem(3);
  EXPECT_EQ(dialog.RadioGroupRysunek->items().size(), 5);
  EXPECT_EQ(dialog.RadioGroupRysunek->items().back(), QString::fromUtf8("Piąty"));
  EXPECT_EQ(dialog.RadioGroupRysunek->itemIndex(), 0);
}

}  // namespace
}  // namespace tarvo::deded
