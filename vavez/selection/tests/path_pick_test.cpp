// The segment, polyline and arc tools: the tolerance of the line and the
// circle, the order along the path, and the bars of a picked chain.

#include <cmath>
#include <numbers>

#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

TEST_F(Selection, ASegmentTakesNodesStrictlyWithinTheToleranceOfItsLineAndBox) {
  // Segment 1-2 along X; t = 0.0625 exactly.
  load({{{0, 0, 0},
         {4, 0, 0},
         {2, 0, 0.0625},      // 3: exactly t from the line
         {1, 0, 0.0624},      // 4: just inside
         {4.05, 0, 0},        // 5: beyond the end, inside the box widened by t
         {4.1, 0, 0},         // 6: beyond the widened box
         {3, 0.0625, 0}}});   // 7: exactly t off along Y
  pick(SelectionTool::Segment, true);
  auto ctx = context();
  PickAlongSegment(ctx, {0, 0, 0}, {4, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 4, 2, 5}));

  picked().clear();
  PickAlongSegment(ctx, {2, 0, 0}, {2, 0, 0});
  EXPECT_TRUE(picked().empty()) << "a segment without length collects nothing";
}

TEST_F(Selection, TheToleranceIsTheHeadersSingleWidened) {
  // 0.01 in a float is 0.009999999776: a node 0.01 off is outside.
  load({{{0, 0, 0}, {4, 0, 0}, {1, 0, 0.0099999997}, {2, 0, 0.01}}, {}, 0.01f});
  pick(SelectionTool::Segment, true);
  auto ctx = context();
  PickAlongSegment(ctx, {0, 0, 0}, {4, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 3, 2}));
}

TEST_F(Selection, APolylineListsEachJointOnce) {
  // Nodes 1..9 along X; the even ones lie off the line.
  Model m;
  for (int i = 0; i < 9; ++i) m.nodes.push_back({double(i), 0, i % 2 == 1 ? 1.0 : 0.0});
  load(m);
  pick(SelectionTool::Polyline, true);
  clickNodes({1, 5, 9});
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 3, 5, 7, 9}));
}

TEST_F(Selection, TwoBarsOnTheSameNodesAreBothPicked) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {{1, 2}, {2, 1}, {2, 3}}});
  barsPickable();
  pick(SelectionTool::Segment, false, true);
  auto ctx = context();
  PickAlongSegment(ctx, {0, 0, 0}, {4, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(Selection, AChainGivesItsOuterEnds) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, {{2, 1}, {2, 3}, {4, 3}}});
  barsPickable();
  pick(SelectionTool::Segment, false, true);
  auto ctx = context();
  PickAlongSegment(ctx, {0, 0, 0}, {6, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(state->pickData.SegmentStartNode, 1);
  EXPECT_EQ(state->pickData.SegmentEndNode, 4);

  // One bar, picked from its far end: the end met first starts the chain.
  picked().clear();
  PickAlongSegment(ctx, {4, 0, 0}, {2, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(state->pickData.SegmentStartNode, 3);
  EXPECT_EQ(state->pickData.SegmentEndNode, 2);
}

TEST_F(Selection, AChainSkipsHiddenBarsAndBarsOutsideTheFragmentUnlessRestoring) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, {{1, 2}, {2, 3}, {3, 4}}});
  state->store.hideBar(1);
  ModelStore& s = state->store;
  std::vector<std::uint8_t> barVisible = s.BarVisible();
  barVisible[2] = 0;  // bar 3 outside the shown fragment
  s.setElementFlags({std::vector<std::uint8_t>(4, 1), barVisible, std::vector<std::uint8_t>(4, 1), s.BarPickable()});
  pick(SelectionTool::Segment, false, true);
  auto ctx = context();
  PickAlongSegment(ctx, {0, 0, 0}, {6, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{2}));

  picked().clear();
  state->pending.UnhideElementsPending = true;
  PickAlongSegment(ctx, {0, 0, 0}, {6, 0, 0});
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2}));
}

Vec3 onCircle(double radius, double angle) { return {radius * std::cos(angle), 0, radius * std::sin(angle)}; }

TEST_F(Selection, AnArcTakesNodesAHairBeforeItsStartAndItsEnd) {
  // A quarter circle of radius 2 in the XZ plane from angle 0 to pi/2.
  const double quarter = std::numbers::pi / 2;
  load({{onCircle(2, 0), onCircle(2, quarter / 2), onCircle(2, quarter), onCircle(2, -0.0005),
         onCircle(2, -0.002), onCircle(2, 1.2)}});
  pick(SelectionTool::Arc, true);
  auto ctx = context();
  PickAlongArc(ctx, onCircle(2, 0), onCircle(2, quarter / 2), onCircle(2, quarter));
  ASSERT_EQ(picked().size(), 5u);
  // Nodes 1 and 4 both sort at the start (angles 0 and 0.0005).
  EXPECT_EQ(picked()[0], 1);
  EXPECT_EQ(picked()[1], 4);
  EXPECT_EQ(std::vector<std::int32_t>(picked().begin() + 2, picked().end()), (std::vector<std::int32_t>{2, 6, 3}));

  // An arc almost all round: 1.001 times its angle passes 2 pi - 0.002.
  PickAlongArc(ctx, onCircle(2, 0), onCircle(2, quarter), onCircle(2, -0.001));
  EXPECT_EQ(picked().back(), 5);
}

TEST_F(Selection, AnArcTakesNodesStrictlyWithinTheToleranceOfItsCircle) {
  // A half circle of radius 2 about the origin: centre and axes are exact.
  load({{{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, 2.0625}, onCircle(1.9376, 0.25 * std::numbers::pi), {0, 0.0625, 2}}});
  pick(SelectionTool::Arc, true);
  clickNodes({1, 2, 3});
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 5, 2, 3}));
}

TEST_F(Selection, AnArcThroughThreeCollinearNodesPicksAlongTheChord) {
  load({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 1}}});
  pick(SelectionTool::Arc, true);
  clickNodes({1, 2, 4});
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo::test
