// The polygon, the plane and the polygon's point on a CAD underlay.

#include "jobfiles/bound_files.h"
#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

void addScreenPoint(EditorState& s, ScreenPoint p) { s.view.PickPoints.push_back({0, p, {}}); }

TEST_F(Selection, APolygonLeavesOutANodeOnItsEdgeAndKeepsItsClosingPoint) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {{1, 2}, {2, 3}}});
  pick(SelectionTool::Polygon, true, true);
  barsPickable();
  picked() = {9};
  // A slanted edge runs through node 1; the right edge lies beyond node 3.
  const ScreenPoint a = screenOf(1), c = screenOf(3);
  for (ScreenPoint p : {ScreenPoint{a.x - 20, a.y + 20}, ScreenPoint{a.x + 20, a.y - 20},
                        ScreenPoint{c.x + 10, a.y - 20}, ScreenPoint{c.x + 10, a.y + 20}})
    addScreenPoint(*state, p);
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{9, 2, 3, 1, 2}));
  ASSERT_EQ(state->view.PickPoints.size(), 5u);
  EXPECT_EQ(state->view.PickPoints.back().screen, (ScreenPoint{a.x - 20, a.y + 20}));
}

TEST_F(Selection, APolygonOfOneOrTwoPointsPicksNothing) {
  load({{{0, 0, 0}, {2, 0, 0}}, {{1, 2}}});
  pick(SelectionTool::Polygon, true);
  auto ctx = context();
  for (std::size_t count : {1u, 2u}) {
    state->view.PickPoints.clear();
    addScreenPoint(*state, {0, 0});
    if (count == 2) addScreenPoint(*state, {799, 599});
    ApplySelectionTool(ctx);
    EXPECT_TRUE(picked().empty()) << count;
  }
}

TEST_F(Selection, APlaneTakesWhatLiesWithinTheToleranceBoundIncluded) {
  // The plane Z = 0 through nodes 1, 2, 3; t = 0.0625.
  load({{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 2, 0.0625}, {2, 2, -0.0626}, {1, 1, 2}},
        {{1, 2}, {2, 3}, {1, 6}, {3, 1}}});
  pick(SelectionTool::Plane, true);
  ModelStore& s = state->store;
  const std::vector<std::uint8_t> none(s.NodeTable().size(), 0), all(s.NodeTable().size(), 1);
  s.setElementFlags({all, s.BarVisible(), none, s.BarPickable()});
  clickNodes({1, 2, 3});
  picked() = {9};
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 3, 4})) << "pickable or not";

  s.hideBar(4);
  pick(SelectionTool::Plane, false, true);
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2})) << "bar 3 leaves the plane, bar 4 is hidden";
  state->pending.UnhideElementsPending = true;
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{1, 2, 4}));
}

TEST_F(Selection, APlaneThroughThreeCollinearNodesIsRefused) {
  load({{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {{1, 2}, {2, 3}}});
  pick(SelectionTool::Plane, true);
  clickNodes({1, 2, 3});
  picked() = {2};
  auto ctx = context();
  ApplySelectionTool(ctx);
  EXPECT_EQ(picked(), (std::vector<std::int32_t>{2}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Trzy węzły w jednej linii");
}

// An underlay of two segments shown at 100 pixels a metre in the view onto
// XY: metre (a, b) stands at pixel (100 a, 1000 - 100 b).
class Underlay : public Selection {
 protected:
  void SetUp() override {
    load({{{0, 0, 0}}});
    TJobHeaderRec& h = state->store.header;
    h.viewProjection = 3;
    h.underlayPickRadius = 0.05f;
    h.underlayZ = 2.5f;
    h.underlayPlane = 0;
    ViewState& v = state->view;
    v.FitScale = 100;
    v.ZoomFactor = 1;
    v.OffsetX = 0;
    v.OffsetY = 1000;
    const std::vector<TCadSegmentRec> cad{{1, 1, 3, 1}, {3, 1, 3, 3}};
    ASSERT_TRUE(state->store.job.typed(files::kCAD).writeFresh(cad));
    v.CadScreenLines = {{{100, 900}, {300, 900}}, {{300, 900}, {300, 700}}};
    pick(SelectionTool::Polygon, false);
  }
};

TEST_F(Underlay, APointNearAnEndSnapsToItAndOneFartherIsTakenAsClicked) {
  auto ctx = context();
  EXPECT_EQ(PickCadUnderlayPoint(ctx, 104, 900), 1);
  EXPECT_EQ(PickCadUnderlayPoint(ctx, 110, 903), 1);
  const auto& points = state->view.PickPoints;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].number, 0);
  EXPECT_EQ(points[0].screen, (ScreenPoint{100, 900}));
  EXPECT_EQ(points[0].model, (Vec3{1, 1, 2.5}));
  EXPECT_EQ(points[1].screen, (ScreenPoint{110, 903}));
  EXPECT_NEAR(points[1].model.x, 1.1, 1e-12);
  EXPECT_NEAR(points[1].model.y, 0.97, 1e-12);
  EXPECT_EQ(points[1].model.z, 2.5);
  EXPECT_EQ(state->store.header.underlayPlane, 3);
}

TEST_F(Underlay, OfEquallyNearEndsTheFirstMetWins) {
  auto ctx = context();
  // (300, 900) is the second end of segment 1 and the first of segment 2.
  EXPECT_EQ(PickCadUnderlayPoint(ctx, 302, 901), -1);
  EXPECT_EQ(PickCadUnderlayPoint(ctx, 5000, 5000), 0) << "nothing within the search radius";
}

}  // namespace
}  // namespace tarvo::test
