/*
 * Checks the call-outs that show coordinates beside contour points, on a canvas that records calls
 * instead of painting. One test places single call-outs at given pixels; the other starts from a
 * section state, fits the sketch scale and then draws the readouts for two picked points.
 */
#include "deded/window/contour_readouts.h"

#include <gtest/gtest.h>

#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TEST(DrawCallout, BoxBesideThePointAndKeptInside) {
  RecordingCanvas c;
  // Two lines of 4 characters: 24 pixels wide, box 29 × (2·13 + 2).
  DrawCallout(c, 50, 40, {"12,5", "-3,0"}, 157, 157, CalloutSide::Right, 13);
  auto boxes = c.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].x1, 55);
  EXPECT_EQ(boxes[0].y1, 45);
  EXPECT_EQ(boxes[0].x2, 84);
  EXPECT_EQ(boxes[0].y2, 73);
  auto lines = c.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x2, 55);  // leader to the top-left corner

  RecordingCanvas left;
  DrawCallout(left, 50, 40, {"12,5"}, 157, 157, CalloutSide::Left, 13);
  EXPECT_EQ(left.callsOf(Kind::Rectangle)[0].x1, 50 - 29 - 5);
  EXPECT_EQ(left.callsOf(Kind::Line)[0].x2, 50 - 5);  // to the top-right corner

  RecordingCanvas edge;
  // Unmoved, the box would reach 155 + 29 = 184, past 157.
  DrawCallout(edge, 150, 150, {"12,5"}, 157, 157, CalloutSide::Right, 13);
  const auto moved = edge.callsOf(Kind::Rectangle)[0];
  EXPECT_EQ(moved.x1, 157 - 29 - 2);
  EXPECT_EQ(moved.y1, 157 - 13 - 3);

  RecordingCanvas outside;
  // The box would start at 2 - 5 - 29 = -32, so neither box nor leader is drawn.
  DrawCallout(outside, 2, 40, {"12,5"}, 157, 157, CalloutSide::Left, 13);
  EXPECT_TRUE(outside.calls().empty());
}

TEST(DrawContourReadouts, NegativeXGoesLeft) {
  SectionState s;
  s.PageState = pageCode(SectionPage::Composite);
  s.FigureCount = 1;
  s.SectionFigures.push_back(test::figureRecord(test::rectangle(-40, 0, 40, 20)));
  SketchState sketch;
  // 500 pixels wide: both call-outs fit beside their points.
  FitSketchScale(sketch, s, 500, 157, 0, 0, 10);
  sketch.ReadoutPoints = {{1, 1, 1, 0}, {2, 1, 2, 0}};  // (−40, 0) and (40, 0)
  RecordingCanvas c;
  DrawContourReadouts(c, sketch, s, 500, 157, 13);
  const auto boxes = c.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_LT(boxes[0].x2, sketch.SketchPixels[1].X);
  EXPECT_GT(boxes[1].x1, sketch.SketchPixels[2].X);
  const auto texts = c.callsOf(Kind::Text);
  // Two call-outs with an x and a y line make four texts.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "-40");
  EXPECT_EQ(texts[1].text, "0");
}

}  // namespace
}  // namespace tarvo::deded
