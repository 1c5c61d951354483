#include "common/geometry/mat3.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

constexpr double kTol = 1e-12;

TEST(AxisRotation, IsRightHanded) {
  // About Z by 90°: X goes to Y.
  const Vec3 y = axisRotation(3, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(y[1], 1, kTol);
  // About X by 90°: Y goes to Z; about Y by 90°: Z goes to X.
  EXPECT_NEAR((axisRotation(1, 90) * Vec3{0, 1, 0})[2], 1, kTol);
  EXPECT_NEAR((axisRotation(2, 90) * Vec3{0, 0, 1})[0], 1, kTol);
}

TEST(Mat3, TransposedProductsWithoutTheTransposeEqualTheFormedOnes) {
  // Matrices with nine different entries, so an index mixed up shows.
  const Mat3 a = Mat3::fromRows({1, 2, 3}, {4, 5, 6}, {7, 8, 10});
  const Mat3 b = Mat3::fromRows({-2, 1, 0.5}, {3, -1, 4}, {0.25, 6, -3});
  const Vec3 u{1, -2, 3};
  EXPECT_EQ(transposeTimes(a, u), transpose(a) * u);
  EXPECT_EQ(multiplyTransposed(a, b), a * transpose(b));
  // (a b) column 0 by hand: a · (-2, 3, 0.25).
  EXPECT_EQ((a * b).column(0), (Vec3{4.75, 8.5, 12.5}));
}

}  // namespace
}  // namespace tarvo
