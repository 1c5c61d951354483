// Numbers, pick marks and highlighted bars over the sketch.

#include "platform/widgets/colours.h"
#include "vavez/window/drawing/number_layers.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Box = std::array<int, 4>;

struct Placed {
  std::string text;
  int x, y;
  bool operator==(const Placed&) const = default;
};

class NumberLayers : public DrawingTest {
 protected:
  std::vector<Placed> placedTexts() const {
    std::vector<Placed> out;
    for (const auto& t : canvas.callsOf(Kind::Text)) out.push_back({t.text, t.x1, t.y1});
    return out;
  }
  // Twelve nodes in a row, 20 pixels apart, with bars 1-2, 2-3, ...
  void row() {
    std::vector<ScreenPoint> points;
    std::vector<std::pair<int, int>> bars;
    for (int n = 1; n <= 12; ++n) points.push_back({20 * n, 100});
    for (int n = 1; n < 12; ++n) bars.push_back({n, n + 1});
    model(points, bars);
  }
};

TEST_F(NumberLayers, PickedNodesAreNumberedByPickOrderOrByTheirOwnNumbers) {
  row();
  state.pick.PickedItems = {7, 3, 12};
  for (int own : {0, 1}) {
    SCOPED_TRACE(own);
    canvas = RecordingCanvas();
    state.store.header.showNumbers = static_cast<std::uint8_t>(own);
    DrawContext c = context();
    DrawPickedNodeNumbers(c);
    // Above right of the node, 3 pixels off it: the row's bars pass below.
    EXPECT_EQ(placedTexts(), (std::vector<Placed>{{own ? "7" : "1", 143, 85},
                                                  {own ? "3" : "2", 63, 85},
                                                  {own ? "12" : "3", 243, 85}}));
    const auto marks = canvas.callsOf(Kind::Rectangle);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ((Box{marks[0].x1, marks[0].y1, marks[0].x2, marks[0].y2}), (Box{139, 99, 142, 102}));
  }
}

// A bottom chord node of a truss with a post and a diagonal up to each
// side: both corners above hold a diagonal, so its number stands below
// right, 3 pixels off the node.
TEST_F(NumberLayers, PickedNodeNumberTakesTheFirstCornerNoBarPasses) {
  model({{100, 200}, {200, 200}, {300, 200}, {150, 150}, {200, 150}, {250, 150}},
        {{1, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}});
  state.pick.PickedItems = {2};
  DrawContext c = context();
  DrawPickedNodeNumbers(c);
  EXPECT_EQ(placedTexts(), (std::vector<Placed>{{"1", 203, 203}}));
}

TEST_F(NumberLayers, PickedBarsAreCentredOnTheirMidpoints) {
  row();
  state.pick.PickedItems = {5, 11};
  DrawContext c = context();
  DrawPickedElementNumbers(c);
  // Bar 5 runs from 100 to 120, bar 11 from 220 to 240; a digit is 6 x 12.
  EXPECT_EQ(placedTexts(), (std::vector<Placed>{{"1", 107, 94}, {"2", 227, 94}}));
}

TEST_F(NumberLayers, NodeNumbersSitAboveTheNodeByThirteenPixelsOrOneTextHeight) {
  model({{50, 100}, {150, 100}, {250, 100}}, {{1, 2}});  // node 3 is no bar's end, so hidden
  for (OutputTarget target : {OutputTarget::Screen, OutputTarget::Bitmap, OutputTarget::Printer}) {
    SCOPED_TRACE(static_cast<int>(target));
    canvas = RecordingCanvas();
    state.output.target = target;
    DrawContext c = context();
    DrawNodeNumbers(c);
    const int above = target == OutputTarget::Printer ? RecordingCanvas::kTextHeight : 13;
    EXPECT_EQ(placedTexts(), (std::vector<Placed>{{"1", 50, 100 - above}, {"2", 150, 100 - above}}));
  }
}

TEST_F(NumberLayers, BarsOfTheShownMaterialAreThick) {
  struct Case {
    const char* name;
    int kind;
    OutputTarget target;
    int width;
  };
  const Case cases[] = {{"frame on screen", 4, OutputTarget::Screen, 2},
                        {"straight beam on screen", 3, OutputTarget::Screen, 4},
                        {"frame on the printer", 4, OutputTarget::Printer, 6},
                        {"straight beam on the printer", 3, OutputTarget::Printer, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model({{50, 100}, {150, 100}, {250, 100}, {350, 100}}, {{1, 2}, {2, 3}, {3, 4}});
    state.store.editableBars()[0].material = 2;
    state.store.editableBars()[1].material = 1;
    state.store.editableBars()[1].secondMaterial = 2;
    state.store.editableBars()[2].material = 1;
    state.store.header.modelKind = static_cast<std::uint8_t>(k.kind);
    state.output.target = k.target;
    state.data.ShownMaterial = 2;
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawBarsOfMaterial(c);
    EXPECT_EQ(canvas.callsOf(Kind::Pen).back().x1, k.width);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ((Box{drawn[1].x1, drawn[1].y1, drawn[1].x2, drawn[1].y2}), (Box{150, 100, 250, 100}));
  }
}

TEST_F(NumberLayers, WorkingBarsOnlyWhileBarsArePicked) {
  row();
  state.pick.WorkingNodes = {2, 40};  // 40 is beyond the bars
  state.pick.PickNodes = true;
  DrawContext c = context();
  DrawWorkingBars(c);
  EXPECT_TRUE(lines().empty());
  state.pick.PickNodes = false;
  state.pick.PickElements = true;
  DrawWorkingBars(c);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].x1, 40);
  EXPECT_EQ(canvas.callsOf(Kind::Pen).back().x1, 3);
}

TEST_F(NumberLayers, CurrentNodeOfAOneAtATimeMoveIsGreen) {
  row();
  state.pick.WorkingNodes = {4, 6, 9};
  state.data.CurrentNodeIndex = 2;
  DrawContext c = context();
  DrawPickedNodeMarks(c);
  const auto marks = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ((Box{marks[3].x1, marks[3].y1, marks[3].x2, marks[3].y2}), (Box{118, 98, 123, 103}));
  const auto brushes = canvas.callsOf(Kind::Brush);
  ASSERT_EQ(brushes.size(), 2u);
  EXPECT_EQ(brushes[0].colour, clRed);
  EXPECT_EQ(brushes[1].colour, clGreen);
}

TEST_F(NumberLayers, CoordinateReadoutsSkipHiddenAndRemovedNodes) {
  model({{50, 100}, {150, 100}, {250, 100}}, {{1, 2}});
  state.pickData.CoordinateReadouts = {2, 3, 9, 2};
  state.display.TylkoWezly = true;
  DrawContext c = context();
  DrawCoordinateReadouts(c);
  const auto marks = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ((Box{marks[0].x1, marks[0].y1, marks[0].x2, marks[0].y2}), (Box{148, 98, 152, 102}));
}

}  // namespace
}  // namespace tarvo::test
