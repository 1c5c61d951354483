// Moving-load tracks and the forces of moving sets and from a file.

#include "vavez/window/drawing/moving_loads.h"

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Segment = std::array<int, 4>;

// Model (X, Y) shows at screen (X, 300 − Y), one pixel per metre.
class MovingLoads : public DrawingTest {
 protected:
  MovingLoads() {
    model({{0, 0}, {10, 0}}, {{1, 2}});
    storeViewMatrix(state.store.header, Mat3::identity());
    state.view.OffsetY = 300;
    state.view.extents.xmin = state.view.extents.ymin = state.view.extents.zmin = 0;
    state.view.projection.umin = state.view.projection.vmin = 0;
    state.data.CurrentScheme = 1;
  }
  std::vector<Segment> segments() const {
    std::vector<Segment> out;
    for (const auto& l : lines()) out.push_back({l.x1, l.y1, l.x2, l.y2});
    return out;
  }
  static TMovingForceRec force(std::int32_t scheme, std::array<double, 3> f, std::array<double, 3> p) {
    TMovingForceRec r;
    r.scheme = scheme, r.force = f, r.point = p;
    return r;
  }
};

TEST_F(MovingLoads, ArcOfThreePointsOnALineIsLeftOutAndAHalfCircleTakes36Chords) {
  TMovingLoadRec set;
  set.trackCount = 4;
  set.straightTracks = {1, 0, 0, 1};
  set.trackPoints[0] = {{{0, 50, 0}, {100, 50, 0}, {}}};
  set.trackPoints[1] = {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}};
  set.trackPoints[2] = {{{100, 100, 0}, {200, 200, 0}, {300, 100, 0}}};
  set.trackPoints[3] = {{{300, 100, 0}, {300, 0, 0}, {}}};
  ASSERT_TRUE(state.store.job.typed(files::kDRU).writeFresh(std::vector{set}).isOk());
  draw(DrawTracks);
  const auto s = segments();
  ASSERT_EQ(s.size(), 38u);
  EXPECT_EQ(s.front(), (Segment{0, 250, 100, 250}));
  // Centre (200, 100), radius 100, half a turn through the top.
  EXPECT_EQ((std::array{s[1][0], s[1][1]}), (std::array{100, 200}));
  EXPECT_EQ((std::array{s[18][2], s[18][3]}), (std::array{200, 100}));
  EXPECT_EQ((std::array{s[36][2], s[36][3]}), (std::array{300, 200}));
  EXPECT_EQ(s.back(), (Segment{300, 200, 300, 300}));
}

TEST_F(MovingLoads, QuarterArcRunsThroughItsMiddlePoint) {
  // Stored as start, a point of the arc, end: the 90° arc about (150, 150),
  // not the 270° one that passes the end on its way to the middle point.
  TMovingLoadRec set;
  set.trackCount = 1;
  set.trackPoints[0] = {{{250, 150, 0}, {150 + 70.710678, 150 + 70.710678, 0}, {150, 250, 0}}};
  ASSERT_TRUE(state.store.job.typed(files::kDRU).writeFresh(std::vector{set}).isOk());
  draw(DrawTracks);
  const auto s = segments();
  ASSERT_EQ(s.size(), 36u);
  EXPECT_EQ((std::array{s.front()[0], s.front()[1]}), (std::array{250, 150}));
  EXPECT_EQ((std::array{s.back()[2], s.back()[3]}), (std::array{150, 50}));
  for (const Segment& line : s) {
    SCOPED_TRACE(::testing::PrintToString(line));
    EXPECT_GE(line[0], 149);  // right of the centre
    EXPECT_LE(line[1], 151);  // above it on the screen
  }
}

TEST_F(MovingLoads, ForcesOnTheAreaEdgeAreSkippedAndListedForcesAreNumbered) {
  state.scheme.SchemeMovingForces = {force(1, {0, -10, 0}, {0, 150, 0}),      // on the left edge
                                     force(1, {0, -10, 0}, {100, 100, 0}),
                                     force(1, {0, 0, -10}, {200, 300, 0})};   // on the top edge
  state.flags.MovingForceListPending = true;
  state.pick.PickedItems = {3, 1, 2};
  draw(DrawMovingForces);
  EXPECT_EQ(texts(), (std::vector<std::string>{" 3 "}));
  ASSERT_FALSE(canvas.callsOf(Kind::Text).empty());
  EXPECT_EQ(canvas.callsOf(Kind::Text)[0].x1, 100);
  EXPECT_EQ(canvas.callsOf(Kind::Text)[0].y1, 200 - 14);
  for (const auto& l : lines()) EXPECT_EQ(l.x1, 100);
}

TEST_F(MovingLoads, SpreadForceShowsItsSquareInPlatesAndAStrokeAlongXElsewhere) {
  state.scheme.SchemeMovingForces = {force(1, {0, 0, 5}, {100, 100, 0})};
  state.scheme.ForceSpreadMode = 1;
  state.scheme.ForceAreaSide = 20;
  state.store.header.modelKind = 9;
  draw(DrawMovingForces);
  const auto squares = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(squares[0].points, (std::vector<QPoint>{{110, 210}, {110, 190}, {90, 190}, {90, 210}, {110, 210}}));

  state.store.header.modelKind = 4;
  draw(DrawMovingForces);
  EXPECT_TRUE(canvas.callsOf(Kind::Polyline).empty());
  ASSERT_FALSE(segments().empty());
  EXPECT_EQ(segments()[0], (Segment{110, 200, 90, 200}));
  const auto pens = canvas.callsOf(Kind::Pen);
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens[0].colour, clPurple);
  EXPECT_EQ(pens[0].x1, 3);
}

TEST_F(MovingLoads, MissingForceFilesDrawNothing) {
  state.scheme.CurrentSchemeRecord.loadKinds[static_cast<std::size_t>(LoadKind::MovingForces)] = 1;
  draw(DrawMovingForces);
  draw(DrawTrackFileForces);
  EXPECT_TRUE(canvas.calls().empty());
  EXPECT_TRUE(state.scheme.SchemeMovingForces.empty());
}

TEST_F(MovingLoads, ForceOnTheReadoutWindowEdgeIsReadOutOnceAndLabelledAboveRight) {
  state.scheme.SchemeMovingForces = {force(1, {0, -10, 0}, {100, 100, 0}),    // (100, 200): a corner
                                     force(1, {5, 0, 0}, {150, 150, 0}),      // (150, 150): the opposite corner
                                     force(0, {5, 0, 0}, {120, 120, 0}),      // deleted, inside
                                     force(1, {5, 0, 0}, {151, 150, 0})};     // a pixel outside
  // Dragged from the bottom right to the top left.
  state.view.PickRect = {150, 200, 100, 150};
  CollectMovingForceReadout(state);
  ASSERT_EQ(state.pickData.ReadoutMarks.size(), 2u);
  EXPECT_EQ(state.pickData.ReadoutMarks[0].item, 1);
  EXPECT_EQ(state.pickData.ReadoutMarks[1].item, 2);
  EXPECT_EQ(state.view.PickRect.left, state.view.PickRect.right);
  CollectMovingForceReadout(state);
  EXPECT_EQ(state.pickData.ReadoutMarks.size(), 2u);

  draw(DrawMovingForceReadout);
  EXPECT_EQ(texts(), (std::vector<std::string>{"PY=-10kN", "X=100/Y=100m", "PX=5kN", "X=150/Y=150m"}));
  const auto boxes = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_GT(std::min(boxes[0].x1, boxes[0].x2), 100);
  EXPECT_LT(std::max(boxes[0].y1, boxes[0].y2), 200);
}

TEST_F(MovingLoads, PositionLineNamesTheAxesOfTheModel) {
  struct Case {
    const char* name;
    int kind;
    std::uint8_t inXZ;
    std::string moving, field;
  };
  const Case cases[] = {
      {"straight beam", 3, 0, "X=2m", "XYZ=2/1/3m"},
      {"plane frame in XZ", 4, 1, "X=2/Z=3m", "XYZ=2/1/3m"},
      {"plane frame left in XY", 4, 0, "X=2/Y=1m", "XYZ=2/1/3m"},
      {"plane truss in XZ", 1, 1, "X=2/Z=3m", "XYZ=2/1/3m"},
      {"space frame", 6, 0, "X=2/Y=1/Z=3m", "XYZ=2/1/3m"},
  };
  state.scheme.SchemeMovingForces = state.scheme.SchemeFieldForces = {force(1, {0, 0, -4}, {2, 1, 3})};
  state.pickData.ReadoutMarks = {{1, 0, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.store.header.modelKind = c.kind;
    state.store.header.planeInXZ = c.inXZ;
    draw(DrawMovingForceReadout);
    EXPECT_EQ(texts(), (std::vector<std::string>{"PZ=-4kN", c.moving}));
    draw(DrawFieldForceReadout);
    EXPECT_EQ(texts(), (std::vector<std::string>{"PZ=-4kN", c.field}));
  }
}

TEST_F(MovingLoads, ForceWithNoComponentsDrawsNoArrowAndReadsOnlyItsPosition) {
  state.scheme.SchemeMovingForces = {force(1, {0, 0, 0}, {100, 100, 0})};
  state.scheme.SchemeFieldForces = state.scheme.SchemeMovingForces;
  draw(DrawMovingForces);
  EXPECT_TRUE(lines().empty());
  draw(DrawTrackFileForces);
  EXPECT_TRUE(lines().empty());
  state.pickData.ReadoutMarks = {{1, 0, 0, {}}};
  draw(DrawMovingForceReadout);
  EXPECT_EQ(texts(), (std::vector<std::string>{"X=100/Y=100m"}));
}

}  // namespace
}  // namespace tarvo::test
