/*
 * Checks the point routines against values worked out by hand, including arms of no length and
 * points on one line.
 */
#include "common/geometry/point_routines.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tarvo {
namespace {

constexpr double kTol = 1e-12;

TEST(PointRoutines, AngleSidewaysOffsetAndArcCircle) {
  EXPECT_NEAR(AngleBetween({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), std::numbers::pi / 2, kTol);
  EXPECT_EQ(AngleBetween({0, 0, 0}, {0, 0, 0}, {0, 3, 0}), 0);
  EXPECT_NEAR(AngleBetween({0, 0, 0}, {1, 1e-9, 0}, {1, 1e-9, 0}), 0, 1e-6);  // dot clamped

  struct Case { Vec3 q; Vec3 expected; };
  // One direction along each half axis, so each of the four branches is taken once.
  for (const Case& c : {Case{{5, 0, 0}, {0, 1, 0}}, Case{{0, 5, 0}, {-1, 0, 0}}, Case{{0, -5, 0}, {1, 0, 0}},
                        Case{{-5, 0, 0}, {0, -1, 0}}})
    EXPECT_EQ(OffsetPointSideways({0, 0, 0}, c.q), c.expected);

  ArcCircle circle;
  ASSERT_TRUE(arcCircleThrough({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, circle));  // half circle
  EXPECT_NEAR(circle.centre[0], 1, kTol);
  EXPECT_NEAR(circle.centre[1], 0, kTol);
  EXPECT_NEAR(circle.radius, 1, kTol);
  // The third point is straight above the first, so c = 0 and f = b / 2 = 2, which with d = 2 puts
  // the centre at (2, 2).
  ASSERT_TRUE(arcCircleThrough({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, circle));
  EXPECT_NEAR(circle.centre[0], 2, kTol);
  EXPECT_NEAR(circle.centre[1], 2, kTol);
  // Points on one line span no plane, so no axes can be built.
  EXPECT_FALSE(arcCircleThrough({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, circle));
}

}  // namespace
}  // namespace tarvo
