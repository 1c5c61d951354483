// The solver's bar axes: orthonormal, x' along the bar, the kind's default
// kept where it fits and a general default elsewhere.

#include <gtest/gtest.h>

#include <string>

#include "common/geometry/bar_transformation.h"

namespace tarvo {
namespace {

void expectRows(const Mat3& m, const Vec3& x, const Vec3& y, const Vec3& z) {
  const Mat3 e = Mat3::fromRows(x, y, z);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m.v[i], e.v[i], 1e-14) << "entry " << i;
}

void expectOrthonormalAlong(const Mat3& m, const Vec3& axis) {
  const double L = norm(axis);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += m(r, k) * m(c, k);
      EXPECT_NEAR(d, r == c ? 1 : 0, 1e-14);
    }
  EXPECT_NEAR(m(0, 0), axis.x / L, 1e-14);
  EXPECT_NEAR(m(0, 1), axis.y / L, 1e-14);
  EXPECT_NEAR(m(0, 2), axis.z / L, 1e-14);
}

TEST(BarTransformation, ReferenceInThePositiveXYPlane) {
  const auto m = BuildBarTransformation({0, 3, 0}, {1, 1, 0});
  ASSERT_TRUE(m);
  expectRows(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
  EXPECT_FALSE(BuildBarTransformation({0, 3, 0}, {0, -2, 0}));
  EXPECT_FALSE(BuildBarTransformation({0, 0, 0}, {1, 0, 0}));
}

TEST(BarTransformation, KindDefaultsKeptWhereTheyFit) {
  const double r = 1 / std::sqrt(2.0);
  expectRows(BuildDefaultBarTransformation({3, 3, 0}, DefaultBarAxes::VerticalZ), {r, r, 0}, {-r, r, 0},
             {0, 0, 1});
  expectRows(BuildDefaultBarTransformation({2, 0, 2}, DefaultBarAxes::InPlaneXZ), {r, 0, r},
             {-r, 0, r}, {0, -1, 0});
  expectRows(BuildDefaultBarTransformation({4, 0, 0}, DefaultBarAxes::Global), {1, 0, 0}, {0, 1, 0},
             {0, 0, 1});
}

TEST(BarTransformation, BarsTheKindDefaultMissesGetTheGeneralDefault) {
  struct Case {
    std::string name;
    Vec3 axis;
    DefaultBarAxes rule;
    Vec3 y, z;  // worked out from the reference (dy, dx, 0) or (dz, dy, 0)
  };
  const Case cases[] = {
      // (0,0,4) x (4,0,0) = (0,16,0): z' = +Y, y' = z' x x' = +X.
      {"vertical column", {0, 0, 4}, DefaultBarAxes::VerticalZ, {1, 0, 0}, {0, 1, 0}},
      // (0,0,-2) x (-2,0,0) = (0,4,0): z' = +Y, y' = (0,1,0) x (0,0,-1) = -X.
      {"column pointing down", {0, 0, -2}, DefaultBarAxes::VerticalZ, {-1, 0, 0}, {0, 1, 0}},
      // (3,0,4) x (0,3,0) = (-12,0,9)/15: z' = (-0.8,0,0.6), y' = z' x x' = (0,1,0).
      {"inclined rafter", {3, 0, 4}, DefaultBarAxes::VerticalZ, {0, 1, 0}, {-0.8, 0, 0.6}},
      // A straight beam drawn from right to left: (-5,0,0) x (0,-5,0) = (0,0,25).
      {"beam against +X", {-5, 0, 0}, DefaultBarAxes::Global, {0, -1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Mat3 m = BuildDefaultBarTransformation(c.axis, c.rule);
    expectOrthonormalAlong(m, c.axis);
    const double L = norm(c.axis);
    expectRows(m, {c.axis.x / L, c.axis.y / L, c.axis.z / L}, c.y, c.z);
  }
}

TEST(BarTransformation, FrameBarByCodeOrPoint) {
  // Code 3 (+Z) for a bar along X: z' = (1,0,0) x (0,0,1) = (0,-1,0).
  const FrameBarAxes byCode = frameBarAxes({2, 0, 0}, 3, std::nullopt, DefaultBarAxes::VerticalZ);
  EXPECT_TRUE(byCode.oriented);
  expectRows(byCode.axes, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  // The code wins over a direction point.
  const FrameBarAxes codeFirst = frameBarAxes({2, 0, 0}, 3, Vec3{0, 1, 0}, DefaultBarAxes::VerticalZ);
  expectRows(codeFirst.axes, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  const FrameBarAxes byPoint = frameBarAxes({2, 0, 0}, 0, Vec3{1, 1, 0}, DefaultBarAxes::VerticalZ);
  expectRows(byPoint.axes, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

TEST(BarTransformation, CodeAlongTheBarFallsBackToTheDefaultAndIsReported) {
  // Axis code 2 (+Y) on a bar along Y cannot orient it.
  const FrameBarAxes a = frameBarAxes({0, 3, 0}, 2, std::nullopt, DefaultBarAxes::VerticalZ);
  EXPECT_FALSE(a.oriented);
  expectRows(a.axes, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  // A vertical bar with a code along it still gets full axes.
  const FrameBarAxes v = frameBarAxes({0, 0, 3}, 3, std::nullopt, DefaultBarAxes::VerticalZ);
  EXPECT_FALSE(v.oriented);
  expectOrthonormalAlong(v.axes, {0, 0, 3});
}

}  // namespace
}  // namespace tarvo
