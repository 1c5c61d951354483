// The displacements of the imperfection kinds against values worked out by
// hand: the bow's numbers from the circle through the chord's ends and the
// apex, the plane's from its axes (x' along P1-P2, z' = -Y for the plane XZ).

#include "vavez/geometry/imperfection_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace tarvo::test {
namespace {

using Expected = std::vector<std::pair<std::int32_t, Vec3>>;

void expectDisplacements(const NodeDisplacements& got, const Expected& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("node " + std::to_string(want[i].first));
    EXPECT_EQ(got[i].first, want[i].first);
    EXPECT_NEAR(got[i].second.x, want[i].second.x, 1e-6);
    EXPECT_NEAR(got[i].second.y, want[i].second.y, 1e-6);
    EXPECT_NEAR(got[i].second.z, want[i].second.z, 1e-6);
  }
}

// The plane P1 (0,0,0), P2 (10,0,0), P3 (0,0,6): x' = +X, y' = +Z, z' = -Y.
const Vec3 kP1{0, 0, 0}, kP2{10, 0, 0}, kP3{0, 0, 6};

TEST(ImperfectionGeometry, DisplacementsOfEachKind) {
  // Bow of 20 mm over a 10 m chord: R = (0.02² + 5²) / 0.04 = 625.01 with the
  // centre 624.99 m below the chord; a node 2.5 m from the middle moves
  // radially onto the arc: by R / |node - C| - 1 of its distance from C.
  const double r = 625.01, k = r / std::sqrt(2.5 * 2.5 + 624.99 * 624.99) - 1;
  struct Case {
    const char* name;
    std::function<Result<NodeDisplacements>()> run;
    Expected want;
  };
  const std::vector<Case> cases = {
      {"vector on two nodes",
       [] { return Result<NodeDisplacements>(vectorImperfections({{1, {0, 0, 0}}, {2, {3, 0, 0}}}, {0.01, 0, 0})); },
       {{1, {0.01, 0, 0}}, {2, {0.01, 0, 0}}}},
      {"inclination along a segment: none for the reference",
       [] {
         return Result<NodeDisplacements>(
             inclinationAlongSegment({{1, {0, 0, 0}}, {2, {0, 0, 3}}, {3, {0, 0, 6}}}, {0.005, 0, 0}));
       },
       {{2, {0.015, 0, 0}}, {3, {0.03, 0, 0}}}},
      {"bow over a chord: the ends nothing",
       [] {
         return bowAlongSegment({{1, {0, 0, 0}}, {2, {2.5, 0, 0}}, {3, {5, 0, 0}}, {4, {10, 0, 0}}}, {0, 0, 0},
                                {10, 0, 0}, {0, 0, 0.02});
       },
       {{2, {-2.5 * k, 0, 624.99 * k}}, {3, {0, 0, 0.02}}}},
      {"inclination over a plane: e along y', dZ along z'",
       [] { return inclinationOverPlane({{1, {5, 0, 0}}, {2, {5, 0, 4}}}, kP1, kP2, kP3, 0.005); },
       {{2, {0, -0.02, 0}}}},
      {"bow over a plane: mid-span by the rise, the edge nothing",
       [] { return bowOverPlane({{1, {5, 0, 3}}, {2, {5, 0, 0}}}, kP1, kP2, kP3, 0.02); },
       {{1, {0, -0.02, 0}}}},
      {"a negative rise bows the other way",
       [] { return bowOverPlane({{1, {5, 0, 3}}, {2, {5, 0, 0}}}, kP1, kP2, kP3, -0.02); },
       {{1, {0, 0.02, 0}}}},
  };
  EXPECT_NEAR(-2.5 * k, -0.00006, 1e-6);
  EXPECT_NEAR(624.99 * k, 0.015, 1e-6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = c.run();
    ASSERT_TRUE(got.isOk()) << got.status().message();
    expectDisplacements(*got, c.want);
  }
}

TEST(ImperfectionGeometry, ShapesThatCannotBeBuiltAssignNothing) {
  const std::vector<NodePlace> picked{{1, {0, 0, 0}}, {2, {5, 0, 0}}, {3, {10, 0, 0}}};
  struct Case {
    const char* name;
    Result<NodeDisplacements> got;
    const char* message;
  };
  const Case cases[] = {
      {"zero rise over a plane", bowOverPlane(picked, kP1, kP2, kP3, 0), kBowError},
      {"bow along the chord", bowAlongSegment(picked, kP1, kP2, {0.02, 0, 0}), kBowError},
      {"zero bow", bowAlongSegment(picked, kP1, kP2, {0, 0, 0}), kBowError},
      {"chord of no length", bowAlongSegment(picked, kP1, kP1, {0, 0, 0.02}), kBowError},
      {"collinear plane, inclination", inclinationOverPlane(picked, kP1, kP2, {20, 0, 0}, 0.005), kCollinearPlaneError},
      {"collinear plane, bow", bowOverPlane(picked, kP1, kP2, {20, 0, 0}, 0.02), kCollinearPlaneError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.got.isOk());
    EXPECT_EQ(c.got.status().message(), c.message);
  }
}

}  // namespace
}  // namespace tarvo::test
