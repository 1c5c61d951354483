// The courses on the picture: the walk along a chain, the ordinates and
// the label of a hand-made chain, and the title line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "postra/picture/deformed_shape.h"
#include "postra/picture/picture_courses.h"
#include "postra/picture/tests/picture_fixture.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TEST(CourseWalk, RunsAlongTheLongerCoordinateAndInterpolatesBetweenEntries) {
  struct Case {
    std::vector<ScreenPoint> points;
    int shift;
    ScreenPoint firstPlace, lastPlace;
    std::size_t samples;
    ScreenPoint reached;  // the place the walk meets the middle entry
  };
  const Case cases[] = {
      // Horizontal, 200 pixels: 51 places from x = 100.
      {{{100, 300}, {200, 300}, {300, 300}}, 0, {100, 300}, {300, 300}, 51, {200, 300}},
      // The second series two pixels on: one place fewer.
      {{{100, 300}, {200, 300}, {300, 300}}, 2, {102, 300}, {298, 300}, 50, {202, 300}},
      // Steep and walked upwards: along y, x on the line between the ends;
      // the entry at y = 250 is passed at y = 248.
      {{{100, 300}, {120, 250}, {140, 200}}, 0, {100, 300}, {140, 200}, 26, {121, 248}},
  };
  const std::vector<double> values{0, 10, 0};
  for (const Case& k : cases) {
    const CourseWalk w = walkCourse(k.points, values, 4, k.shift);
    ASSERT_EQ(w.samples.size(), k.samples);
    EXPECT_EQ(w.samples.front().place, k.firstPlace);
    EXPECT_EQ(w.samples.back().place, k.lastPlace);
    // The middle entry's value, kept at the first place at or past it.
    EXPECT_EQ(w.largest.place, k.reached);
    EXPECT_DOUBLE_EQ(w.largest.value, 10);
  }
  // A quarter of the way: a quarter of the value on the first half.
  const CourseWalk w = walkCourse(std::vector<ScreenPoint>{{100, 300}, {200, 300}, {300, 300}}, values, 4, 0);
  EXPECT_DOUBLE_EQ(w.samples[12].value, 10.0 * 48 / 100);
}

// A disc seen onto XY: nodes 1-3 along X at 2 m spacing, screen
// x = 100 + 50 X, y = 300; the chain 1-2-3 carries 0, 10, 0 mm.
ResultsState discChain() {
  ResultsState s;
  TJobHeaderRec& h = s.JobHeader;
  h.modelKind = static_cast<std::uint8_t>(ModelKind::Disc);
  SetViewDirection(h, ViewDirectionKind::Projection, 3);
  h.nodeCount = h.calcNodeCount = 3;
  h.schemeCount = 1;
  h.screenDecimals = 255;
  s.settings.DecimalPoint = true;
  ResultsModel& m = s.model;
  m.CalcNodes = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  m.NodeIndexOfNumber = {0, 1, 2, 3};
  m.NodeVisible.assign(3, 1);
  m.NodePickable.assign(3, 1);
  for (const Vec3& p : m.CalcNodes) s.picture.view.NodeScreenPoints.push_back({100 + static_cast<int>(50 * p.x), 300});
  s.variants.CurrentVariant[0] = 1;
  s.variants.VariantNames = {"Ciężar"};
  s.modes.DeflectionMode = true;
  s.resultMenus.item(ResultMenu::Deflections, ModeItem::X).checked = true;
  s.drawing.modes.CourseOnPicture = true;
  s.later.CourseNodes = {1, 2, 3};
  s.later.CourseChainCounts = {3};
  s.later.CourseEntryValues = {0, 10, 0};
  s.later.CourseValueUnit = "mm";
  s.later.courseSettings = {1, 1, false, true};
  return s;
}

// The ordinates: lines that start on the chain's line y = 300 and leave it.
struct Ordinate {
  int x, length;
  QColor pen;
};
std::vector<Ordinate> ordinatesOf(const RecordingCanvas& canvas) {
  std::vector<Ordinate> out;
  QColor pen;
  for (const auto& call : canvas.calls()) {
    if (call.kind == Kind::Pen) pen = call.colour;
    if (call.kind == Kind::Line && call.y1 == 300 && call.x1 == call.x2) out.push_back({call.x1, call.y2 - call.y1, pen});
  }
  return out;
}

TEST(CoursesOnPicture, DrawOrdinatesAcrossTheChainWithTheLargestLabelled) {
  const ResultsState s = discChain();
  const RecordingCanvas canvas = drawnBy(s, DrawCoursesOnPicture);
  const std::vector<Ordinate> ordinates = ordinatesOf(canvas);
  RecordingCanvas unused;
  const PicturePalette colours = contextOn(unused, s).colours;
  ASSERT_EQ(ordinates.size(), 51u);
  // The full 20 pixels at the middle entry, down the screen (z' = -Y);
  // nothing at the ends, in the model's colour.
  EXPECT_EQ(ordinates[25].x, 200);
  EXPECT_EQ(ordinates[25].length, 20);
  EXPECT_EQ(ordinates[25].pen, colours.highlight);
  EXPECT_EQ(ordinates[0].length, 0);
  EXPECT_EQ(ordinates[0].pen, colours.model);
  EXPECT_EQ(ordinates[12].length, std::lround(20 * 0.48));
  EXPECT_TRUE(hasText(canvas, "10 mm"));
  EXPECT_TRUE(hasText(canvas, "Przemieszczenie X [mm]"));
}

TEST(CoursesOnPicture, TheEnvelopeTogetherDrawsTheMinimaTwoPixelsOn) {
  ResultsState s = discChain();
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  s.later.CourseEntryValues = {0, 10, 0, 0, -5, 0};
  const std::vector<Ordinate> ordinates = ordinatesOf(drawnBy(s, DrawCoursesOnPicture));
  ASSERT_EQ(ordinates.size(), 101u);
  EXPECT_EQ(ordinates[51].x, 102);
  // The minimum at x = 198 is -5 × 98/100 of R = 10: up the screen.
  EXPECT_EQ(ordinates[51 + 24].x, 198);
  EXPECT_EQ(ordinates[51 + 24].length, -std::lround(20 * 0.5 * 0.98));
}

TEST(CoursesOnPicture, ZeroEverywhereSaysSoAndADegenerateChainIsLeftOut) {
  ResultsState s = discChain();
  s.later.CourseEntryValues = {0, 0, 0};
  EXPECT_TRUE(hasText(drawnBy(s, DrawCoursesOnPicture), " Zerowe wartości "));
  // A chain of one node builds no axes.
  s = discChain();
  s.later.CourseChainCounts = {1, 2};
  s.later.CourseEntryValues = {7, 10, 0};
  const RecordingCanvas canvas = drawnBy(s, DrawCoursesOnPicture);
  EXPECT_FALSE(hasText(canvas, "7 mm"));
  EXPECT_TRUE(hasText(canvas, "10 mm"));
}

// "Mapa" of a plate: each node a square in its band's colour; 0 .. 100 mm
// has the limits 0, 10, .., 100 in colours 11-20.
TEST(NodeValueMap, ColoursEachNodeByItsBand) {
  ResultsState s = discChain();
  s.drawing.modes.CourseOnPicture = false;
  s.resultMenus.item(ResultMenu::Deflections, ModeItem::Widok).checked = false;
  s.modes.deflectionColourMap = true;
  for (std::size_t i = 0; i < s.ColourScale.size(); ++i) s.ColourScale[i] = static_cast<ColourRef>(i + 1);
  s.later.NodeValues = {0, 50, 100};
  s.later.NodeValueUnit = "[mm]";
  const RecordingCanvas canvas = drawnBy(s, DrawDeflections);
  std::vector<std::pair<int, QColor>> squares;  // left edge, brush
  QColor brush;
  for (const auto& call : canvas.calls()) {
    if (call.kind == Kind::Brush) brush = call.colour;
    if (call.kind == Kind::Rectangle) squares.push_back({call.x1, brush});
  }
  ASSERT_EQ(squares.size(), 3u);
  // Colour i is 0x0000ii: red i.
  const int expected[] = {11, 15, 20};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(squares[k].first, 100 + 100 * static_cast<int>(k) - 2);
    EXPECT_EQ(squares[k].second.red(), expected[k]) << k;
  }
  // One value everywhere: no map, the constant's message.
  s.later.NodeValues = {4, 4, 4};
  EXPECT_TRUE(hasText(drawnBy(s, DrawDeflections), " Stała wartość: 4 "));
}

TEST(CourseTitle, NamesTheComponentAndTheIterationError) {
  struct Case {
    ModeItem item;
    bool dynamics;
    int analysis;
    std::string title;
  };
  const Case cases[] = {
      {ModeItem::Y, false, 0, "Przemieszczenie Y [mm]"},
      {ModeItem::Yy, false, 0, "Kąt obrotu wokół osi Y [°]"},
      {ModeItem::Z, true, 0, "Składowe Z"},
      {ModeItem::X, false, 2, "Przemieszczenie X [mm]  -  Błąd: 0.25%"},
      {ModeItem::X, false, 1, "Przemieszczenie X [mm]"},
  };
  for (const Case& k : cases) {
    ResultsState s = discChain();
    s.resultMenus.item(ResultMenu::Deflections, ModeItem::X).checked = false;
    s.resultMenus.item(ResultMenu::Deflections, k.item).checked = true;
    s.dynamics = k.dynamics;
    s.JobHeader.analysisKind = static_cast<std::uint8_t>(k.analysis);
    s.DeflectionScale = 1;
    s.drawing.iterationError = "0.25";
    RecordingCanvas canvas;
    ResultsDrawContext c = contextOn(canvas, s);
    EXPECT_EQ(courseTitle(c), k.title) << k.title;
  }
}

}  // namespace
}  // namespace tarvo::test
