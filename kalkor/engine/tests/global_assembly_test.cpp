// A small space frame assembled from the engine's element records equals a
// dense assembly of textbook matrices turned by direction cosines worked out
// by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "common/geometry/bar_transformation.h"
#include "kalkor/engine/elements/frame_bar.h"
#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/model/half_band.h"
#include "tests/support/textbook_matrices.h"

namespace tarvo {
namespace {

using Eigen::Matrix3d;
using Eigen::MatrixXd;
using test::Matrix12d;
using test::textbookFrame;

const MaterialValues kSteel{2.05e8, 2.05e8 / 2.6, 7.85};
const MaterialValues kConcrete{3.0e7, 1.25e7, 2.5};
const SectionValues kColumn{0.012, 0.005, 0.007, 3e-6, 9e-5, 4e-5};
const SectionValues kBeam{0.008, 0.003, 0.004, 1e-6, 6e-5, 2e-5};
const SectionValues kSlab{0.05, 0.04, 0.04, 2e-4, 3e-4, 1e-4};

// Nodes: 1 (0,0,0) fixed; 2 (0,0,4); 3 (5,2,4) with its own axes turned 30
// degrees about Z; 4 (5,6,1) without UZ.
const Vec3 kNodes[4] = {{0, 0, 0}, {0, 0, 4}, {5, 2, 4}, {5, 6, 1}};
const std::array<std::array<int, 6>, 4> kEquations = {{
    {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 0, 15, 16, 17}}};
constexpr int kEquationCount = 17;

Matrix3d nodeThreeAxes() {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  Matrix3d r;
  r << c, s, 0, -s, c, 0, 0, 0, 1;
  return r;
}

Mat3 toMat3(const Matrix3d& m) {
  Mat3 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out(r, c) = m(r, c);
  return out;
}

struct Bar {
  int node1, node2;        // 0-based
  Matrix3d handAxes;       // rows x', y', z' worked out by hand
  std::uint8_t axisCode;
  std::optional<Vec3> directionPoint;  // relative to node 1
  FrameBarSections sections;
  bool shear;
  Matrix12d textbook;      // local stiffness with the same section values
};

std::vector<Bar> bars() {
  std::vector<Bar> out;
  const double r29 = std::sqrt(29.0);
  {  // Vertical column, no axis code: x' = +Z, reference (dz, dy, 0) gives z' = +Y, y' = +X.
    Bar b{0, 1, {}, 0, std::nullopt, {{kSteel, kColumn, kColumn.A}, {}, 0, {0.5, 0.25}}, false, {}};
    b.handAxes << 0, 0, 1, 1, 0, 0, 0, 1, 0;
    b.textbook = textbookFrame(kSteel.E, kSteel.G, kColumn.A, kColumn.Iy * 0.5, kColumn.Iz * 0.25,
                               kColumn.J, 4);
    out.push_back(b);
  }
  {  // Horizontal beam (5, 2, 0): the space-frame default, z' vertical.
    Bar b{1, 2, {}, 0, std::nullopt, {{kSteel, kBeam, kBeam.A}}, true, {}};
    b.handAxes << 5 / r29, 2 / r29, 0, -2 / r29, 5 / r29, 0, 0, 0, 1;
    const double L = r29;
    const double phiY = 12 * kSteel.E * kBeam.Iz / (kSteel.G * kBeam.Asy * L * L);
    const double phiZ = 12 * kSteel.E * kBeam.Iy / (kSteel.G * kBeam.Asz * L * L);
    b.textbook = textbookFrame(kSteel.E, kSteel.G, kBeam.A, kBeam.Iy, kBeam.Iz, kBeam.J, L, phiY, phiZ);
    out.push_back(b);
  }
  {  // Inclined composite bar (0, 4, -3), direction point +X from node 3:
     // z' = axis x (1,0,0) normalised = (0,-0.6,-0.8), y' = z' x x' = (1,0,0).
    Bar b{2, 3, {}, 0, Vec3{1, 0, 0},
          {{kSteel, kBeam, kBeam.A}, FrameLayerSource{kConcrete, kSlab, kSlab.A}, 1}, false, {}};
    b.handAxes << 0, 0.8, -0.6, 1, 0, 0, 0, -0.6, -0.8;
    b.textbook = textbookFrame(kSteel.E, kSteel.G, kBeam.A, kBeam.Iz, kBeam.Iy, kBeam.J, 5) +
                 textbookFrame(kConcrete.E, kConcrete.G, kSlab.A, kSlab.Iz, kSlab.Iy, kSlab.J, 5);
    out.push_back(b);
  }
  return out;
}

std::optional<Mat3> engineNodeAxes(int node) {
  if (node == 2) return toMat3(nodeThreeAxes());
  return std::nullopt;
}

// Dense reference: K_global = T' K T with T of the hand axes, then turned
// into the node's own axes (u_global = R' u_node), scattered by node.
MatrixXd referenceAssembly() {
  MatrixXd K = MatrixXd::Zero(kEquationCount, kEquationCount);
  for (const Bar& b : bars()) {
    Matrix12d T = Matrix12d::Zero();
    for (int block = 0; block < 4; ++block) {
      const int node = block < 2 ? b.node1 : b.node2;
      Matrix3d t = b.handAxes;
      if (node == 2) t = b.handAxes * nodeThreeAxes().transpose();
      T.block<3, 3>(3 * block, 3 * block) = t;
    }
    const Matrix12d k = T.transpose() * b.textbook * T;
    const int nodes[2] = {b.node1, b.node2};
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c) {
        const int er = kEquations[nodes[r / 6]][r % 6], ec = kEquations[nodes[c / 6]][c % 6];
        if (er > 0 && ec > 0) K(er - 1, ec - 1) += k(r, c);
      }
  }
  return K;
}

TEST(GlobalAssembly, EngineRecordsEqualTextbookAssembly) {
  MatrixXd K = MatrixXd::Zero(kEquationCount, kEquationCount);
  HalfBand band;
  for (const Bar& b : bars()) {
    const Vec3 axis = kNodes[b.node2] - kNodes[b.node1];
    const FrameBarAxes axes = frameBarAxes(axis, b.axisCode, b.directionPoint, DefaultBarAxes::VerticalZ);
    ASSERT_TRUE(axes.oriented);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(axes.axes(r, c), b.handAxes(r, c), 1e-14);
    const FrameLayers layers = resolveFrameLayers(b.sections);
    FrameBarInput in;
    in.axis = axis;
    in.axes = axes.axes;
    in.first = layers.first;
    in.second = layers.second;
    in.shearDeformation = b.shear;
    for (int i = 0; i < 6; ++i) {
      in.equations[i] = kEquations[b.node1][i];
      in.equations[6 + i] = kEquations[b.node2][i];
    }
    in.nodeAxes = {engineNodeAxes(b.node1), engineNodeAxes(b.node2)};
    const auto e = buildFrameElement(in);
    ASSERT_TRUE(e);
    band.add(equationRange(e->matrices.equations));
    const auto& q = e->matrices.equations;
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c)
        if (q[r] > 0 && q[c] > 0) K(q[r] - 1, q[c] - 1) += e->matrices.stiffness(r, c);
  }
  const MatrixXd expected = referenceAssembly();
  EXPECT_LE((K - expected).cwiseAbs().maxCoeff(), 1e-9 * expected.cwiseAbs().maxCoeff());
  // Column 1..6, beam 1..12, inclined bar 7..17: the beam is the widest.
  EXPECT_EQ(band.width(), 12);
}

TEST(HalfBand, RangeIgnoresMissingEquations) {
  const std::int32_t some[] = {0, 9, 0, 4, 12, 0};
  const EquationRange r = equationRange(some);
  EXPECT_EQ(r.lowest, 4);
  EXPECT_EQ(r.highest, 12);
  const std::int32_t none[] = {0, 0, 0};
  const EquationRange empty = equationRange(none);
  EXPECT_TRUE(empty.empty());
  HalfBand band;
  band.add(empty);
  EXPECT_EQ(band.width(), 0);
  band.add(r);
  EXPECT_EQ(band.width(), 9);
}

}  // namespace
}  // namespace tarvo
