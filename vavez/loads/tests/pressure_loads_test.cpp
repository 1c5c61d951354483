// A pressure on a wall of space-frame bars turned into line loads: the
// tributary widths of the bar lines, their types, the factors of a varying
// pressure and the nodes the region takes.

#include "vavez/loads/pressure_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"

namespace tarvo {
namespace {

Vec3 turned(const Vec3& p, double aboutZ, double aboutY) {
  const Vec3 z{p.x * std::cos(aboutZ) - p.y * std::sin(aboutZ), p.x * std::sin(aboutZ) + p.y * std::cos(aboutZ), p.z};
  return {z.x * std::cos(aboutY) + z.z * std::sin(aboutY), z.y, -z.x * std::sin(aboutY) + z.z * std::cos(aboutY)};
}

class PressureWall : public ::testing::Test {
 protected:
  // A wall in the plane x = 0: nodes at y = 0, 2, 4, 6 and z = 0 and 3, and
  // a vertical bar of 3 m at each y in `barsAt`.
  void build(std::vector<int> barsAt, double aboutZ = 0, double aboutY = 0) {
    nodes.clear();
    bars.clear();
    for (int y = 0; y <= 6; y += 2)
      for (double z : {0.0, 3.0}) {
        const Vec3 p = turned({0, double(y), z}, aboutZ, aboutY);
        TNodeRec n;
        n.x = p.x, n.y = p.y, n.z = p.z;
        nodes.push_back(n);
      }
    for (int y : barsAt) {
      TBarRec b;
      b.firstNode = y + 1;  // the foot at y is node y + 1, its top y + 2
      b.secondNode = y + 2;
      bars.push_back(b);
    }
    visibleNodes.assign(nodes.size(), 1);
    visibleBars.assign(bars.size(), 1);
    plane = *pressurePlane(turned({0, 0, 0}, aboutZ, aboutY), turned({0, 6, 0}, aboutZ, aboutY),
                           turned({0, 0, 3}, aboutZ, aboutY));
  }
  PressureConversion convert(const TLineLoadTypeRec& templ, double factor = 1, bool limits = true) {
    const PressureRegion region = pressureRegion(plane, nodes, visibleNodes, {limits, limits, 0.01});
    auto done = ConvertPressureToLineLoads(job, header, PressureDirection::Perpendicular, region, templ, factor,
                                           {bars, visibleBars, 1, &list});
    EXPECT_TRUE(done);
    return done ? *done : PressureConversion{};
  }
  static TLineLoadTypeRec weightX(float onIJ, float atOneMetre) {
    TLineLoadTypeRec t;
    t.kind = 1;
    t.name = "Parcie -1kPa(";
    t.startForce[0] = onIJ;
    t.endForce[0] = atOneMetre;
    return t;
  }
  // Per bar line load: the type's start X times the factors.
  std::vector<std::array<float, 3>> loads() {
    const auto types = test::records<TLineLoadTypeRec>(job, "TYL");
    std::vector<std::array<float, 3>> out;
    for (const TLineLoadRec& r : list) {
      const TLineLoadTypeRec& t = types.at(static_cast<std::size_t>(r.type - 1));
      out.push_back({float(r.bar), t.startForce[0] + (t.endForce[0] - t.startForce[0]) * r.a,
                     t.startForce[0] + (t.endForce[0] - t.startForce[0]) * r.b});
    }
    return out;
  }

  test::TempFolder folder;
  JobFiles job{folder.path(), "WALL"};
  TJobHeaderRec header;
  std::vector<TNodeRec> nodes;
  std::vector<TBarRec> bars;
  std::vector<std::uint8_t> visibleNodes, visibleBars;
  PressurePlane plane;
  std::vector<TLineLoadRec> list;

  void SetUp() override {
    JobBuilder b(folder.path(), "WALL", ModelKind::SpaceFrame);
    ASSERT_TRUE(b.write());
    header = test::headerOf(job);
  }
};

TEST_F(PressureWall, FourBarLinesTakeHalfOfEachGap) {
  build({0, 2, 4, 6});
  const PressureConversion done = convert(weightX(-1, -1));
  EXPECT_FALSE(done.noBars);
  EXPECT_EQ(loads(), (std::vector<std::array<float, 3>>{{1, -1, -1}, {2, -2, -2}, {3, -2, -2}, {4, -1, -1}}));
  const auto types = test::records<TLineLoadTypeRec>(job, "TYL");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].name, "Parcie -1kPa");
  EXPECT_EQ(types[1].name, "Parcie -1kPa");
  EXPECT_EQ(types[1].endForce[0], -2);
}

TEST_F(PressureWall, ALineBesideAnEmptyEdgeTakesTheWholeGap) {
  build({2, 4});
  convert(weightX(-1, -1));
  EXPECT_EQ(loads(), (std::vector<std::array<float, 3>>{{1, -3, -3}, {2, -3, -3}}));
}

TEST_F(PressureWall, VaryingPressureGrowsWithTheHeightAndBothBoxesHalveIt) {
  build({0, 2, 4, 6});
  convert(weightX(0, 10));
  // 0 kPa on I-J, 10 kPa per metre above it: 30 kPa times the width at 3 m.
  EXPECT_EQ(loads(), (std::vector<std::array<float, 3>>{{1, 0, 30}, {2, 0, 60}, {3, 0, 60}, {4, 0, 30}}));
  EXPECT_EQ(list[1].a, 0);
  EXPECT_EQ(list[1].b, 3);
  list.clear();
  convert(weightX(0, 10), 0.5);
  EXPECT_EQ(loads()[1], (std::array<float, 3>{2, 0, 30}));
}

TEST_F(PressureWall, NoBarInTheRegionIsReported) {
  build({});
  EXPECT_TRUE(convert(weightX(-1, -1)).noBars);
  EXPECT_FALSE(job.exists("TYL"));
}

TEST_F(PressureWall, RegionTakesNodesWithinTheToleranceOfThePlane) {
  build({0});
  for (const auto& [offset, inside] : {std::pair{0.005, true}, std::pair{0.015, false}}) {
    SCOPED_TRACE(offset);
    std::vector<TNodeRec> shifted = nodes;
    shifted[2].x = offset;
    const PressureRegion region = pressureRegion(plane, shifted, visibleNodes, {true, true, 0.01});
    EXPECT_EQ(region.nodes[2].has_value(), inside);
  }
  // A hidden node is never in; without the limits a node beyond J is.
  std::vector<TNodeRec> beyond = nodes;
  beyond[7].y = 8;
  std::vector<std::uint8_t> visible = visibleNodes;
  visible[0] = 0;
  EXPECT_FALSE(pressureRegion(plane, beyond, visible, {true, true, 0.01}).nodes[0]);
  EXPECT_FALSE(pressureRegion(plane, beyond, visible, {true, true, 0.01}).nodes[7]);
  EXPECT_TRUE(pressureRegion(plane, beyond, visible, {false, false, 0.01}).nodes[7]);
}

TEST_F(PressureWall, TurnedWallKeepsItsBarLinesOnTheBoundingLines) {
  const double turn = std::numbers::pi / 6;
  build({0, 2, 4, 6}, turn, turn);
  // The feet lie on I-J and the last bar on the line through J; rounding puts
  // some of them just outside the region's bounds.
  bool outside = false;
  for (const TNodeRec& n : nodes) {
    const PressurePoint p = planeCoordinates(plane, {n.x, n.y, n.z});
    outside = outside || p.d2 < 0 || p.d1 > plane.L || p.d1 < 0 || p.d2 > plane.w;
  }
  EXPECT_TRUE(outside);
  convert(weightX(-1, -1));
  ASSERT_EQ(list.size(), 4u);
  const auto l = loads();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(l[i][1], i == 0 || i == 3 ? -1 : -2, 1e-5);
}

TEST(PressurePlaneAxes, CollinearPointsSpanNoPlaneAndSnowTakesTheProjection) {
  EXPECT_FALSE(pressurePlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
  const auto roof = pressurePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 1});
  ASSERT_TRUE(roof);
  TLineLoadTypeRec snow;
  snow.kind = 2;
  snow.startForce[2] = -1;
  // Along Z the Y components of e1 and e2: a 45° roof.
  EXPECT_NEAR(snowFactor(*roof, snow), std::sqrt(0.5), 1e-12);
  snow.kind = 1;
  EXPECT_EQ(snowFactor(*roof, snow), 1);
}

}  // namespace
}  // namespace tarvo
