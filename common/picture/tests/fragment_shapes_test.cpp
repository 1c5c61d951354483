#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/core/number_text.h"
#include "common/picture/fragment_shapes.h"

namespace tarvo {
namespace {

// 0.25 m is exact in binary, so the limits R ± t are met exactly.
constexpr double kT = 0.25;

TEST(FragmentCircle, ThroughThreeNodes) {
  struct Case {
    Vec3 p0, p1, p2;
    Vec3 centre;
    double radius;
  };
  const Case cases[] = {
      {{5, 0, 0}, {-5, 0, 0}, {0, 5, 0}, {0, 0, 0}, 5},
      {{0, 0, 0}, {6, 0, 0}, {1, 3, 0}, {3, 2.0 / 3.0, 0}, std::sqrt(85.0) / 3},  // ≈ 3.073
      // In a plane of its own: the same circle turned into XZ.
      {{0, 0, 0}, {6, 0, 0}, {1, 0, 3}, {3, 0, 2.0 / 3.0}, std::sqrt(85.0) / 3},
  };
  for (const Case& c : cases) {
    const auto circle = circleThrough(c.p0, c.p1, c.p2);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->centre.x, c.centre.x, 1e-12);
    EXPECT_NEAR(circle->centre.y, c.centre.y, 1e-12);
    EXPECT_NEAR(circle->centre.z, c.centre.z, 1e-12);
    EXPECT_NEAR(circle->radius, c.radius, 1e-12);
    // Every defining point lies on the circle.
    for (const Vec3& p : {c.p0, c.p1, c.p2}) EXPECT_NEAR(distanceFromAxis(*circle, p), c.radius, 1e-12);
  }
  EXPECT_FALSE(circleThrough({0, 0, 0}, {1, 1, 1}, {3, 3, 3}));
  EXPECT_FALSE(planeThrough({0, 0, 0}, {1, 1, 1}, {3, 3, 3}));
}

TEST(FragmentMasks, SurfacesAndBoxKeepNodesUpToTheTolerance) {
  const auto circle = circleThrough({5, 0, 0}, {-5, 0, 0}, {0, 5, 0});
  ASSERT_TRUE(circle);
  // The cylinder: a ring 4.75 <= ρ <= 5.25 about the Z axis, any height.
  EXPECT_EQ(cylinderMask({{4.75, 0, 0}, {0, 5.25, 7}, {5.5, 0, 0}, {0, 0, 3}, {0, -5, -2}}, *circle, kT),
            (NodeMask{1, 1, 0, 0, 1}));
  // The cone to (2, 0, 4): at height 2 the expected radius is 3.5.
  EXPECT_EQ(coneMask({{3.75, 0, 2}, {4, 0, 2}, {0, 3.25, 2}, {5, 0, 0}, {0, 2, 4}, {5, 0, 4}}, *circle, {2, 0, 4}, kT),
            (NodeMask{1, 0, 1, 1, 1, 0}));
  // The box 0 <= X <= 4 with the dialog's tolerance text "0.01 m".
  CoordinateBox box;
  box.minimum = {0, -1, -1};
  box.maximum = {4, 1, 1};
  const double t = ParseReal("0.01 m");
  box.tolerance = {t, t, t};
  EXPECT_EQ(boxMask({{4.01, 0, 0}, {4.02, 0, 0}, {-0.01, 0, 0}, {2, 1.01, 0}, {2, 0, -1.02}}, box),
            (NodeMask{1, 0, 1, 1, 0}));
  // The inclined plane through the origin, (4, 0, 3) and the Y axis has the
  // normal (-3, 0, 4) / 5: (0, 0, 5/16) lies 0.8 · 5/16 = 1/4 = t from it.
  const auto plane = planeThrough({0, 0, 0}, {4, 0, 3}, {0, 1, 0});
  ASSERT_TRUE(plane);
  EXPECT_EQ(planeBandMask({{0, 0, 0.3125}, {0, 7, -0.3125}, {0, 0, 0.32}, {8, 2, 6}}, *plane, kT),
            (NodeMask{1, 1, 0, 1}));
}

}  // namespace
}  // namespace tarvo
