/*
 * Draws on small images and inspects the pixels, and checks that a RecordingCanvas lists its calls
 * in a form other tests can compare. Shapes are judged by exact pixels or by counts. Where the
 * canvas takes shortcuts, for short texts and for repeated lines and outlines, the same drawing is
 * made a second time through the canvas's own QPainter and the two images must be equal. Tests
 * that draw text call ensureApplication first, and each canvas is destroyed at the end of a block
 * before its image is examined.
 */
#include "platform/widgets/canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// The match is exact, so a pixel blended with the background is not counted; a smoothed edge would
// lower the count.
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
  // The right and bottom coordinates are exclusive: 13 - 8 = 5 pixels each way, outline included,
  // so 25 in all.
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
  // Columns 2 to 12 are 11 pixels and rows 1 to 3 are 3. The lines do not touch, so nothing is
  // counted twice, and the sum also shows that neither line runs past its ends.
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
  // These start at the image's size, beyond its last pixel. If nothing is drawn, top stays 40 and
  // the check against 31 fails.
  int top = 40, left = 120;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        // No red at all may remain in a changed pixel. That rules out the red pen, and also
        // smoothed edges, since blue blended with the white ground would keep some red.
        EXPECT_EQ(qRed(image.pixel(x, y)), 0);
        top = std::min(top, y);
        left = std::min(left, x);
      }
  EXPECT_GE(top, 20);
  // The text was placed at y = 20 with an 11-pixel font, so its first inked row must come before
  // 20 + 11.
  EXPECT_LT(top, 31);
  EXPECT_GE(left, 10);
}

TEST(ImageCanvas, NumbersAndShortLabelsLookAndMeasureAsLaidOutText) {
  // Numbers and short labels take shortcuts past the text layout; they must
  // come out pixel for pixel as the layout draws them, in every size and
  // weight used, kerned pairs and letters outside ASCII included.
  ensureApplication();
  // Every size and weight is combined with every text, and each pair gets fresh images, so a
  // mismatch names the text and size that caused it.
  for (const auto& [pixels, bold] : {std::pair{11, false}, {13, true}, {8, false}, {20, false}})
    for (const char* text : {"0", "7", "12", "1089", "27720", "3141592653", "x`", "y`", "z`", "X", "AVAWAY",
                             "To", "-1.5", "kN/m", "Żó", "M=3"}) {
      QImage shortcut(160, 40, QImage::Format_RGB32), laidOut(160, 40, QImage::Format_RGB32);
      shortcut.fill(Qt::white);
      laidOut.fill(Qt::white);
      int width = 0, laidOutWidth = 0;
      {
        ImageCanvas canvas(shortcut);
        canvas.setFont({.pixelSize = pixels, .bold = bold});
        canvas.setFontColour(Qt::blue);
        canvas.text(5, 8, text);
        // Drawing twice at one place also shows that the repeat adds nothing: the reference draws
        // it once, so a repeat that darkened or shifted any pixel would make the images differ.
        canvas.text(5, 8, text);  // the second time from what the first kept
        canvas.text(60, 20, text);
        canvas.text(154, 30, text);  // cut by the picture's edges
        canvas.text(-3, -6, text);
        width = canvas.textWidth(text);
      }
      {
        ImageCanvas reference(laidOut);
        reference.setFont({.pixelSize = pixels, .bold = bold});
        QPainter& p = reference.painter();
        p.setPen(Qt::blue);
        // Canvas text is placed by its top, while QPainter::drawText takes the baseline; adding
        // the ascent puts both at the same height.
        const int ascent = p.fontMetrics().ascent();
        p.drawText(5, 8 + ascent, QString::fromUtf8(text));
        p.drawText(60, 20 + ascent, QString::fromUtf8(text));
        p.drawText(154, 30 + ascent, QString::fromUtf8(text));
        p.drawText(-3, -6 + ascent, QString::fromUtf8(text));
        laidOutWidth = p.fontMetrics().horizontalAdvance(QString::fromUtf8(text));
      }
      EXPECT_EQ(shortcut, laidOut) << text << " at " << pixels << " px";
      // Widths are compared apart from the pixels because callers place text by textWidth, and a
      // wrong measure would not show in these images.
      EXPECT_EQ(width, laidOutWidth) << text << " at " << pixels << " px";
    }
}

TEST(ImageCanvas, ShortLabelsKeepThePaintersClipAndShift) {
  ensureApplication();
  struct Setting {
    bool clip, shift;
  };
  // Clip and shift are tried one at a time, so a failure tells which of the two a shortcut
  // ignored. Both are set straight on the painter, without the canvas being told.
  for (const Setting setting : {Setting{true, false}, Setting{false, true}}) {
    auto set = [&](QPainter& p) {
      // The clip ends after column 11 while the label starts at column 4 in a 20-pixel font, so a
      // shortcut that wrote past the clip would leave extra pixels.
      if (setting.clip) p.setClipRect(0, 0, 12, 30);
      if (setting.shift) p.translate(3, 2);
    };
    QImage shortcut(40, 30, QImage::Format_RGB32), laidOut(40, 30, QImage::Format_RGB32);
    shortcut.fill(Qt::white);
    laidOut.fill(Qt::white);
    {
      ImageCanvas canvas(shortcut);
      canvas.setFont({.pixelSize = 20});
      set(canvas.painter());
      canvas.text(4, 4, "Wz");
    }
    {
      ImageCanvas reference(laidOut);
      reference.setFont({.pixelSize = 20});
      QPainter& p = reference.painter();
      set(p);
      p.setPen(Qt::black);
      p.drawText(4, 4 + p.fontMetrics().ascent(), QStringLiteral("Wz"));
    }
    EXPECT_EQ(shortcut, laidOut) << setting.clip << setting.shift;
    // Two blank images would also be equal, so at least one of the 1200 pixels must have changed.
    EXPECT_LT(countOf(shortcut, qRgb(255, 255, 255)), 40 * 30);  // something was drawn
  }
}

TEST(RecordingCanvas, ListsCallsAndMeasuresCharacters) {
  RecordingCanvas canvas;
  canvas.setPen(Qt::red, 2);
  canvas.line(1, 2, 3, 4);
  canvas.rectangle(5, 6, 7, 8);
  canvas.text(9, 10, "Łuk");
  // Three characters but four bytes, since Ł takes two in UTF-8: the width goes by characters, not
  // bytes.
  EXPECT_EQ(canvas.textWidth("Łuk"), 3 * RecordingCanvas::kCharWidth);
  // Setting the pen is recorded as a call too, with its width in x1; measuring text is not. Pen,
  // line, rectangle and text make four.
  ASSERT_EQ(canvas.calls().size(), 4u);
  EXPECT_EQ(canvas.calls()[0].x1, 2);
  EXPECT_EQ(canvas.calls()[0].colour, QColor(Qt::red));
  const auto lines = canvas.callsOf(RecordingCanvas::Call::Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y2, 4);
  EXPECT_EQ(canvas.callsOf(RecordingCanvas::Call::Kind::Text)[0].text, "Łuk");
}

TEST(ImageCanvas, HatchedPolygonHasRisingLinesAndHolesStayClear) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::black, 1);
    canvas.setBrush(Qt::black);
    canvas.setBrushStyle(BrushStyle::BackDiagonal);
    const std::vector<QPoint> square{{0, 0}, {39, 0}, {39, 39}, {0, 39}};
    canvas.polygon(square);
    canvas.setBrush(Qt::white);
    const std::vector<QPoint> hole{{10, 10}, {29, 10}, {29, 29}, {10, 29}};
    canvas.polygon(hole);
  }
  // Inside the hatch some pixels are set and some are not, and a set pixel's
  // neighbour up and to the right is set too: the lines rise to the right.
  int set = 0, rising = 0;
  // The strip lies above the hole and inside the outline. Starting at row 2 and stopping at column
  // 36 keeps the neighbour looked up below, one right and one up, off the square's black border,
  // which would count as rising by mistake.
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 37; ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) {
        ++set;
        rising += image.pixel(x + 1, y - 1) == qRgb(0, 0, 0);
      }
  EXPECT_GT(set, 10);
  // The strip has 6 rows of 35 columns, 210 pixels; fewer than 105 may be black, so a solid fill
  // fails.
  EXPECT_LT(set, 6 * 35 / 2);
  EXPECT_EQ(rising, set);
  // Starts two pixels inside the hole's corner at (10, 10), so its black outline is left out and
  // only the filled inside is tested.
  for (int y = 12; y < 28; ++y)
    for (int x = 12; x < 28; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(ImageCanvas, ClearBrushKeepsTheInsideAndDotsLeaveGaps) {
  QImage image(30, 30, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::black, 1);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(0, 0, 20, 20);
    canvas.ellipse(0, 0, 20, 20);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPen(Qt::red, 1);  // the style stays
    canvas.line(0, 25, 29, 25);
  }
  // With 20 as the exclusive edge, the rectangle's bottom-right corner pixel is (19, 19).
  EXPECT_EQ(image.pixel(19, 19), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(10, 10), QColor(Qt::yellow).rgb());
  EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));  // the ellipse touches the box's top
  // The line spans 30 pixels, columns 0 to 29. Fewer than 25 red ones prove gaps, so setPen kept
  // the dotted style set before it; more than 5 prove that it was drawn.
  int red = countOf(image, qRgb(255, 0, 0));
  EXPECT_GT(red, 5);
  EXPECT_LT(red, 25);
}

TEST(ImageCanvas, ArcRunsCounterClockwiseFromStartToEnd) {
  QImage image(41, 41, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::black, 1);
    // From the ray to the right to the ray upwards: the upper right quarter.
    canvas.arc(0, 0, 41, 41, 40, 20, 20, 0);
  }
  // The box's centre is (20, 20), with the start ray through (40, 20) and the end ray through (20,
  // 0). Run the other way, the arc would cover the remaining three quarters and set elsewhere. The
  // limits of 19 and 21 below allow one pixel beyond the centre lines.
  bool upperRight = false, elsewhere = false;
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) (x >= 19 && y <= 21 ? upperRight : elsewhere) = true;
  EXPECT_TRUE(upperRight);
  EXPECT_FALSE(elsewhere);
}

TEST(RecordingCanvas, RecordsShapesStylesAndFonts) {
  RecordingCanvas canvas;
  const std::vector<QPoint> points{{1, 2}, {3, 4}, {5, 6}};
  canvas.setPenStyle(PenStyle::Dot);
  canvas.setBrushStyle(BrushStyle::BackDiagonal);
  canvas.setFont({"Arial", 0, 10, true});
  canvas.polygon(points);
  canvas.arc(0, 0, 10, 10, 10, 5, 5, 0);
  canvas.image(5, 6, QImage(3, 4, QImage::Format_RGB32));
  using Kind = RecordingCanvas::Call::Kind;
  EXPECT_EQ(canvas.callsOf(Kind::PenStyle)[0].x1, static_cast<int>(PenStyle::Dot));
  EXPECT_EQ(canvas.callsOf(Kind::BrushStyle)[0].x1, static_cast<int>(BrushStyle::BackDiagonal));
  // A font call is packed into the general fields: the family in text, the size 10 in y1 and the
  // true flag as 1 in x2.
  const auto font = canvas.callsOf(Kind::Font)[0];
  EXPECT_EQ(font.text, "Arial");
  EXPECT_EQ(font.y1, 10);
  EXPECT_EQ(font.x2, 1);
  EXPECT_EQ(canvas.callsOf(Kind::Polygon)[0].points, points);
  // An arc keeps its start and end in points, so index 1 is the end (5, 0).
  EXPECT_EQ(canvas.callsOf(Kind::Arc)[0].points[1], QPoint(5, 0));
  const auto image = canvas.callsOf(Kind::Image)[0];
  // The far corner is exclusive: a 3 x 4 image at (5, 6) is recorded as ending at (5 + 3, 6 + 4) =
  // (8, 10).
  EXPECT_EQ(QRect(QPoint(image.x1, image.y1), QPoint(image.x2, image.y2)), QRect(QPoint(5, 6), QPoint(8, 10)));
  EXPECT_EQ(canvas.textHeight("x"), RecordingCanvas::kTextHeight);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The canvas sets the pixels of a shape it has drawn before straight in a
// picture in memory; every copy must match what the painter draws itself.
// Each shape is drawn once off the picture first, so the copy that counts
// is a repeat, and copies never overlap, so a missing pixel cannot hide.
struct StampPen {
  int width;
  PenStyle style;
};
// Both plain and patterned pens are listed, with thin and thick widths; Qt's own pens take width 0
// as a cosmetic line one pixel wide.
const StampPen kStampPens[] = {{1, PenStyle::Solid}, {2, PenStyle::Solid}, {0, PenStyle::Solid},
                               {3, PenStyle::Solid}, {1, PenStyle::Dash},  {2, PenStyle::Dot}};

// Draws `shape` moved by `at`, either by the canvas's calls or by its painter directly. Both ways
// use the pen already set on the canvas, so only the route differs. Two points go out as a line
// and more as a polyline, which the canvas takes through separate calls.
void drawStampShape(PainterCanvas& canvas, const std::vector<QPoint>& shape, QPoint at, bool throughPainter) {
  std::vector<QPoint> points;
  for (const QPoint& p : shape) points.push_back(p + at);
  if (throughPainter) {
    QPainter& p = canvas.painter();
    if (points.size() == 2)
      p.drawLine(points[0], points[1]);
    else
      p.drawPolyline(QPolygon(QList<QPoint>(points.begin(), points.end())));
  } else if (points.size() == 2) {
    canvas.line(points[0].x(), points[0].y(), points[1].x(), points[1].y());
  } else {
    canvas.polyline(points);
  }
}

// Each shape at its place, through the canvas (after a first draw off the
// picture) and through the painter.
std::pair<QImage, QImage> drawStampPair(QSize size, StampPen pen, const std::vector<std::vector<QPoint>>& shapes,
                                        const std::vector<QPoint>& places) {
  QImage stamped(size, QImage::Format_RGB32), painted(size, QImage::Format_RGB32);
  stamped.fill(Qt::white);
  painted.fill(Qt::white);
  // Both images get a canvas with the same pen. Only the stamped one has the extra draws far
  // outside the picture, which leave no pixels but make the later draw a repeat.
  for (QImage* image : {&stamped, &painted}) {
    ImageCanvas canvas(*image);
    canvas.setPen(QColor(20, 90, 200), pen.width);
    canvas.setPenStyle(pen.style);
    const bool throughPainter = image == &painted;
    if (!throughPainter)
      for (const auto& shape : shapes) drawStampShape(canvas, shape, QPoint(-1000, -1000), false);
    for (std::size_t i = 0; i < shapes.size(); ++i) drawStampShape(canvas, shapes[i], places[i], throughPainter);
  }
  return {stamped, painted};
}

// The first two outlines return to their starting point and the last two stay open. All have more
// than two points, so drawStampShape sends them as polylines.
const std::vector<std::vector<QPoint>> kStampOutlines{
    {QPoint(-4, 2), QPoint(8, 0), QPoint(-4, -2), QPoint(-4, 2)},  // arrowheads as the symbols close them
    {QPoint(2, 4), QPoint(-3, -11), QPoint(-2, 5), QPoint(2, 4)},
    {QPoint(0, 0), QPoint(-3, -3), QPoint(-8, 8), QPoint(3, 3)},
    {QPoint(0, 0), QPoint(17, 5), QPoint(4, 13)}};

TEST(ImageCanvas, RepeatedLinesAndOutlinesMatchThePainterPixelForPixel) {
  // Every line from a centre to an end within 25 pixels each way is drawn, 51 x 51 of them, the
  // zero-length one included. A cell of 60 with its start at 30 leaves the ends between 5 and 55,
  // with room for the widest pen.
  constexpr int kReach = 25, kCell = 60;
  std::vector<std::vector<QPoint>> shapes;
  std::vector<QPoint> places;
  for (int dx = -kReach; dx <= kReach; ++dx)
    for (int dy = -kReach; dy <= kReach; ++dy) {
      shapes.push_back({QPoint(0, 0), QPoint(dx, dy)});
      places.emplace_back((dx + kReach) * kCell + kCell / 2, (dy + kReach) * kCell + kCell / 2);
    }
  for (std::size_t i = 0; i < kStampOutlines.size(); ++i) {
    shapes.push_back(kStampOutlines[i]);
    // The outlines fill one more row of cells under the lines, at y = 51 * 60 + 30 = 3090; this is
    // why the picture is one cell taller than it is wide.
    places.emplace_back(static_cast<int>(i) * kCell + kCell / 2, (2 * kReach + 1) * kCell + kCell / 2);
  }
  const QSize size((2 * kReach + 1) * kCell, (2 * kReach + 2) * kCell);
  for (const StampPen pen : kStampPens) {
    const auto [stamped, painted] = drawStampPair(size, pen, shapes, places);
    EXPECT_TRUE(stamped == painted) << "pen " << pen.width << " style " << static_cast<int>(pen.style);
  }
}

TEST(ImageCanvas, RepeatedShapesAtThePicturesEdgesMatchThePainter) {
  // Placed so the shape's pixels reach up to each edge, onto it and past it.
  std::vector<std::vector<QPoint>> shapes = kStampOutlines;
  for (const QPoint d : {QPoint(25, 0), QPoint(0, -25), QPoint(-7, 19), QPoint(13, 25), QPoint(-25, -25)})
    shapes.push_back({QPoint(0, 0), d});
  const QSize size(70, 60);
  for (const StampPen pen : kStampPens)
    for (const auto& shape : shapes) {
      const QRect box = QPolygon(QList<QPoint>(shape.begin(), shape.end())).boundingRect();
      // `past` counts pixels beyond the edge: at -4 the outermost point is 4 pixels inside, at 0
      // on the edge, at 2 two outside. For a box whose left is -4, past = 2 places the shape at x
      // = 2, so its leftmost point falls on -2.
      for (int past = -4; past <= 2; ++past)
        for (const QPoint at : {QPoint(-box.left() - past, 30), QPoint(size.width() - 1 - box.right() + past, 30),
                                QPoint(35, -box.top() - past), QPoint(35, size.height() - 1 - box.bottom() + past)}) {
          const auto [stamped, painted] = drawStampPair(size, pen, {shape}, {at});
          EXPECT_TRUE(stamped == painted) << "pen " << pen.width << " at " << at.x() << "," << at.y();
        }
    }
}

TEST(ImageCanvas, RepeatedLinesEachTakeTheirOwnColour) {
  // Copies of one stamp keep the colour of the pen at each draw; overlapping
  // copies are what the later one made them.
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setPen(Qt::red, 1);
    canvas.line(2, 2, 6, 2);
    canvas.line(2, 4, 6, 4);
    canvas.setPen(Qt::blue, 1);
    // The same shape as the two red lines, four pixels to the right, so only the colour and place
    // change; it covers columns 4 to 6 of the second red line.
    canvas.line(4, 4, 8, 4);
  }
  for (int x = 2; x <= 6; ++x) EXPECT_EQ(image.pixel(x, 2), qRgb(255, 0, 0)) << x;
  for (int x = 2; x <= 3; ++x) EXPECT_EQ(image.pixel(x, 4), qRgb(255, 0, 0)) << x;
  for (int x = 4; x <= 8; ++x) EXPECT_EQ(image.pixel(x, 4), qRgb(0, 0, 255)) << x;
  // Of 200 pixels, 5 are red in row 2, and row 4 has 2 red ones left and 5 blue.
  EXPECT_EQ(countOf(image, qRgb(255, 255, 255)), 200 - 5 - 2 - 5);
}

}  // namespace
}  // namespace tarvo
