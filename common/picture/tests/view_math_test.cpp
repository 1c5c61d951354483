#include "common/picture/view_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "jobfiles/job_header.h"

namespace tarvo {
namespace {

constexpr double kTol = 1e-12;
const double kC30 = std::sqrt(3.0) / 2, kS30 = 0.5;

void expectNear(const Matrix3& a, const Matrix3& b, double tol = kTol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << "entry " << i + 1 << j + 1;
}

// A proper rotation far from any axis, so every column has all three parts.
Matrix3 obliqueView() {
  return multiply(multiply(axisRotation(1, 25), axisRotation(2, -50)), axisRotation(3, 70));
}

TEST(RotateView, EqualsViewTimesRightHandedAxisRotation) {
  for (int axis = 1; axis <= 3; ++axis) {
    for (double angle : {30.0, -75.0, 180.0}) {
      Matrix3 m = obliqueView();
      RotateView(axis, m, angle);
      expectNear(m, multiply(obliqueView(), axisRotation(axis, angle)));
    }
  }
}

TEST(RotateView, AxisPointingAtViewerStillTurnsThePicture) {
  // Identity view: global Z is the depth axis, so r1 = 0.
  Matrix3 m = identityMatrix();
  RotateView(3, m, 90);
  expectNear(m, Matrix3{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
  // Z pointing away from the viewer.
  Matrix3 back = axisRotation(1, 180);
  RotateView(3, back, 90);
  expectNear(back, multiply(axisRotation(1, 180), axisRotation(3, 90)));
}

TEST(AxisRotation, IsRightHanded) {
  // About Z by 90°: X goes to Y.
  const Vec3 y = multiply(axisRotation(3, 90), Vec3{1, 0, 0});
  EXPECT_NEAR(y[1], 1, kTol);
  // About X by 90°: Y goes to Z; about Y by 90°: Z goes to X.
  EXPECT_NEAR(multiply(axisRotation(1, 90), Vec3{0, 1, 0})[2], 1, kTol);
  EXPECT_NEAR(multiply(axisRotation(2, 90), Vec3{0, 0, 1})[0], 1, kTol);
}

TEST(SetViewDirection, ProjectionsHaveTheirExactMatrices) {
  TJobHeaderRec header;
  SetViewDirection(header, ViewDirectionKind::Projection, 1);
  expectNear(viewMatrixOf(header), Matrix3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, 0);
  EXPECT_EQ(header.viewProjection, 1);
  EXPECT_EQ(header.axonometricView, 0);
  EXPECT_EQ(standardViewDirection(ViewDirectionKind::Projection, 1).projectionAxes,
            (std::array<std::uint8_t, 3>{2, 3, 1}));

  SetViewDirection(header, ViewDirectionKind::Projection, 2);  // -Y is the depth
  expectNear(viewMatrixOf(header), Matrix3{{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}, 0);
  EXPECT_EQ(standardViewDirection(ViewDirectionKind::Projection, 2).projectionAxes,
            (std::array<std::uint8_t, 3>{1, 3, 2}));

  SetViewDirection(header, ViewDirectionKind::Projection, 3);
  expectNear(viewMatrixOf(header), identityMatrix(), 0);
  EXPECT_EQ(header.viewProjection, 3);
}

TEST(SetViewDirection, AxonometricViewsByHand) {
  TJobHeaderRec header;
  header.viewProjection = 2;
  const double c40 = std::cos(40 * std::numbers::pi / 180), s40 = std::sin(40 * std::numbers::pi / 180);

  // Vertical Y: Rx(30)·Ry(40) written out.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 2);
  expectNear(viewMatrixOf(header), Matrix3{{{c40, 0, s40},
                                            {kS30 * s40, kC30, -kS30 * c40},
                                            {-kC30 * s40, kS30, kC30 * c40}}});
  EXPECT_EQ(header.viewProjection, 0);
  EXPECT_EQ(header.axonometricView, 2);

  // Vertical Z: Rx(-60)·Rz(-40); Z has the vertical share sin 60°.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 3);
  expectNear(viewMatrixOf(header), Matrix3{{{c40, s40, 0},
                                            {-kS30 * s40, kS30 * c40, kC30},
                                            {kC30 * s40, -kC30 * c40, kS30}}});

  // Vertical X: Rz(90)·Ry(30)·Rx(40); X has the vertical share cos 30°.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 1);
  const Matrix3 m = viewMatrixOf(header);
  EXPECT_NEAR(m[1][0], kC30, kTol);
  EXPECT_NEAR(m[0][0], 0, kTol);
  EXPECT_NEAR(m[2][0], -kS30, kTol);
  // Still orthonormal.
  expectNear(multiply(m, transpose(m)), identityMatrix());
}

TEST(BuildAxesFromPoints, ColumnsAreTheLocalAxes) {
  Matrix3 t{};
  ASSERT_TRUE(BuildAxesFromPoints({1, 1, 1}, {1, 3, 1}, {0, 1, 1}, t));
  // x along +Y, y along -X (the third point's side), z = x × y = +Z.
  expectNear(t, Matrix3{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
  EXPECT_FALSE(BuildAxesFromPoints({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, t));  // on one line
  EXPECT_FALSE(BuildAxesFromPoints({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, t));  // no x axis
}

TEST(GetBarLocalAxes, BarAlongZTakesPlusXAsThirdPoint) {
  const std::vector<TNodeRec> nodes{{0, 0, 0}, {0, 0, 3}};
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  Matrix3 t{};
  ASSERT_TRUE(GetBarLocalAxes(bar, nodes, {}, t));
  // x = +Z, y toward +X, z = x × y = +Y.
  expectNear(t, Matrix3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}});

  // A horizontal bar along X takes +Z: y = +Z, z = -Y.
  const std::vector<TNodeRec> flat{{0, 0, 0}, {4, 0, 0}};
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, {}, t));
  expectNear(t, Matrix3{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}});

  // An axis code wins over the default; a hidden bar still has its axes.
  bar.axisCode = 5;  // -Y
  bar.firstNode = -1;
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, {}, t));
  EXPECT_NEAR(t[1][1], -1, kTol);

  // A direction point is used when given; a missing one gives no axes.
  bar.directionPoint = 1;
  const std::vector<TDirectionPointRec> points{{2, 0, 5}};
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, points, t));
  EXPECT_NEAR(t[2][1], 1, kTol);
  bar.directionPoint = 2;
  EXPECT_FALSE(GetBarLocalAxes(bar, flat, points, t));
}

TEST(BuildNodalSystemAxes, RotatedKindUsesTheFirstNonZeroAngle) {
  TNodalSystemRec system;
  system.kind = 3;
  system.angleY = 90;
  system.angleZ = 45;  // ignored
  expectNear(BuildNodalSystemAxes(system, {}), axisRotation(2, 90));
  system.kind = 2;
  system.node = 1;
  system.axisPoint = {1, 0, 0};
  system.planePoint = {1, 0, 0};  // on the x axis: no plane, identity
  const std::vector<TNodeRec> nodes{{0, 0, 0}};
  expectNear(BuildNodalSystemAxes(system, nodes), identityMatrix());
}

TEST(PointRoutines, AngleSidewaysOffsetAndArcCircle) {
  EXPECT_NEAR(AngleBetween({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), std::numbers::pi / 2, kTol);
  EXPECT_EQ(AngleBetween({0, 0, 0}, {0, 0, 0}, {0, 3, 0}), 0);
  EXPECT_NEAR(AngleBetween({0, 0, 0}, {1, 1e-9, 0}, {1, 1e-9, 0}), 0, 1e-6);  // dot clamped

  struct Case { Vec3 q; Vec3 expected; };
  for (const Case& c : {Case{{5, 0, 0}, {0, 1, 0}}, Case{{0, 5, 0}, {-1, 0, 0}}, Case{{0, -5, 0}, {1, 0, 0}},
                        Case{{-5, 0, 0}, {0, -1, 0}}})
    EXPECT_EQ(OffsetPointSideways({0, 0, 0}, c.q), c.expected);

  ArcCircle circle;
  ASSERT_TRUE(arcCircleThrough({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, circle));  // half circle
  EXPECT_NEAR(circle.centre[0], 1, kTol);
  EXPECT_NEAR(circle.centre[1], 0, kTol);
  EXPECT_NEAR(circle.radius, 1, kTol);
  ASSERT_TRUE(arcCircleThrough({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, circle));
  EXPECT_NEAR(circle.centre[0], 2, kTol);
  EXPECT_NEAR(circle.centre[1], 2, kTol);
  EXPECT_FALSE(arcCircleThrough({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, circle));
}

}  // namespace
}  // namespace tarvo
