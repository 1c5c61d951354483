#include "platform/widgets/canvas.h"

#include <gtest/gtest.h>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

int countOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(ImageCanvas, RectangleCoversExactlyItsPixels) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::red, 1);
    canvas.setBrush(Qt::red);
    canvas.rectangle(8, 8, 13, 13);  // pixels 8..12
  }
  EXPECT_EQ(countOf(image, qRgb(255, 0, 0)), 25);
  EXPECT_EQ(image.pixel(8, 8), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(13, 12), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(7, 8), qRgb(255, 255, 255));
}

TEST(ImageCanvas, LineJoinsBothEnds) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::black, 1);
    canvas.line(2, 5, 12, 5);
    canvas.line(4, 1, 4, 3);
  }
  for (int x = 2; x <= 12; ++x) EXPECT_EQ(image.pixel(x, 5), qRgb(0, 0, 0)) << x;
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(image.pixel(4, y), qRgb(0, 0, 0)) << y;
  EXPECT_EQ(countOf(image, qRgb(0, 0, 0)), 11 + 3);
}

TEST(ImageCanvas, TextIsDrawnBelowItsTop) {
  ensureApplication();  // text needs the font database
  QImage image(120, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  int width = 0;
  {
    ImageCanvas canvas(image);
    canvas.setFontPixelSize(11);
    width = canvas.textWidth("Żuraw");
    canvas.setPen(Qt::red, 1);  // text takes the font colour, not the pen
    canvas.setFontColour(Qt::blue);
    canvas.text(10, 20, "Żuraw");
  }
  EXPECT_GT(width, 10);
  EXPECT_LT(width, 80);
  int top = 40, left = 120;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        EXPECT_EQ(qRed(image.pixel(x, y)), 0);
        top = std::min(top, y);
        left = std::min(left, x);
      }
  EXPECT_GE(top, 20);
  EXPECT_LT(top, 31);
  EXPECT_GE(left, 10);
}

TEST(RecordingCanvas, ListsCallsAndMeasuresCharacters) {
  RecordingCanvas canvas;
  canvas.setPen(Qt::red, 2);
  canvas.line(1, 2, 3, 4);
  canvas.rectangle(5, 6, 7, 8);
  canvas.text(9, 10, "Łuk");
  EXPECT_EQ(canvas.textWidth("Łuk"), 3 * RecordingCanvas::kCharWidth);
  ASSERT_EQ(canvas.calls().size(), 4u);
  EXPECT_EQ(canvas.calls()[0].x1, 2);
  EXPECT_EQ(canvas.calls()[0].colour, QColor(Qt::red));
  const auto lines = canvas.callsOf(RecordingCanvas::Call::Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y2, 4);
  EXPECT_EQ(canvas.callsOf(RecordingCanvas::Call::Kind::Text)[0].text, "Łuk");
}

}  // namespace
}  // namespace tarvo
