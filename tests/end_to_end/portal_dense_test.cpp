// A plane portal frame computed by the programs against a dense solution of
// the same model built here from textbook bar matrices with Eigen: the same
// bars, the same 1e10 springs at the clamped feet, the same loads.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <cmath>

#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"
#include "tests/support/textbook_matrices.h"

namespace tarvo::test {
namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

struct DenseBar {
  int first, second;  // 0-based nodes
  Eigen::Vector3d reference;  // lies in x'y' on the side of positive y'
  double area, inertia;  // m², m⁴
  double q = 0;          // downward load per length, global -Z [kN/m]
};

struct DenseSolution {
  VectorXd u;                                  // UX, UZ, RY per node
  std::vector<Eigen::Matrix<double, 12, 1>> endForces;  // per bar, local
};

// Rows x', y', z' of a bar: x' along it, y' towards the reference vector.
Eigen::Matrix3d barAxes(const Eigen::Vector3d& axis, const Eigen::Vector3d& reference) {
  const Eigen::Vector3d x = axis.normalized();
  const Eigen::Vector3d y = (reference - reference.dot(x) * x).normalized();
  Eigen::Matrix3d r;
  r.row(0) = x;
  r.row(1) = y;
  r.row(2) = x.cross(y);
  return r;
}

// Equivalent node loads of a uniform local load (qx, qy, qz) on a clamped
// bar, in the order of the textbook matrix.
Eigen::Matrix<double, 12, 1> equivalentLoads(const Eigen::Vector3d& q, double L) {
  Eigen::Matrix<double, 12, 1> f;
  const double h = L / 2, m = L * L / 12;
  f << q.x() * h, q.y() * h, q.z() * h, 0, -q.z() * m, q.y() * m,
       q.x() * h, q.y() * h, q.z() * h, 0, q.z() * m, -q.y() * m;
  return f;
}

DenseSolution solveDense(const std::vector<Eigen::Vector3d>& nodes, const std::vector<DenseBar>& bars,
                         const std::vector<int>& clamped, const VectorXd& nodeLoads) {
  const int n = static_cast<int>(nodes.size());
  constexpr int kPlane[3] = {0, 2, 4};  // UX, UZ, RY of the six
  MatrixXd K = MatrixXd::Zero(3 * n, 3 * n);
  VectorXd F = nodeLoads;
  std::vector<Eigen::Matrix<double, 12, 12>> locals, transforms;
  std::vector<Eigen::Matrix<double, 12, 1>> fixedEnd;
  for (const DenseBar& b : bars) {
    const Eigen::Vector3d axis = nodes[b.second] - nodes[b.first];
    const double L = axis.norm();
    const Eigen::Matrix3d r = barAxes(axis, b.reference);
    Eigen::Matrix<double, 12, 12> T = Eigen::Matrix<double, 12, 12>::Zero();
    for (int k = 0; k < 4; ++k) T.block<3, 3>(3 * k, 3 * k) = r;
    const Matrix12d k = textbookFrame(kSteelE, kSteelG, b.area, b.inertia, b.inertia, b.inertia, L);
    const Eigen::Matrix<double, 12, 12> kg = T.transpose() * k * T;
    const Eigen::Matrix<double, 12, 1> feq = equivalentLoads(r * Eigen::Vector3d(0, 0, -b.q), L);
    const Eigen::Matrix<double, 12, 1> fg = T.transpose() * feq;
    const int ends[2] = {b.first, b.second};
    for (int e = 0; e < 2; ++e)
      for (int i = 0; i < 3; ++i) {
        F(3 * ends[e] + i) += fg(6 * e + kPlane[i]);
        for (int f = 0; f < 2; ++f)
          for (int j = 0; j < 3; ++j) K(3 * ends[e] + i, 3 * ends[f] + j) += kg(6 * e + kPlane[i], 6 * f + kPlane[j]);
      }
    locals.push_back(k);
    transforms.push_back(T);
    fixedEnd.push_back(feq);
  }
  for (int node : clamped)
    for (int i = 0; i < 3; ++i) K(3 * node + i, 3 * node + i) += kRigidSpringStiffness;

  DenseSolution s;
  s.u = K.ldlt().solve(F);
  for (std::size_t e = 0; e < bars.size(); ++e) {
    Eigen::Matrix<double, 12, 1> ug = Eigen::Matrix<double, 12, 1>::Zero();
    const int ends[2] = {bars[e].first, bars[e].second};
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 3; ++i) ug(6 * k + kPlane[i]) = s.u(3 * ends[k] + i);
    s.endForces.push_back(locals[e] * transforms[e] * ug - fixedEnd[e]);
  }
  return s;
}

// Columns 4 m high, beam 6 m; column and beam sections differ. Schemes: a
// horizontal force at the top of the left column, a uniform load on the
// beam, and both with a node moment at the right corner.
TEST(EndToEndPortal, PortalFrameMatchesADenseSolutionOfTheSameModel) {
  TempFolder dir;
  JobBuilder b(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  const double columnA = 60, columnI = 5000, beamA = 80, beamI = 12000;  // cm², cm⁴
  b.section("Słup", columnA, columnI);
  b.section("Rygiel", beamA, beamI);
  const std::vector<Eigen::Vector3d> nodes{{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}};
  for (const auto& p : nodes) b.node(p.x(), p.y(), p.z());
  // Local axes by axis codes (the reference direction that lies in x'y'):
  // +X for the left column, -X for the right one, +Z for the beam.
  auto bar = [&b](int first, int second, int section, std::uint8_t axisCode) {
    TBarRec r;
    r.firstNode = first;
    r.secondNode = second;
    r.material = 1;
    r.section = static_cast<std::uint8_t>(section);
    r.axisCode = axisCode;
    b.bar(r);
  };
  bar(1, 2, 1, 1);
  bar(2, 3, 2, 3);
  bar(4, 3, 1, 4);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  const double H = 25, q = 18, M = 40;
  const int wind = b.scheme("Wiatr");
  b.nodalForce(wind, 2, static_cast<float>(H), 0, 0);
  const int gravity = b.scheme("Stałe");
  const int type = b.lineLoadType("q", 0, 0, static_cast<float>(-q));
  b.barLineLoad(gravity, 2, type);
  const int both = b.scheme("Razem");
  b.nodalForce(both, 2, static_cast<float>(H), 0, 0);
  b.nodalForce(both, 3, 0, 0, 0, 0, static_cast<float>(M), 0);
  b.barLineLoad(both, 2, type);

  const SolvedJob r = prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;

  const double column[2] = {columnA / 1e4, columnI / 1e8}, beam[2] = {beamA / 1e4, beamI / 1e8};
  for (const int scheme : {wind, gravity, both}) {
    SCOPED_TRACE(scheme);
    const bool loaded = scheme != wind;
    const std::vector<DenseBar> bars{{0, 1, {1, 0, 0}, column[0], column[1]},
                                     {1, 2, {0, 0, 1}, beam[0], beam[1], loaded ? q : 0},
                                     {3, 2, {-1, 0, 0}, column[0], column[1]}};
    VectorXd loads = VectorXd::Zero(12);
    if (scheme != gravity) loads(3) = H;
    if (scheme == both) loads(8) = M;
    const DenseSolution d = solveDense(nodes, bars, {0, 3}, loads);

    // Independent arithmetic on a system of condition about 1e10 / EI:
    // agreement to 1e-7 of the largest value of each kind.
    const double uScale = d.u.cwiseAbs().maxCoeff();
    for (int node = 0; node < 4; ++node) {
      const auto& v = r.displacement(scheme, node + 1).values;
      EXPECT_NEAR(v[0], d.u(3 * node), 1e-7 * uScale) << "UX " << node + 1;
      EXPECT_NEAR(v[2], d.u(3 * node + 1), 1e-7 * uScale) << "UZ " << node + 1;
      EXPECT_NEAR(v[4], d.u(3 * node + 2), 1e-7 * uScale) << "RY " << node + 1;
    }
    double fScale = 0;
    for (const auto& f : d.endForces) fScale = std::max(fScale, f.cwiseAbs().maxCoeff());
    for (int bar = 0; bar < 3; ++bar) {
      const auto& f = r.forces(scheme, bar + 1).endForces;
      for (int k = 0; k < 12; ++k) EXPECT_NEAR(f[k], d.endForces[bar](k), 1e-7 * fScale) << "bar " << bar + 1 << " force " << k;
    }
  }
}

}  // namespace
}  // namespace tarvo::test
