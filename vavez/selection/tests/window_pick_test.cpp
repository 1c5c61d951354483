// The window tool on a projected model: the click box, what a miss leaves,
// the order of nodes and bars, the grid node and the nearest node.

#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

// An L of two bars in the XZ plane: 1 (0,0,0) - 2 (4,0,0) - 3 (4,0,3).
const Model kFrame{{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {{1, 2}, {2, 3}}};

TEST_F(Selection, AClickFindsANodeWithinTheClickToleranceOnly) {
  load(kFrame);
  pick(SelectionTool::Window, true);
  state->pickData.ClickTolerance = 3;
  struct Case {
    int dx, dy;
    std::int32_t found;
  };
  for (Case c : {Case{2, 2, 2}, Case{-2, -2, 2}, Case{2, -2, 2}, Case{3, 0, 0}, Case{0, -3, 0}, Case{3, 3, 0}}) {
    const ScreenPoint n = screenOf(2);
    click({n.x + c.dx, n.y + c.dy});
    auto ctx = context();
    EXPECT_EQ(PickInWindow(ctx, 1), c.found) << c.dx << ", " << c.dy;
  }
}

TEST_F(Selection, AWindowThatFindsNothingKeepsThePicksAndOneThatFindsReplacesThem) {
  load(kFrame);
  pick(SelectionTool::Window, true);
  picked() = {3};
  state->view.PickRect = {0, 0, 5, 5};
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{3}));

  // Dragged right to left over the whole picture.
  state->view.PickRect = {799, 599, 1, 1};
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(state->pickData.LastPickedPoint, (Vec3{0, 0, 0}));
}

TEST_F(Selection, NodesComeBeforeBarsAndBarsMustBePickableAndOnScreen) {
  load(kFrame);
  pick(SelectionTool::Window, true, true);
  state->view.PickRect = {1, 1, 799, 599};
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3})) << "no bar is pickable yet";

  barsPickable();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3, 1, 2}));

  // Bar 2 hidden: neither drawn nor on screen, so not picked; while hidden
  // bars are restored it is what is picked.
  state->store.hideBar(2);
  pick(SelectionTool::Window, false, true);
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1}));
  state->pending.UnhideElementsPending = true;
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2}));

  // Bar 1 pickable but outside the shown fragment: not on screen.
  state->pending.UnhideElementsPending = false;
  ModelStore& s = state->store;
  s.setElementFlags({s.NodeVisible(), {0, 0}, s.NodePickable(), {1, 0}});
  picked().clear();
  ApplySelectionTool(ctx);
  EXPECT_TRUE(picked().empty());
}

TEST_F(Selection, WithTheGridAClickOnANodePicksItAndOneOnEmptySpaceAsksForTheGridNode) {
  // Extents start at (2, 0, 1): the grid's dots are measured from there.
  load({{{2, 0, 1}, {8, 0, 1}, {8, 0, 5}}, {{1, 2}, {2, 3}}});
  pick(SelectionTool::Window, true);
  window.grid = true;
  state->store.header.gridStepH = 1;
  state->store.header.gridStepV = 0.5f;
  state->view.WorkPlaneLevel = 0.25;
  std::vector<Vec3> asked;
  state->geometryServices.SplitBarAtNode = [&](const Vec3& p) {
    asked.push_back(p);
    return 7;
  };
  auto ctx = context();
  click(screenOf(3));
  EXPECT_EQ(PickInWindow(ctx, 1), 3);
  EXPECT_TRUE(asked.empty());

  // The dot of model point (5, ., 3.5), clicked one pixel off.
  const ScreenPoint dot = screenOf(Vec3{5, 0, 3.5});
  click({dot.x + 1, dot.y - 1});
  picked() = {1};
  EXPECT_EQ(PickInWindow(ctx, 0), 7);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NEAR(asked[0].x, 5, 1e-9);
  EXPECT_DOUBLE_EQ(asked[0].y, 0.25);
  EXPECT_NEAR(asked[0].z, 3.5, 1e-9);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1}));

  // A step of zero makes no node.
  state->store.header.gridStepV = 0;
  EXPECT_EQ(PickInWindow(ctx, 0), 0);
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Selection, ADimensionMissGivesTheNearestShownNodeTheLowerOnATie) {
  // Nodes 2 and 3 lie symmetric about the middle of 1-4.
  load({{{0, 0, 0}, {2, 0, 1}, {2, 0, -1}, {4, 0, 0}}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}});
  pick(SelectionTool::Window, true);
  state->flags.DimensionPending = true;
  const ScreenPoint a = screenOf(2), b = screenOf(3);
  ASSERT_EQ(a.x, b.x);
  ASSERT_EQ((a.y + b.y) % 2, 0);
  click({a.x, (a.y + b.y) / 2});
  auto ctx = context();
  EXPECT_EQ(PickInWindow(ctx, 1), 2);
  click({screenOf(4).x - 30, screenOf(4).y});
  EXPECT_EQ(PickInWindow(ctx, 1), 4);
  state->flags.DimensionPending = false;
  EXPECT_EQ(PickInWindow(ctx, 1), 0);
}

TEST_F(Selection, AReadoutCollectsPicksOverStepsWithoutRepeats) {
  load(kFrame);
  pick(SelectionTool::Window, false, true);
  barsPickable();
  state->pending.ReadoutMode = true;
  state->flags.SchemeNumberReadoutPending = true;
  state->scheme.BarSchemeNumbers = {{11, 1}, {12, 2}};
  auto ctx = context();
  click(state->view.BarMidPoints[0]);
  (void)PickInWindow(ctx, 0);
  state->view.PickRect = {1, 1, 799, 599};
  (void)PickInWindow(ctx, 0);
  const auto& marks = state->pickData.ReadoutMarks;
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].item, 1);
  EXPECT_EQ(marks[0].schemeNumber, 11);
  EXPECT_EQ(marks[1].item, 2);
  EXPECT_EQ(marks[1].schemeNumber, 12);
  EXPECT_TRUE(picked().empty());
  EXPECT_EQ(state->pickData.ReadoutStepCount, 2);

  // A new read-out whose first step finds nothing clears the old marks.
  state->pickData.ReadoutStepCount = 0;
  click({2, 2});
  (void)PickInWindow(ctx, 0);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(window.redraws, 1);
}

TEST_F(Selection, ASegmentReadoutWithoutPicksCollectsBetweenItsNodes) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {{1, 2}, {2, 3}}});
  pick(SelectionTool::Segment, true);
  state->pending.ReadoutMode = true;
  state->pickData.SegmentStartNode = 1;
  state->pickData.SegmentEndNode = 3;
  click({2, 2});
  auto ctx = context();
  (void)PickInWindow(ctx, 0);
  std::vector<std::int32_t> items;
  for (const ReadoutMark& m : state->pickData.ReadoutMarks) items.push_back(m.item);
  EXPECT_EQ(items, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(state->pickData.SegmentStartNode, 0);
  EXPECT_EQ(state->pickData.SegmentEndNode, 0);
}

}  // namespace
}  // namespace tarvo::test
