// The pick tools of the results picture on small hand-made frames, checked
// against the geometry of each case worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geometry/mat3.h"
#include "common/geometry/view_bar_axes.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/state/pick_protocol.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using Items = std::vector<std::int32_t>;

// Nodes and bars set straight into the state: every node and bar shown and
// pickable, the screen an XY view of 100 pixels per metre with the origin
// at (100, 400).
class PickTools : public ::testing::Test {
 protected:
  // Replaces the whole model. Bars name their nodes from one. The bar centres have to be computed
  // before the screen midpoints, which are projected from them.
  void model(std::vector<Vec3> nodes, std::vector<std::pair<int, int>> bars = {}, ModelKind kind = ModelKind::SpaceFrame) {
    ResultsModel& m = state.model;
    m.CalcNodes = std::move(nodes);
    m.CalcBars.clear();
    for (auto [a, b] : bars) {
      TBarRec r;
      r.firstNode = a;
      r.secondNode = b;
      m.CalcBars.push_back(r);
    }
    m.NodeVisible.assign(m.CalcNodes.size(), 1);
    m.NodePickable.assign(m.CalcNodes.size(), 1);
    m.BarVisible.assign(m.CalcBars.size(), 1);
    m.BarPickable.assign(m.CalcBars.size(), 1);
    ComputeBarCentres(m);
    state.JobHeader.setKind(kind);
    auto& screen = state.picture.view.NodeScreenPoints;
    screen.clear();
    for (const Vec3& p : m.CalcNodes) screen.push_back(toScreen(p));
    state.picture.view.BarMidPoints.clear();
    for (const Vec3& c : m.BarCentres) state.picture.view.BarMidPoints.push_back(toScreen(c));
  }
  static ScreenPoint toScreen(const Vec3& p) {
    // Screen y grows downwards, so model y is subtracted: (1, 2) becomes (200, 200). The z
    // coordinate has no effect on the screen position.
    return {static_cast<int>(std::lround(100 + 100 * p.x)), static_cast<int>(std::lround(400 - 100 * p.y))};
  }
  // Sets the fields directly instead of calling SetSelectionMode, which also changes which nodes
  // are pickable; flags a test has set by hand therefore survive.
  void tool(SelectionTool t, PickTarget target = PickTarget::Nodes) {
    state.later.selectionTool = static_cast<int>(t);
    state.pick.PickNodes = target == PickTarget::Nodes;
    state.pick.PickElements = target == PickTarget::Bars;
    state.pick.PickedItems.clear();
    state.picture.view.PickPoints.clear();
  }
  // Adds a point that hit a node, with its number, screen position and model position all
  // matching.
  void point(std::int32_t node) {
    PickPoint p;
    p.number = node;
    p.screen = state.picture.view.NodeScreenPoints[static_cast<std::size_t>(node) - 1];
    p.model = state.model.CalcNodes[static_cast<std::size_t>(node) - 1];
    state.picture.view.PickPoints.push_back(p);
  }
  // A free corner carries number 0 and a screen position, and no node.
  void corner(int x, int y) { state.picture.view.PickPoints.push_back(PickPoint{0, {x, y}, {}}); }
  Items apply() {
    ApplySelectionTool(state, ui);
    return state.pick.PickedItems;
  }

  ResultsState state;
  ScriptedUserInterface ui;
};

TEST_F(PickTools, SegmentTakesNodesStrictlyWithinTheToleranceOrderedFromTheFirstNode) {
  // Nodes 5 and 6 are listed against their order along the line, at x = 8 and x = 2, so a result
  // sorted by number would fail.
  model({{0, 0, 0}, {10, 0, 0}, {5, 0.009, 0}, {5, 0.01, 0}, {8, 0, 0}, {2, 0, 0}, {10.02, 0, 0}});
  state.pickTolerance = 0.01;
  tool(SelectionTool::Segment);
  point(1);
  point(2);
  // Distances from (0,0,0): 0, 2, 5.000008, 8, 10; (5, 0.01) lies at the
  // tolerance, (10.02, 0) beyond the widened box.
  EXPECT_EQ(apply(), (Items{1, 6, 3, 5, 2}));
  // From the other end the order turns round; one point alone picks nothing.
  tool(SelectionTool::Segment);
  point(2);
  point(1);
  EXPECT_EQ(apply(), (Items{2, 5, 3, 6, 1}));
  tool(SelectionTool::Segment);
  point(1);
  EXPECT_TRUE(apply().empty());
}

TEST_F(PickTools, PolylineListsTheSharedCornerOnce) {
  model({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {2, 0, 0}, {4, 1, 0}});
  state.pickTolerance = 0.01;
  tool(SelectionTool::Polyline);
  point(1);
  point(2);
  point(3);
  // The first leg gives 1, 4, 2 and the second 2, 5, 3; node 2 ends one and begins the other but
  // is listed once.
  EXPECT_EQ(apply(), (Items{1, 4, 2, 5, 3}));
}

TEST_F(PickTools, ArcTakesTheHalfCircleByAngleWithItsAllowances) {
  const double pi = std::numbers::pi;
  // Points of the circle of radius 5 about the origin at angle a from
  // (-5, 0, 0), turning towards (0, 5, 0).
  auto on = [](double a) { return Vec3{-5 * std::cos(a), 5 * std::sin(a), 0}; };
  // The allowance past the end is 0.1 % of the half circle, about 0.0031 rad. Node 7 overshoots by
  // about 0.0028 rad and is taken, node 8 by about 0.0035 rad and is not.
  model({{-5, 0, 0}, {0, 5, 0}, {5, 0, 0}, {0, 0, 0}, on(pi / 4), on(-0.0005), on(pi * 1.0009), on(pi * 1.0011),
         on(-0.002), {0, -5, 0}, {0, 5, 0.02}});
  state.pickTolerance = 0.01;
  tool(SelectionTool::Arc);
  point(1);
  point(2);
  point(3);
  // Not the centre (4), not past 0.1 % beyond the end (8), not 0.002 rad
  // before the start (9), not the far half (10), not off the plane (11).
  EXPECT_EQ(apply(), (Items{1, 6, 5, 2, 3, 7}));
}

TEST_F(PickTools, CollinearArcPointsPickAlongTheSecondToThirdSegment) {
  model({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  state.pickTolerance = 0.01;
  tool(SelectionTool::Arc);
  point(1);
  point(2);
  point(3);
  // Three points on a line define no circle, so the pick falls back to the stretch from the second
  // point to the third. Nodes 1 and 4 lie before it and are left out, and no message is shown.
  EXPECT_EQ(apply(), (Items{2, 5, 3}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PickTools, ThreeCollinearPlaneNodesAreSaidAndKeepThePick) {
  model({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 1, 0}});
  state.pickTolerance = 0.01;
  tool(SelectionTool::Plane);
  // Has to follow the call to tool, which empties the picked items; this earlier pick is what the
  // failed plane must not disturb.
  state.pick.PickedItems = {4};
  point(1);
  point(2);
  point(3);
  ApplySelectionTool(state, ui);
  EXPECT_EQ(state.pick.PickedItems, (Items{4}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Trzy węzły w jednej linii");
}

TEST_F(PickTools, AnInclinedPlaneTakesANodeAtExactlyTheTolerancePickableOrNot) {
  // The plane through (0,0,0), (0,1,0) and (4,0,3); its normal (3,0,-4)/5.
  model({{0, 0, 0}, {0, 1, 0}, {4, 0, 3}, {0.3, 0.5, -0.4}, {0.3, 0.5, -0.41}, {2, 7, 1.5}});
  Mat3 axes;
  ASSERT_TRUE(BuildAxesFromPoints({0, 0, 0}, {0, 1, 0}, {4, 0, 3}, axes));
  // Taken from the same axes routine and not typed in as 0.5, so that rounding cannot push node 4
  // off the exact limit. By hand its distance is (0.9 + 1.6) / 5 = 0.5, while node 5 gives (0.9 +
  // 1.64) / 5 = 0.508.
  state.pickTolerance = std::abs(dot(axes.column(2), Vec3{0.3, 0.5, -0.4}));  // 0.5 m by hand
  EXPECT_NEAR(state.pickTolerance, 0.5, 1e-12);
  // Nodes 4 and 6 are marked as not pickable and are still expected: the plane tool goes by
  // distance alone.
  state.model.NodePickable = {1, 1, 1, 0, 1, 0};
  tool(SelectionTool::Plane);
  point(1);
  point(2);
  point(3);
  EXPECT_EQ(apply(), (Items{1, 2, 3, 4, 6}));
}

TEST_F(PickTools, PolygonTakesTheLButNotItsNotchAndTwoCornersPickNothing) {
  // Screen nodes: (150,150) and (250,350) inside the L, (250,150) in its notch.
  model({{0.5, 2.5, 0}, {1.5, 2.5, 0}, {1.5, 0.5, 0}, {-1, 2.5, 0}});
  tool(SelectionTool::Polygon);
  for (ScreenPoint c : {ScreenPoint{100, 100}, {200, 100}, {200, 300}, {300, 300}, {300, 400}, {100, 400}})
    corner(c.x, c.y);
  // Node 4 projects to (0, 150), left of the whole outline, and node 2 is inside the bounding box
  // but in the notch, so a box test would wrongly take it.
  EXPECT_EQ(apply(), (Items{1, 3}));
  tool(SelectionTool::Polygon);
  corner(100, 100);
  corner(300, 400);
  EXPECT_TRUE(apply().empty());
}

TEST_F(PickTools, AWindowDraggedLeftPicksNothingAndAClickWidensByTheClickTolerance) {
  model({{1, 2, 0}});  // screen (200, 200)
  state.settings.ClickTolerance = 3;
  struct Case {
    const char* name;
    ScreenRect rect;
    bool picked;
  };
  // A click is widened by 3 pixels on each side and its edge does not count: from (203, 200) the
  // box starts at x = 200, exactly on the node, and misses it. A real drag is not widened, so
  // ending at x = 198 misses too.
  const Case cases[] = {
      {"dragged right and down over it", {150, 150, 250, 250}, true},
      {"dragged left over it", {250, 150, 150, 250}, false},
      {"dragged up over it", {150, 250, 250, 150}, false},
      {"click 2 pixels off on both axes", {202, 198, 202, 198}, true},
      {"click 3 pixels off", {203, 200, 203, 200}, false},
      {"drag ending 2 pixels short", {150, 150, 198, 250}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool(SelectionTool::Window);
    state.picture.view.PickRect = c.rect;
    EXPECT_EQ(apply(), c.picked ? Items{1} : Items{});
  }
}

TEST_F(PickTools, BarPathAlongAChainSetsItsEndsFromEitherEnd) {
  // Bar 2 runs backwards, from node 3 to node 2.
  model({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{1, 2}, {3, 2}, {3, 4}});
  state.pickTolerance = 0.01;
  struct Case {
    int from, to;
    Items bars;
    std::int32_t start, end;
  };
  // The start and end are the clicked nodes in the order of clicking, whatever way the bars
  // between them run.
  for (const Case& c : {Case{1, 4, {1, 2, 3}, 1, 4}, Case{4, 1, {3, 2, 1}, 4, 1}, Case{2, 3, {2}, 2, 3}}) {
    SCOPED_TRACE(c.from);
    tool(SelectionTool::Segment, PickTarget::Bars);
    point(c.from);
    point(c.to);
    EXPECT_EQ(apply(), c.bars);
    EXPECT_EQ(state.later.PathStartNode, c.start);
    EXPECT_EQ(state.later.PathEndNode, c.end);
  }
  // The arrow's chain of the path: nodes with each bar's intermediate points
  // in the direction of travel.
  state.model.IntermediatePointCounts = {1, 2, 0};
  // The three intermediate points follow the four nodes as numbers 5 to 7, grouped by bar: 5 on
  // bar 1, then 6 and 7 on bar 2 in that bar's own direction, from node 3 to node 2.
  state.model.IntermediatePointTotal = 3;
  state.model.CalcNodes.insert(state.model.CalcNodes.end(), {{0.5, 0, 0}, {1.66, 0, 0}, {1.33, 0, 0}});
  state.pick.PickedItems = {3, 2, 1};
  state.later.PathStartNode = 4;
  ExpandPathPoints(state);
  // Bar 3 gives 4, 3. Bar 2 is travelled in its own direction, so its points stay as 6, 7 before
  // node 2. Bar 1 is travelled backwards and gives 5, 1.
  EXPECT_EQ(state.pick.PickedItems, (Items{4, 3, 6, 7, 2, 5, 1}));
}

TEST_F(PickTools, PathToolsMakeOnlyBarEndsPickableBelowKindSeven) {
  // The only bar joins nodes 1 and 2, so the arc tool makes nodes 3 and 4 unpickable until the
  // plane tool restores them.
  model({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{1, 2}}, ModelKind::PlaneFrame);
  SetSelectionMode(state, static_cast<int>(SelectionTool::Arc));
  EXPECT_EQ(state.model.NodePickable, (std::vector<std::uint8_t>{1, 1, 0, 0}));
  state.picture.view.PickPoints.assign(2, PickPoint{});
  SetSelectionMode(state, static_cast<int>(SelectionTool::Plane));
  EXPECT_EQ(state.model.NodePickable, (std::vector<std::uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(state.picture.view.PickPoints.size(), 2u);  // kept by the path tools
  SetSelectionMode(state, static_cast<int>(SelectionTool::Window));
  EXPECT_TRUE(state.picture.view.PickPoints.empty());
  EXPECT_EQ(selectionPrompterTopic(6), "Wybór/Płaszczyzna");
}

TEST_F(PickTools, FindBarAtClickGivesTheFractionAndHoldsTheNodeDistanceOnTheBar) {
  // A 1.5 m bar, screen (100,400) to (250,400), and a slanted one above.
  model({{0, 0, 0}, {1.5, 0, 0}, {0, 1, 0}, {1, 2, 0}}, {{1, 2}, {3, 4}});
  state.settings.ClickTolerance = 3;
  struct Case {
    const char* name;
    ScreenPoint click;
    bool valueAtNode;
    double s;
    std::int32_t bar;
    double position;
  };
  // With a value at a node, the distance s is measured from the end nearer the click and held
  // within the bar. Near the second end, s = 0.5 on 1.5 m gives 1 - 0.5 / 1.5 = 1 / 1.5. On the
  // slanted bar, 5 pixels of vertical offset are about 3.5 from the line, inside the limit of 6,
  // and 10 pixels are about 7.1, outside it.
  const Case cases[] = {
      {"a third along", {150, 401}, false, 0, 1, 50.0 / 150},
      {"on the first end: not this bar", {100, 400}, false, 0, 0, 0},
      {"s = 0 near the first end", {110, 400}, true, 0, 1, 0},
      {"s = 0 near the second end", {240, 400}, true, 0, 1, 1},
      {"s = 0.5 near the second end", {240, 400}, true, 0.5, 1, 1.0 / 1.5},
      {"s = 2 beyond the bar: its far end", {110, 400}, true, 2, 1, 1},
      {"s < 0: the clicked end", {240, 400}, true, -1, 1, 1},
      // The point of the line under the cursor: (50, -55) projected on (1, -1).
      {"slanted bar within twice the tolerance", {150, 245}, false, 0, 2, 0.525},
      {"slanted bar too far off its line", {150, 240}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.picture.view.PickRect = {c.click.x, c.click.y, c.click.x, c.click.y};
    TReadoutOptionsRec options;
    options.valueAtNode = c.valueAtNode;
    options.distanceFromNode = c.s;
    const BarAtClick hit = FindBarAtClick(state, options);
    // Bar 0 means that no bar was hit, and the position is then 0 as well.
    EXPECT_EQ(hit.bar, c.bar);
    EXPECT_NEAR(hit.position, c.position, 1e-12);
  }
  state.picture.view.PickRect = {190, 210, 190, 210};
  // Node 4 is at (200, 200), about 14 pixels from the click and far beyond the click tolerance of
  // 3, so the nearest node is found without that limit.
  EXPECT_EQ(NearestShownNode(state), 4);
}

}  // namespace
}  // namespace tarvo::test
