// The diagram of the deflection arrow on the recording canvas: the lines
// scaled to the largest sag, the second row set beside the first, the
// caption and the text of a segment without sag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "postra/picture/arrow_diagram.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

ResultsState segment(std::vector<std::array<float, 3>> translations) {
  ResultsState s;
  s.JobHeader.setKind(ModelKind::PlaneFrame);
  s.JobHeader.calcNodeCount = 3;
  s.JobHeader.minimumNumber = 1e-6f;
  s.model.CalcNodes = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}};
  for (const auto& t : translations) s.shown.ShownDisplacements.push_back({t[0], t[1], t[2], 0, 0, 0});
  s.pick.PickedItems = {1, 2, 3};
  return s;
}

std::vector<std::string> texts(const RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const auto& call : c.callsOf(Kind::Text)) out.push_back(call.text);
  return out;
}

// The vertical line drawn at x, if any.
const RecordingCanvas::Call* lineAt(const RecordingCanvas& c, int x) {
  static std::vector<RecordingCanvas::Call> lines;
  lines = c.callsOf(Kind::Line);
  const auto it = std::find_if(lines.begin(), lines.end(), [x](const auto& l) { return l.x1 == x && l.x2 == x; });
  return it == lines.end() ? nullptr : &*it;
}

TEST(ArrowDiagram, TheClipboardPictureScalesTheLargestSagTo60Pixels) {
  const ResultsState s = segment({{0, 0, 0}, {0, 0, -6}, {0, 0, 0}});
  const DeflectionArrow a = buildDeflectionArrow(s);
  struct Case {
    ArrowSurface surface;
    int width, height, scale;
  };
  for (const Case& c : {Case{ArrowSurface::Clipboard, kArrowPictureWidth, kArrowPictureHeight, 60},
                        Case{ArrowSurface::Screen, 410, 100, 30}}) {
    SCOPED_TRACE(c.scale);
    RecordingCanvas canvas;
    DrawArrowDiagram(canvas, s, a, c.width, c.height, c.surface);
    const int base = c.height / 2, span = c.width - 20;
    // The lines stand every 4 pixels; the sag of the triangle 0, -6, 0 mm
    // over 6 m at the line's distance, scaled by the largest sag (6 mm).
    for (int x : {10 + 4 * (span / 8), 10 + 4 * (span / 16)}) {
      SCOPED_TRACE(x);
      const double d = 6.0 * (x - 10) / span;
      const int expected = static_cast<int>(std::lround(6 * (1 - std::fabs(d - 3) / 3) * c.scale / 6));
      const auto* line = lineAt(canvas, x);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->y1, base);
      EXPECT_EQ(line->y2, base + expected);
    }
    // The sag points down in the first half: the caption stands at the top.
    const auto written = texts(canvas);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written[0], "fZ=6mm; f/L=1/1000");
    EXPECT_EQ(canvas.callsOf(Kind::Text)[0].y1, 10);
    if (c.surface == ArrowSurface::Clipboard) EXPECT_EQ(written, (std::vector<std::string>{"fZ=6mm; f/L=1/1000", "1", "3"}));
  }
}

TEST(ArrowDiagram, TheMinimaStandTwoPixelsRightOfTheMaxima) {
  ResultsState s = segment({{0, 0, 0}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, -6}, {0, 0, 0}});
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  const DeflectionArrow a = buildDeflectionArrow(s);
  RecordingCanvas canvas;
  DrawArrowDiagram(canvas, s, a, kArrowPictureWidth, kArrowPictureHeight, ArrowSurface::Clipboard);
  const int base = kArrowPictureHeight / 2;
  // 286 is the line nearest the middle (3.011 m): 3 and -6 mm there.
  ASSERT_NE(lineAt(canvas, 286), nullptr);
  ASSERT_NE(lineAt(canvas, 288), nullptr);
  EXPECT_EQ(lineAt(canvas, 286)->y2, base - 30);
  EXPECT_EQ(lineAt(canvas, 288)->y2, base + 60);
}

TEST(ArrowDiagram, NoSagWritesZeroValuesAndNoCaption) {
  const ResultsState s = segment({{0, 0, 0}, {0, 0, 3}, {0, 0, 6}});
  const DeflectionArrow a = buildDeflectionArrow(s);
  RecordingCanvas canvas;
  DrawArrowDiagram(canvas, s, a, kArrowPictureWidth, kArrowPictureHeight, ArrowSurface::Clipboard);
  EXPECT_EQ(texts(canvas), std::vector<std::string>{" Zerowe wartości "});
  // Only the base line.
  EXPECT_EQ(canvas.callsOf(Kind::Line).size(), 1u);
}

}  // namespace
}  // namespace tarvo::test
