// Dimension lines: orientation from the picked nodes, the place kept in
// metres, the measured coordinate, and deletion by framing the value.

#include "vavez/selection/dimensions.h"

#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

struct DimensionWindow : RecordingSelectionWindow {
  void openDimensionPopup(ScreenPoint) override { ++popups; }
  int popups = 0;
};

class Dimensions : public Selection {
 protected:
  SelectionContext dimensionContext() { return {*state, dims, ui}; }
  // Picks two nodes and fixes the dimension with the cursor `dx`, `dy`
  // pixels from the first node.
  void place(std::int32_t a, std::int32_t b, int dx, int dy) {
    auto c = dimensionContext();
    state->view.PickPoints.clear();
    clickNodes({a, b});
    PlaceDimension(c);
    if (!state->pickData.DimensionPlacing) return;
    const ScreenPoint p = screenOf(a);
    state->pickData.CursorPoint = {p.x + dx, p.y + dy};
    PickDimensionNodes(c);
    state->pickData.DimensionPlacing = false;
  }
  const DimensionRecord& last() const { return state->pickData.DimensionList.back(); }
  DimensionWindow dims;
};

// The XZ view: X to the right, Z up.
const Model kFrame{{{0, 0, 0}, {0, 0, 2}, {3, 0, 0}, {3, 0, 2}}, {{1, 2}, {2, 4}, {4, 3}}};

TEST_F(Dimensions, OrientationFollowsTheScreenPositionsOfTheNodes) {
  load(kFrame);
  auto c = dimensionContext();
  StartDimension(c);
  EXPECT_TRUE(state->flags.DimensionPending);
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);

  place(1, 2, 30, 0);  // one above the other
  EXPECT_TRUE(last().vertical);
  EXPECT_DOUBLE_EQ(last().value, 2.0);
  EXPECT_EQ(last().projection, 2);
  place(1, 3, 0, 30);  // at one height
  EXPECT_FALSE(last().vertical);
  EXPECT_TRUE(last().horizontal);
  EXPECT_DOUBLE_EQ(last().value, 3.0);
  EXPECT_EQ(dims.popups, 0);

  place(1, 4, 30, 30);  // neither: the popup decides, nothing is placed yet
  EXPECT_EQ(dims.popups, 1);
  EXPECT_FALSE(state->pickData.DimensionPlacing);
  EXPECT_EQ(state->pickData.DimensionList.size(), 3u);
  EXPECT_EQ(last().value, 0.0);
  EXPECT_TRUE(state->display.PokazWym);
}

TEST_F(Dimensions, VerticalDimensionInXzMeasuresOnlyZ) {
  load(kFrame);
  auto c = dimensionContext();
  StartDimension(c);
  place(1, 4, 30, 30);
  state->pickData.DimensionList.back().vertical = true;  // "Pionowo"
  StartDimensionPlacing(c);
  state->pickData.CursorPoint = {screenOf(1).x + 30, screenOf(1).y};
  PickDimensionNodes(c);
  EXPECT_DOUBLE_EQ(last().value, 2.0);  // not 3, not the length sqrt(13)
}

TEST_F(Dimensions, OffsetIsKeptInMetresAcrossZoom) {
  load(kFrame);
  const double fit = state->view.FitScale;
  state->view.ZoomFactor = 2;
  auto c = dimensionContext();
  StartDimension(c);
  place(1, 2, 40, 0);
  EXPECT_DOUBLE_EQ(last().offset, 40 / (2 * fit));
  // At zoom 1 the line stands 20 pixels from the nodes.
  EXPECT_NEAR(last().offset * fit * 1, 20.0, 1e-9);
}

TEST_F(Dimensions, DeletionFramesTheMiddleAndDropsDeadRecords) {
  load(kFrame);
  auto c = dimensionContext();
  StartDimension(c);
  place(1, 2, 30, 0);  // vertical; middle at (x1 + 30, (y1 + y2) / 2)
  place(1, 3, 0, 40);  // horizontal; middle at ((x1 + x3) / 2, y1 + 40)
  const ScreenPoint p1 = screenOf(1), p2 = screenOf(2), p3 = screenOf(3);
  const ScreenPoint verticalMiddle{p1.x + 30, (p1.y + p2.y) / 2};
  const ScreenPoint horizontalMiddle{(p1.x + p3.x) / 2, p1.y + 40};
  DimensionRecord unplaced{0, 1, 4, false, 0, 0};
  DimensionRecord lostNode{2, 1, 9, true, 0.5, 2};
  state->pickData.DimensionList.push_back(unplaced);
  state->pickData.DimensionList.push_back(lostNode);
  StartRemoveDimension(c);
  EXPECT_TRUE(state->flags.RemoveDimensionPending);

  // Dragged from right to left: nothing is framed, but the dead records go.
  state->view.PickRect = {verticalMiddle.x + 5, verticalMiddle.y - 5, verticalMiddle.x - 5, verticalMiddle.y + 5};
  RemoveDimension(c);
  ASSERT_EQ(state->pickData.DimensionList.size(), 2u);

  // The middle on the window's border is inside.
  state->view.PickRect = {verticalMiddle.x, verticalMiddle.y - 5, verticalMiddle.x + 5, verticalMiddle.y};
  RemoveDimension(c);
  ASSERT_EQ(state->pickData.DimensionList.size(), 1u);
  EXPECT_FALSE(last().vertical);

  state->view.PickRect = {horizontalMiddle.x - 1, horizontalMiddle.y - 1, horizontalMiddle.x + 1,
                          horizontalMiddle.y + 1};
  RemoveDimension(c);
  EXPECT_TRUE(state->pickData.DimensionList.empty());
}

}  // namespace
}  // namespace tarvo::test
