/*
 * Checks where DrawValueLabel puts its box, its leader line and its lines of text for a point
 * inside an area. Most tests use a RecordingCanvas, whose fixed character size makes every
 * coordinate computable by hand; the last draws on a real image. Together they cover both sides of
 * the point, the push back inside at the edges, the limit on the number of lines and points that
 * get no label.
 */
#include "platform/widgets/canvas_text.h"

#include <gtest/gtest.h>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

using Kind = RecordingCanvas::Call::Kind;

// A yellow box, a black picture behind it, and 5 pixels between the point and the box.
const ValueLabelStyle kScreen{Qt::yellow, Qt::black, 5};

TEST(DrawValueLabel, LabelNearTheRightEdgeIsPushedBackInsideWithItsLeader) {
  RecordingCanvas canvas;
  const std::vector<std::string> lines{"N=12.5 kN", "M=3", "not drawn"};
  DrawValueLabel(canvas, {0, 0, 200, 100}, 190, 50, lines, 2, {.right = true, .below = true}, kScreen);
  // 9 characters of 6 pixels + 10 wide, 2 lines of 12 + 2 high; x + 5 would
  // end at 259, so the box starts at 200 - 64 - 1.
  const auto boxes = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tie(boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2), std::make_tuple(135, 55, 199, 81));
  const auto leaders = canvas.callsOf(Kind::Line);
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_EQ(std::tie(leaders[0].x1, leaders[0].y1, leaders[0].x2, leaders[0].y2),
            std::make_tuple(190, 50, 135, 55));
  const auto texts = canvas.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(std::tie(texts[0].x1, texts[0].y1, texts[0].text), std::make_tuple(140, 56, std::string("N=12.5 kN")));
  // Each line is centred in the 64-pixel box: M=3 is 18 wide, so it starts at 135 + (64 - 18) / 2
  // = 158. Its top is 12 below the first line's.
  EXPECT_EQ(std::tie(texts[1].x1, texts[1].y1, texts[1].text), std::make_tuple(158, 68, std::string("M=3")));
  const auto brushes = canvas.callsOf(Kind::Brush);
  ASSERT_FALSE(brushes.empty());
  EXPECT_EQ(brushes.front().colour, QColor(Qt::yellow));
  // The leader is white on a dark picture.
  EXPECT_EQ(canvas.callsOf(Kind::Pen).back().colour, QColor(Qt::white));
}

TEST(DrawValueLabel, LeftAboveAndClampedAtTheTopLeft) {
  RecordingCanvas canvas;
  const std::vector<std::string> lines{"dx=1"};
  DrawValueLabel(canvas, {10, 20, 300, 200}, 15, 25, lines, 1, {}, {Qt::white, Qt::white, 5});
  // 34 x 14 would start at (15 - 39, 25 - 19): moved to (11, 21).
  const auto box = canvas.callsOf(Kind::Rectangle).at(0);
  EXPECT_EQ(std::tie(box.x1, box.y1, box.x2, box.y2), std::make_tuple(11, 21, 45, 35));
  const auto leader = canvas.callsOf(Kind::Line).at(0);
  // With the label asked for on the left and above, the leader ends at the box's bottom-right
  // corner, even after the box was moved.
  EXPECT_EQ(std::tie(leader.x2, leader.y2), std::make_tuple(45, 35));  // right and bottom edges
  EXPECT_EQ(canvas.callsOf(Kind::Pen).back().colour, QColor(Qt::black));
}

TEST(DrawValueLabel, PointOnOrOutsideTheAreaDrawsNothing) {
  const std::vector<std::string> lines{"x"};
  // The first four points lie exactly on an edge, which counts as outside.
  for (auto [x, y] : {std::pair{0, 50}, {200, 50}, {50, 0}, {50, 100}, {-5, 50}}) {
    RecordingCanvas canvas;
    DrawValueLabel(canvas, {0, 0, 200, 100}, x, y, lines, 1, {}, kScreen);
    EXPECT_TRUE(canvas.calls().empty()) << x << "," << y;
  }
}

TEST(DrawValueLabel, DrawsOnAnImage) {
  ensureApplication();
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    ImageCanvas canvas(image);
    const std::vector<std::string> lines{"12"};
    DrawValueLabel(canvas, {0, 0, 120, 80}, 60, 40, lines, 1, {.right = true, .below = true}, kScreen);
  }
  EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::white));  // leader starts at the point
  // The box starts at (65, 45); two pixels in is clear of the centred text.
  EXPECT_EQ(image.pixelColor(67, 47), QColor(Qt::yellow));  // inside the box
}

}  // namespace
}  // namespace tarvo
