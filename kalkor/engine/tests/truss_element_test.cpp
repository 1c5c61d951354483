// Truss bar records against the closed-form global truss matrix
// k [c c', -c c'; -c c', c c'] with c the bar's direction cosines.

#include <gtest/gtest.h>

#include <cmath>

#include <Eigen/Dense>

#include "kalkor/engine/elements/truss_element.h"

namespace tarvo {
namespace {

using Matrix6d = Eigen::Matrix<double, 6, 6>;

Matrix6d closedForm(const Eigen::Vector3d& c, double k) {
  const Eigen::Matrix3d b = k * c * c.transpose();
  Matrix6d m;
  m << b, -b, -b, b;
  return m;
}

Matrix6d leading(const Matrix12& m) {
  Matrix6d out;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) out(r, c) = m(r, c);
  return out;
}

const MaterialValues kSteel{2.1e8, 0, 7.85};
const MaterialValues kAlu{7.0e7, 0, 2.7};

TEST(TrussElement, CompositeBarStiffnessForceRowAndMasses) {
  // Bar (2, -1, 2), L = 3, cosines (2, -1, 2) / 3.
  TrussBarInput in;
  in.axis = {2, -1, 2};
  in.first = {kSteel, {0.002}};
  in.second = BarLayer{kAlu, {0.003}};
  in.equations1 = {1, 2, 3};
  in.equations2 = {0, 4, 5};
  const auto e = buildTrussElement(in);
  ASSERT_TRUE(e);
  const Eigen::Vector3d c(2.0 / 3, -1.0 / 3, 2.0 / 3);
  const double k1 = 2.1e8 * 0.002 / 3, k2 = 7.0e7 * 0.003 / 3;
  EXPECT_LE((leading(e->matrices.stiffness) - closedForm(c, k1 + k2)).cwiseAbs().maxCoeff(), 1e-7);
  for (int r = 6; r < 12; ++r)
    for (int col = 0; col < 12; ++col) EXPECT_EQ(e->matrices.stiffness(r, col), 0);

  // The force row turns displacements into the first layer's axial force only.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(e->forces.forces(0, i), -k1 * c(i), 1e-8);
    EXPECT_NEAR(e->forces.forces(0, 3 + i), k1 * c(i), 1e-8);
  }
  for (int r = 1; r < 12; ++r)
    for (int col = 0; col < 12; ++col) EXPECT_EQ(e->forces.forces(r, col), 0);
  EXPECT_EQ(e->forces.axes.v, Mat3{}.v);

  // (0.002 x 7.85 + 0.003 x 2.7) x 3 / 2 = 0.03570 t.
  for (double m : e->matrices.masses) EXPECT_NEAR(m, 0.0357, 1e-12);
  const std::array<std::int32_t, 12> equations = {1, 2, 3, 0, 4, 5, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(e->matrices.equations, equations);
  EXPECT_EQ(e->forces.equations, equations);
  EXPECT_EQ(e->matrices.dofPerNode, 3);
  EXPECT_EQ(e->forces.dofPerNode, 3);
}

TEST(TrussElement, EveryDirectionIsOriented) {
  // Along the axes and the diagonals where the reference vector switches.
  const Vec3 axes[] = {{0, 0, 5}, {0, 0, -2}, {3, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, -1, 3}, {-2, 2, -1}};
  for (const Vec3& a : axes) {
    TrussBarInput in;
    in.axis = a;
    in.first = {kSteel, {0.001}};
    const auto e = buildTrussElement(in);
    ASSERT_TRUE(e);
    const double L = norm(a);
    const Eigen::Vector3d c(a.x / L, a.y / L, a.z / L);
    EXPECT_LE((leading(e->matrices.stiffness) - closedForm(c, 2.1e8 * 0.001 / L)).cwiseAbs().maxCoeff(),
              1e-7);
  }
}

TEST(TrussElement, CompressedBarSoftensAcrossItsAxisInGlobalAxes) {
  // Bar along X, L = 2, N = -40: the transverse terms are N / L = -20.
  TrussBarInput in;
  in.axis = {2, 0, 0};
  in.first = {kSteel, {0.001}};
  in.axialForce = -40;
  const auto e = buildTrussElement(in);
  ASSERT_TRUE(e);
  Matrix6d expected = closedForm({1, 0, 0}, 2.1e8 * 0.001 / 2);
  for (int d : {1, 2}) {
    expected(d, d) += -20;
    expected(d + 3, d + 3) += -20;
    expected(d, d + 3) += 20;
    expected(d + 3, d) += 20;
  }
  EXPECT_LE((leading(e->matrices.stiffness) - expected).cwiseAbs().maxCoeff(), 1e-9);
}

TEST(TrussElement, ZeroLengthBarBuildsNothing) {
  TrussBarInput in;
  in.first = {kSteel, {0.001}};
  EXPECT_FALSE(buildTrussElement(in));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

TEST(TrussElement, TurnedIntoTheAxesOfItsEndNode) {
  // Node 2 has axes turned 90 degrees about Z (rows (0,1,0), (-1,0,0), (0,0,1)):
  // the bar direction +X is -UY' there, so k moves to (4,4) and (0,4) = +k.
  TrussBarInput in;
  in.axis = {2, 0, 0};
  in.first = {{2.1e8, 0, 0}, {0.001}};
  in.nodeAxes.second = Mat3::fromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  const auto e = buildTrussElement(in);
  ASSERT_TRUE(e);
  const double k = 2.1e8 * 0.001 / 2;
  EXPECT_NEAR(e->matrices.stiffness(0, 0), k, 1e-9);
  EXPECT_NEAR(e->matrices.stiffness(4, 4), k, 1e-9);
  EXPECT_NEAR(e->matrices.stiffness(0, 4), k, 1e-9);
  EXPECT_NEAR(e->matrices.stiffness(3, 3), 0, 1e-9);
  EXPECT_NEAR(e->forces.forces(0, 4), -k, 1e-9);
}

}  // namespace
}  // namespace tarvo
