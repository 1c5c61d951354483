// Rotation loads: the lumped masses, the centrifugal force m (pi n / 30)² r
// and the tangential force m eps r, for an axis parallel to Z through one
// point and for an axis through two points.

#include <gtest/gtest.h>

#include <numbers>

#include "kalkor/engine/loads/rotation_loads.h"
#include "kalkor/engine/tests/calc_model_fixture.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

constexpr double kTol = 1e-9;

TLoadSchemeRec rotation(double n, double eps, int points, Vec3 p1, Vec3 p2 = {}) {
  TLoadSchemeRec s;
  s.rotationSpeed = static_cast<float>(n);
  s.angularAcceleration = static_cast<float>(eps);
  s.rotationAxisPointCount = points;
  s.rotationAxisPoint1 = {p1.x, p1.y, p1.z};
  s.rotationAxisPoint2 = {p2.x, p2.y, p2.z};
  return s;
}

void expectNear(const Vec3& a, const Vec3& b, double tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(RotationForce, CentrifugalForceIsMOmegaSquaredTimesTheRadiusFromAZAxis) {
  // 2 t at (4, 5, 7), axis parallel to Z through (1, 1, -3): radius (3, 4)
  // in plan, 5 m; the height above the point does not count.
  const double m = 2, n = 90;
  const double omega = std::numbers::pi * n / 30;
  const Vec3 F = RotationForce(rotation(n, 3, 1, {1, 1, -3}), {4, 5, 7}, m);
  expectNear(F, {m * omega * omega * 3, m * omega * omega * 4, 0});
  EXPECT_NEAR(norm(F), m * omega * omega * 5, kTol);
}

TEST(RotationForce, TangentialForceLiesInThePlaneOfTurningAndIsPerpendicularToTheRadius) {
  const double m = 2, eps = 3;
  const Vec3 F = RotationForce(rotation(0, eps, 1, {1, 1, -3}), {4, 5, 7}, m);
  // Against the acceleration about +Z: m eps (r_y, -r_x, 0).
  expectNear(F, {m * eps * 4, -m * eps * 3, 0});
  EXPECT_NEAR(dot(F, {3, 4, 0}), 0, kTol);
  EXPECT_NEAR(norm(F), m * eps * 5, kTol);
}

TEST(RotationForce, OnePointAndTheSameAxisThroughTwoPointsGiveTheSameForces) {
  const Vec3 p1{1, 1, -3}, p2{1, 1, 10};
  for (const Vec3& point : {Vec3{4, 5, 7}, Vec3{-2, 0.5, 0}, Vec3{1, 8, 2}}) {
    expectNear(RotationForce(rotation(40, 0, 2, p1, p2), point, 1.5),
               RotationForce(rotation(40, 0, 1, p1), point, 1.5));
    expectNear(RotationForce(rotation(0, 2, 2, p1, p2), point, 1.5),
               RotationForce(rotation(0, 2, 1, p1), point, 1.5));
  }
}

TEST(RotationForce, AxisThroughTwoPointsUsesTheDistanceFromTheAxis) {
  // Axis along X through the origin; a mass at (6, 0, 2) turns on a 2 m
  // radius.
  const double m = 0.5, n = 30, omega = std::numbers::pi;
  expectNear(RotationForce(rotation(n, 9, 2, {0, 0, 0}, {1, 0, 0}), {6, 0, 2}, m), {0, 0, m * omega * omega * 2});
  // Acceleration about +X at (0, 0, 2): the mass is pushed towards +Y.
  expectNear(RotationForce(rotation(0, 4, 2, {0, 0, 0}, {1, 0, 0}), {6, 0, 2}, m), {0, m * 4 * 2, 0});
}

TEST(RotationForce, PointsOnTheAxisTakeNothing) {
  expectNear(RotationForce(rotation(60, 0, 1, {1, 1, 0}), {1, 1, 9}, 3), {});
  expectNear(RotationForce(rotation(60, 0, 2, {0, 0, 0}, {0, 0, 1}), {0, 0, 4}, 3), {});
  expectNear(RotationForce(rotation(60, 0, 2, {2, 2, 2}, {2, 2, 2}), {0, 0, 4}, 3), {});  // no axis
}

TEST(NodeMass, HalfOfEachBarsMassAndTheConcentratedMasses) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(4, 0, 0), c = f.node(4, 3, 0);
  f.bar(a, b);
  const int composite = f.bar(b, c);
  f.barRecord(composite).bar.secondMaterial = 2;
  f.barRecord(composite).bar.secondSection = 2;
  const int idle = f.idleNode();
  const SelfWeightProperties props{{0, 78.48, 24.525}, {0, 0.01, 0.04}, {}};
  TMassRec mass;
  mass.node = c;
  mass.mass = 500;  // kg
  TMassRec lost;
  lost.node = idle;
  lost.mass = 900;
  const std::vector<double> m = NodeMass(f.model, props, {mass, lost});
  const double bar1 = 4 * 8.0 * 0.01, bar2 = 3 * (8.0 * 0.01 + 2.5 * 0.04);  // t
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(m[0], bar1 / 2, kTol);
  EXPECT_NEAR(m[1], bar1 / 2 + bar2 / 2, kTol);
  EXPECT_NEAR(m[2], bar2 / 2 + 0.5, kTol);
}

TEST(MassLoads, NodeLoadsAndSumsOfTheActiveNodesWithoutLoadFactor) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(2, 0, 0), c = f.node(0, 3, 0);
  f.bar(a, b);
  const int off = f.bar(a, c);
  CaseSwitchFiles files;
  TSwitchedBarRec r;
  r.bar = off;
  r.scheme = 1;
  files.switchedBars.push_back(r);
  const CaseSwitches switches = PrepareCaseSwitches(f.model, files, 1, 1, 0);  // node c takes no part
  CaseLoads loads{1, 3, 2};
  const TLoadSchemeRec scheme = rotation(30, 0, 1, {0, 0, 0});
  ApplyMassLoads(f.model, scheme, switches, {1, 2, 4}, loads);
  const double omega2 = std::numbers::pi * std::numbers::pi;
  EXPECT_NEAR(loads.nodeLoads[1][0], 2 * omega2 * 2, kTol);
  for (double v : loads.nodeLoads[0]) EXPECT_EQ(v, 0);  // on the axis
  for (double v : loads.nodeLoads[2]) EXPECT_EQ(v, 0);
  EXPECT_NEAR(loads.sums[0], 2 * omega2 * 2, kTol);

  CaseLoads still{1, 3, 2};
  ApplyMassLoads(f.model, rotation(0, 0, 1, {0, 0, 0}), switches, {1, 2, 4}, still);
  for (double v : still.nodeLoads[1]) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace tarvo
