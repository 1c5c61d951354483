// The prompt line, the information boxes, the pick aids and the dimension
// lines, on the recording canvas.

#include <algorithm>
#include <cmath>

#include "platform/widgets/colours.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/pick_path.h"
#include "vavez/window/drawing/prompt_line.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

class PickDrawing : public DrawingTest {
 protected:
  PickDrawing() { state.store.header.screenDecimals = 2; }
  bool drew(const std::string& text) const {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  bool drewPrefix(const std::string& prefix) const {
    const auto t = texts();
    return std::any_of(t.begin(), t.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  }
};

// Two points of an arc picked and the cursor at the third: the preview is
// the arc they make (its points on the circle of radius 100 about (200,
// 150), from the first point to the cursor, on the side of the middle one),
// or the arc about the centre picked first; three points on a line keep
// their chords.
TEST_F(PickDrawing, ArcPreviewRunsThroughThePickedPointsAndTheCursor) {
  struct Case {
    const char* name;
    bool arcBars;
    std::uint8_t way;
    ScreenPoint first, second, cursor, end;
    bool upperHalf;  // y at most 150, else at least 150
  };
  const Case cases[] = {
      {"over the top", false, 1, {100, 150}, {200, 50}, {300, 150}, {300, 150}, true},
      {"under the bottom", false, 1, {100, 150}, {200, 250}, {300, 150}, {300, 150}, false},
      {"arc bars through three points", true, 1, {100, 150}, {129, 79}, {300, 150}, {300, 150}, true},
      {"arc bars about the centre", true, 5, {200, 150}, {300, 150}, {200, 20}, {200, 50}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    state.display.tool = k.arcBars ? SelectionTool::Window : SelectionTool::Arc;
    state.flags.ArcBarsPending = k.arcBars;
    state.data.arcSettings.ArcGivenBy = k.way;
    state.view.PickPoints = {{0, k.first, {}}, {0, k.second, {}}};
    state.pickData.CursorPoint = k.cursor;
    draw(DrawPickPath);
    const auto paths = canvas.callsOf(Kind::Polyline);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(lines().empty()) << "no chords";
    const std::vector<QPoint>& p = paths[0].points;
    ASSERT_GE(p.size(), 8u);
    EXPECT_EQ(p.front(), QPoint(k.first.x, k.first.y) == QPoint(200, 150) ? QPoint(k.second.x, k.second.y)
                                                                         : QPoint(k.first.x, k.first.y));
    EXPECT_EQ(p.back(), QPoint(k.end.x, k.end.y));
    for (const QPoint& q : p) {
      EXPECT_NEAR(std::hypot(q.x() - 200, q.y() - 150), 100, 1.0) << q.x() << "," << q.y();
      EXPECT_TRUE(k.upperHalf ? q.y() <= 150 : q.y() >= 150) << q.x() << "," << q.y();
    }
  }
  state.flags.ArcBarsPending = false;
  state.display.tool = SelectionTool::Arc;
  state.view.PickPoints = {{0, {100, 150}, {}}, {0, {200, 150}, {}}};
  state.pickData.CursorPoint = {300, 150};
  draw(DrawPickPath);
  EXPECT_TRUE(canvas.callsOf(Kind::Polyline).empty());
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(PickDrawing, EmptyPromptWipesTheOldLineInTheBackgroundColour) {
  state.pick.CurrentPrompt = "Wybierz węzły";
  state.pending.PromptShown = state.pending.NewBarsPending = true;
  state.data.NewBarDivisions = 3;
  DrawContext c = context();
  ShowPrompt(c, 400, "");
  const auto colours = canvas.callsOf(Kind::FontColour);
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ(colours.back().colour, c.background);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Wybierz węzły", "Okno", "Podział: 3"}));
  EXPECT_TRUE(state.pick.CurrentPrompt.empty());

  canvas = RecordingCanvas();
  state.display.tool = SelectionTool::None;
  ShowPrompt(c, 400, "Wybierz");
  EXPECT_EQ(texts(), (std::vector<std::string>{"Wybierz", "Podział: 3"}));
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz");
}

TEST_F(PickDrawing, NodeBoxShowsTheHeightOfAFrameInXZ) {
  model({{100, 100}, {500, 100}}, {{1, 2}});
  state.data.FoundNode = 1;  // at X = 100, Z = -100
  for (const auto& [inXZ, second] : {std::pair{1, "Z=-100,00m"}, std::pair{0, "Y=0,00m"}}) {
    SCOPED_TRACE(inXZ);
    canvas = RecordingCanvas();
    state.store.header.planeInXZ = static_cast<std::uint8_t>(inXZ);
    DrawContext c = context();
    DrawNodeInfo(c);
    EXPECT_EQ(texts(), (std::vector<std::string>{"X=100,00m", second}));
  }
  // Outside the area: the square, but no box.
  canvas = RecordingCanvas();
  state.data.FoundNode = 2;
  DrawContext c = context();
  DrawNodeInfo(c);
  EXPECT_EQ(canvas.callsOf(Kind::Fill).size(), 1u);
  EXPECT_TRUE(texts().empty());
}

TEST_F(PickDrawing, BarBoxesCarryTheSecondMaterialWhenAnyBarHasOne) {
  model({{10, 10}, {100, 10}, {100, 100}}, {{1, 2}, {2, 3}});
  auto bars = state.store.editableBars();
  bars[0].material = 1, bars[1].material = 2, bars[0].secondMaterial = 3;
  state.pickData.ReadoutMarks = {{1, 0}, {2, 0}};
  state.pick.PickElements = true;
  DrawContext c = context();
  DrawBarInfoList(c);
  EXPECT_TRUE(drew("Mat:1/3"));
  EXPECT_TRUE(drew("Mat:2/0"));
  EXPECT_TRUE(drew("Prz:0/0"));
  EXPECT_TRUE(drew("Belka:2"));
  EXPECT_TRUE(drew("2,3"));
  // Picking nodes during the read-out draws no box.
  canvas = RecordingCanvas();
  state.pick.PickElements = false;
  DrawBarInfoList(c);
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
  EXPECT_TRUE(texts().empty());
}

TEST_F(PickDrawing, NodeMarksBySizeAndNoneOnTheEdge) {
  for (const auto& [kind, side] : {std::pair{3, 4}, std::pair{4, 3}}) {
    SCOPED_TRACE(kind);
    model({{0, 50}, {60, 50}}, {{1, 2}});
    state.store.header.modelKind = static_cast<std::uint8_t>(kind);
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawNodePickMarks(c);
    const auto squares = canvas.callsOf(Kind::Rectangle);
    ASSERT_EQ(squares.size(), 1u);  // the node at x = 0 has none
    EXPECT_EQ(squares[0].x1, 59);
    EXPECT_EQ(squares[0].x2 - squares[0].x1, side);
    EXPECT_EQ(squares[0].y2 - squares[0].y1, side);
  }
}

TEST_F(PickDrawing, RestoringMarksOnlyHiddenBarsOnScreenOrNot) {
  model({{10, 10}, {100, 10}, {900, 900}}, {{1, 2}, {2, 3}, {1, 3}});
  state.store.hideBar(2);
  state.store.hideBar(3);
  state.pending.UnhideElementsPending = true;
  DrawContext c = context();
  DrawElementPickMarks(c);
  const auto squares = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_EQ(squares[0].x1, 500 - 1);  // bar 2's midpoint (500, 455), off the area
  EXPECT_EQ(squares[1].x1, 455 - 1);
}

TEST_F(PickDrawing, DistanceReadoutGivesComponentsLengthAndSlope) {
  model({{10, 10}, {100, 10}, {200, 10}}, {{1, 2}});
  auto nodes = state.store.editableNodes();
  nodes[0] = {0, 0, 0}, nodes[1] = {3, 0, 4}, nodes[2] = {2, 0, 0};
  state.pickData.ReadoutMarks = {{1, 2}};
  DrawContext c = context();
  DrawDistanceReadout(c);
  // atan2(4, 3) = 53.130°.
  EXPECT_EQ(texts(), (std::vector<std::string>{"dx=3,00m", "dz=4,00m", "d=5,00m", "kąt=53,13°"}));
  canvas = RecordingCanvas();
  state.pickData.ReadoutMarks = {{1, 3}};
  DrawDistanceReadout(c);
  EXPECT_EQ(texts(), (std::vector<std::string>{"dx=2,00m"}));
  // Two nodes at one place: nothing.
  canvas = RecordingCanvas();
  state.pickData.ReadoutMarks = {{1, 1}};
  DrawDistanceReadout(c);
  EXPECT_TRUE(texts().empty());
}

TEST_F(PickDrawing, OverallDimensionsOnlyAtZoomOneInAProjectionWhenTheTextFits) {
  struct Case {
    const char* name;
    double zoom;
    int projection;
    int right;
    std::size_t textsDrawn;
  };
  for (const Case& k : {Case{"drawn", 1, 2, 300, 2}, Case{"zoomed", 2, 2, 300, 0}, Case{"axonometric", 1, 0, 300, 0},
                        Case{"too narrow", 1, 2, 60, 1}}) {
    SCOPED_TRACE(k.name);
    model({{20, 20}, {k.right, 20}, {k.right, 200}}, {{1, 2}, {2, 3}});
    state.store.header.fillFactor = 0.8f;
    state.view.ZoomFactor = k.zoom;
    state.store.header.viewProjection = static_cast<std::uint8_t>(k.projection);
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawOverallDimensions(c);
    EXPECT_EQ(texts().size(), k.textsDrawn);
  }
}

TEST_F(PickDrawing, DimensionLinesOfTheirProjectionGrowOnPaper) {
  model({{20, 100}, {300, 100}}, {{1, 2}});
  state.store.header.viewProjection = 2;
  state.pickData.DimensionList = {DimensionRecord{3, 1, 2, false, 1.0, 2.8}};
  DrawContext c = context();
  DrawDimensionLines(c);
  EXPECT_TRUE(lines().empty()) << "a dimension of another projection";
  state.pickData.DimensionList[0].projection = 2;
  DrawDimensionLines(c);
  const std::size_t screenLines = lines().size();
  EXPECT_EQ(screenLines, 3u + 2 * 4);  // two extension lines, the line, two heads of 2 x 2 lines
  canvas = RecordingCanvas();
  state.output.target = OutputTarget::Printer;
  state.output.OutputPixelsPerMm = 10;
  DrawContext paper = context();
  DrawDimensionLines(paper);
  EXPECT_EQ(lines().size(), 3u + 2 * 12);
  // Paper heads are 38 output pixels long: the first head's far end.
  EXPECT_EQ(lines()[3].x2, 20 + 38);
}

// A dimension's figure stands clear of every line the dimension draws: no
// extension line, dimension line or arrow passes through its box.
void expectTextsClearOfLines(const RecordingCanvas& canvas) {
  const auto texts = canvas.callsOf(Kind::Text);
  ASSERT_FALSE(texts.empty());
  for (const RecordingCanvas::Call& t : texts) {
    const QRect box(t.x1, t.y1, static_cast<int>(t.text.size()) * RecordingCanvas::kCharWidth,
                    RecordingCanvas::kTextHeight);
    for (const RecordingCanvas::Call& l : canvas.callsOf(Kind::Line)) {
      // The lines are upright or level: the box they sweep.
      const QRect swept = QRect(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2)).normalized();
      EXPECT_FALSE(box.adjusted(1, 1, -1, -1).intersects(swept.adjusted(0, 0, 1, 1)))
          << "\"" << t.text << "\" at " << t.x1 << "," << t.y1 << " meets the line " << l.x1 << "," << l.y1 << " - "
          << l.x2 << "," << l.y2;
    }
  }
}

TEST_F(PickDrawing, DimensionFiguresStandClearOfTheirLines) {
  model({{20, 20}, {300, 20}, {300, 200}}, {{1, 2}, {2, 3}});
  state.store.header.fillFactor = 0.8f;
  state.view.ZoomFactor = 1;
  state.store.header.viewProjection = 2;
  {
    SCOPED_TRACE("overall dimensions, the height beside its line");
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawOverallDimensions(c);
    ASSERT_EQ(texts().size(), 2u);
    expectTextsClearOfLines(canvas);
  }
  struct Case {
    const char* name;
    DimensionRecord dimension;
  };
  for (const Case& k : {Case{"upright, right of the nodes", {2, 2, 3, true, 1.0, 2.5}},
                        Case{"upright, left of the nodes", {2, 2, 3, true, -1.0, 2.5}},
                        Case{"level, under the nodes", {2, 1, 2, false, 1.0, 2.8}},
                        Case{"level, over the nodes", {2, 1, 2, false, -1.0, 2.8}}}) {
    SCOPED_TRACE(k.name);
    state.pickData.DimensionList = {k.dimension};
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawDimensionLines(c);
    expectTextsClearOfLines(canvas);
  }
}

}  // namespace
}  // namespace tarvo::test
