#include "common/picture/view_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "jobfiles/job_header.h"

namespace tarvo {
namespace {

constexpr double kTol = 1e-12;
const double kC30 = std::sqrt(3.0) / 2, kS30 = 0.5;

void expectNear(const Mat3& a, const Mat3& b, double tol = kTol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a(i, j), b(i, j), tol) << "entry " << i + 1 << j + 1;
}

Mat3 rows(const Vec3& a, const Vec3& b, const Vec3& c) { return Mat3::fromRows(a, b, c); }

// A proper rotation far from any axis, so every column has all three parts.
Mat3 obliqueView() {
  return axisRotation(1, 25) * axisRotation(2, -50) * axisRotation(3, 70);
}

Mat3 floatRounded(Mat3 m) {
  for (double& v : m.v) v = static_cast<float>(v);
  return m;
}

TEST(RotateView, EqualsViewTimesRightHandedAxisRotation) {
  for (int axis = 1; axis <= 3; ++axis) {
    for (double angle : {30.0, -75.0, 180.0}) {
      Mat3 m = obliqueView();
      RotateView(axis, m, angle);
      expectNear(m, obliqueView() * axisRotation(axis, angle));
    }
  }
}

TEST(RotateView, AxisPointingAtViewerStillTurnsThePicture) {
  // Identity view: global Z is the depth axis, so r1 = 0.
  Mat3 m = Mat3::identity();
  RotateView(3, m, 90);
  expectNear(m, rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}));
  // Z pointing away from the viewer.
  Mat3 back = axisRotation(1, 180);
  RotateView(3, back, 90);
  expectNear(back, axisRotation(1, 180) * axisRotation(3, 90));
}

TEST(ViewMatrixOf, OnlyARotationIsTakenFromTheHeader) {
  const Mat3 xz = rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Mat3 stored;
    bool kept;
  } cases[] = {
      {"oblique rotation", obliqueView(), true},
      {"projection onto YZ", rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0}), true},
      {"oblique rotation at float precision", floatRounded(obliqueView()), true},
      {"sheared", rows({1, 0, 0.5}, {0, 1, 0.5}, {0, 0, 1}), false},
      {"skewed by 1e-3", rows({1, 1e-3, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"mirrored", rows({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), false},
      {"zero", Mat3{}, false},
      {"NaN", rows({nan, 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"1e308", rows({1, 1e308, 0}, {0, 1, 0}, {0, 0, 1}), false},
      {"infinity", rows({1, 0, 0}, {0, 1, 0}, {0, 0, -HUGE_VAL}), false},
      {"scaled", rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}), false},
      {"largest float", rows({3.4e38, 0, 0}, {0, 1, 0}, {0, 0, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJobHeaderRec header;
    header.setKind(ModelKind::PlaneFrame);
    storeViewMatrix(header, c.stored);
    expectNear(viewMatrixOf(header), c.kept ? c.stored : xz, 0);
    header.setKind(ModelKind::Grillage);
    expectNear(viewMatrixOf(header), c.kept ? c.stored : Mat3::identity(), 0);
  }
}

TEST(SetViewDirection, ProjectionsHaveTheirExactMatrices) {
  TJobHeaderRec header;
  SetViewDirection(header, ViewDirectionKind::Projection, 1);
  expectNear(viewMatrixOf(header), rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0}), 0);
  EXPECT_EQ(header.viewProjection, 1);
  EXPECT_EQ(header.axonometricView, 0);
  EXPECT_EQ(standardViewDirection(ViewDirectionKind::Projection, 1).projectionAxes,
            (std::array<std::uint8_t, 3>{2, 3, 1}));

  SetViewDirection(header, ViewDirectionKind::Projection, 2);  // -Y is the depth
  expectNear(viewMatrixOf(header), rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0}), 0);
  EXPECT_EQ(standardViewDirection(ViewDirectionKind::Projection, 2).projectionAxes,
            (std::array<std::uint8_t, 3>{1, 3, 2}));

  SetViewDirection(header, ViewDirectionKind::Projection, 3);
  expectNear(viewMatrixOf(header), Mat3::identity(), 0);
  EXPECT_EQ(header.viewProjection, 3);
}

TEST(SetViewDirection, AxonometricViewsByHand) {
  TJobHeaderRec header;
  header.viewProjection = 2;
  const double c40 = std::cos(40 * std::numbers::pi / 180), s40 = std::sin(40 * std::numbers::pi / 180);

  // Vertical Y: Rx(30)·Ry(40) written out.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 2);
  expectNear(viewMatrixOf(header),
             rows({c40, 0, s40}, {kS30 * s40, kC30, -kS30 * c40}, {-kC30 * s40, kS30, kC30 * c40}));
  EXPECT_EQ(header.viewProjection, 0);
  EXPECT_EQ(header.axonometricView, 2);

  // Vertical Z: Rx(-60)·Rz(-40); Z has the vertical share sin 60°.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 3);
  expectNear(viewMatrixOf(header),
             rows({c40, s40, 0}, {-kS30 * s40, kS30 * c40, kC30}, {kC30 * s40, -kC30 * c40, kS30}));

  // Vertical X: Rz(90)·Ry(30)·Rx(40); X has the vertical share cos 30°.
  SetViewDirection(header, ViewDirectionKind::Axonometric, 1);
  const Mat3 m = viewMatrixOf(header);
  EXPECT_NEAR(m(1, 0), kC30, kTol);
  EXPECT_NEAR(m(0, 0), 0, kTol);
  EXPECT_NEAR(m(2, 0), -kS30, kTol);
  // Still orthonormal.
  expectNear(m * transpose(m), Mat3::identity());
}

TEST(GetBarLocalAxes, BarAlongZTakesPlusXAsThirdPoint) {
  const std::vector<TNodeRec> nodes{{0, 0, 0}, {0, 0, 3}};
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  Mat3 t;
  ASSERT_TRUE(GetBarLocalAxes(bar, nodes, {}, t));
  // x = +Z, y toward +X, z = x × y = +Y.
  expectNear(t, rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0}));

  // A horizontal bar along X takes +Z: y = +Z, z = -Y.
  const std::vector<TNodeRec> flat{{0, 0, 0}, {4, 0, 0}};
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, {}, t));
  expectNear(t, rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0}));

  // An axis code wins over the default; a hidden bar still has its axes.
  bar.axisCode = 5;  // -Y
  bar.firstNode = -1;
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, {}, t));
  EXPECT_NEAR(t(1, 1), -1, kTol);

  // A direction point is used when given; a missing one gives no axes.
  bar.directionPoint = 1;
  const std::vector<TDirectionPointRec> points{{2, 0, 5}};
  ASSERT_TRUE(GetBarLocalAxes(bar, flat, points, t));
  EXPECT_NEAR(t(2, 1), 1, kTol);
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
  expectNear(BuildNodalSystemAxes(system, nodes), Mat3::identity());
}

}  // namespace
}  // namespace tarvo
