// Frame bar matrices against the textbook matrices written out in
// textbook_matrices.h, case by case.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "kalkor/engine/elements/beam_column.h"
#include "kalkor/engine/elements/frame_bar.h"
#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/elements/geometric_stiffness.h"
#include "tests/support/textbook_matrices.h"

namespace tarvo {
namespace {

using test::Matrix12d;
using test::textbookFrame;

Matrix12d toEigen(const Matrix12& m) {
  Matrix12d out;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) out(r, c) = m(r, c);
  return out;
}

void expectNear(const Matrix12d& actual, const Matrix12d& expected) {
  const double scale = expected.cwiseAbs().maxCoeff();
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c)
      EXPECT_NEAR(actual(r, c), expected(r, c), 1e-12 * scale) << "entry (" << r << ", " << c << ")";
}

constexpr double kL = 3.0;
const MaterialValues kSteel{2.1e8, 8.1e7, 7.85};
const MaterialValues kConcrete{3.0e7, 1.25e7, 2.5};
const SectionValues kSection{0.01, 0.004, 0.006, 2e-6, 8e-5, 3e-5};
const SectionValues kSection2{0.06, 0.05, 0.04, 4e-4, 5e-4, 2e-4};

Matrix12d eb(const MaterialValues& m, const SectionValues& s) {
  return textbookFrame(m.E, m.G, s.A, s.Iy, s.Iz, s.J, kL);
}
Matrix12d timoshenko(const MaterialValues& m, const SectionValues& s) {
  const double phiY = 12 * m.E * s.Iz / (m.G * s.Asy * kL * kL);
  const double phiZ = 12 * m.E * s.Iy / (m.G * s.Asz * kL * kL);
  return textbookFrame(m.E, m.G, s.A, s.Iy, s.Iz, s.J, kL, phiY, phiZ);
}
SectionValues swapped(SectionValues s) {
  std::swap(s.Iy, s.Iz);
  std::swap(s.Asy, s.Asz);
  return s;
}
SectionValues scaled(SectionValues s, double aboutY, double aboutZ) {
  s.Iy *= aboutY;
  s.Iz *= aboutZ;
  return s;
}

struct FrameCase {
  std::string name;
  FrameBarSections bar;
  bool shear;
  Matrix12d expected;
};

TEST(FrameElement, LocalStiffnessEqualsTextbookMatrices) {
  const FrameLayerSource steel{kSteel, kSection, kSection.A};
  const FrameLayerSource concrete{kConcrete, kSection2, kSection2.A};
  SectionValues noShearArea = kSection;
  noShearArea.Asy = 0;
  const FrameCase cases[] = {
      {"Euler-Bernoulli", {steel}, false, eb(kSteel, kSection)},
      {"shear deformation", {steel}, true, timoshenko(kSteel, kSection)},
      {"shear flag without shear area", {{kSteel, noShearArea, 0}}, true, eb(kSteel, noShearArea)},
      {"rotation code 1", {steel, {}, 1}, true, timoshenko(kSteel, swapped(kSection))},
      {"rotation code 2", {steel, {}, 2}, true, timoshenko(kSteel, kSection)},
      {"rotation code 3", {steel, {}, 3}, false, eb(kSteel, swapped(kSection))},
      {"multipliers", {steel, {}, 0, {0.5, 0.2}}, false, eb(kSteel, scaled(kSection, 0.5, 0.2))},
      {"multipliers after the turn", {steel, {}, 1, {0.5, 0.2}}, false,
       eb(kSteel, scaled(swapped(kSection), 0.5, 0.2))},
      {"second layer", {steel, concrete}, false, eb(kSteel, kSection) + eb(kConcrete, kSection2)},
      {"second layer with shear", {steel, concrete}, true,
       timoshenko(kSteel, kSection) + timoshenko(kConcrete, kSection2)},
      {"second layer turned and multiplied", {steel, concrete, 3, {0.25, 0.5}}, false,
       eb(kSteel, scaled(swapped(kSection), 0.25, 0.5)) +
           eb(kConcrete, scaled(swapped(kSection2), 0.25, 0.5))},
      {"cable", {steel, {}, 1, {0.5, 0.5}, true}, true,
       textbookFrame(kSteel.E, kSteel.G, kSection.A, 0, 0, 0, kL)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameLayers layers = resolveFrameLayers(c.bar);
    FrameBarInput in;
    in.axis = {kL, 0, 0};
    in.axes = Mat3::identity();
    in.first = layers.first;
    in.second = layers.second;
    in.shearDeformation = c.shear;
    in.massPerLength = layers.massPerLength;
    const auto element = buildFrameElement(in);
    ASSERT_TRUE(element);
    expectNear(toEigen(element->matrices.stiffness), c.expected);
    expectNear(toEigen(element->forces.forces), c.expected);
  }
}

TEST(FrameElement, MassesAndEquationsOfBothLayers) {
  const FrameLayers layers = resolveFrameLayers(
      {{kSteel, kSection, kSection.A}, FrameLayerSource{kConcrete, kSection2, kSection2.A}});
  FrameBarInput in;
  in.axis = {0, kL, 0};
  in.axes = Mat3::fromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  in.first = layers.first;
  in.second = layers.second;
  in.massPerLength = layers.massPerLength;
  for (int i = 0; i < 12; ++i) in.equations[i] = i < 6 ? 0 : 10 + i;
  const auto e = buildFrameElement(in);
  ASSERT_TRUE(e);
  // (0.01 x 7.85 + 0.06 x 2.5) x 3 / 2 = 0.342750 t at each translation.
  for (double m : e->matrices.masses) EXPECT_NEAR(m, 0.34275, 1e-12);
  EXPECT_EQ(e->matrices.equations, in.equations);
  EXPECT_EQ(e->forces.equations, in.equations);
  EXPECT_EQ(e->matrices.dofPerNode, 6);
  EXPECT_EQ(e->forces.axes.v, in.axes.v);
}

TEST(FrameElement, ZeroLengthBarBuildsNothing) {
  FrameBarInput in;
  in.first = {kSteel, kSection};
  EXPECT_FALSE(buildFrameElement(in));
}

// The stability functions by their textbook closed forms, u² = lambda:
// compression s = u (sin u - u cos u) / (2 - 2 cos u - u sin u), s c =
// u (u - sin u) / (same); tension the hyperbolic twins, s = u (u cosh u -
// sinh u) / (2 - 2 cosh u + u sinh u), s c = u (sinh u - u) / (same). On
// both sides of the series' bound |lambda| = 1 and at the pinned member's
// critical force (u = pi: s = s c = pi² / 4); near 0 the Taylor terms
// s = 4 - 2 lambda / 15, s c = 2 + lambda / 30.
TEST(BeamColumn, StabilityFunctionsMeetTheirClosedForms) {
  auto closed = [](double lambda) {
    const double u = std::sqrt(std::fabs(lambda));
    if (lambda > 0) {
      const double d = 2 - 2 * std::cos(u) - u * std::sin(u);
      return std::pair{u * (std::sin(u) - u * std::cos(u)) / d, u * (u - std::sin(u)) / d};
    }
    const double d = 2 - 2 * std::cosh(u) + u * std::sinh(u);
    return std::pair{u * (u * std::cosh(u) - std::sinh(u)) / d, u * (std::sinh(u) - u) / d};
  };
  for (double lambda : {0.9, 0.999, 1.001, 2.5, 20.0, -0.9, -0.999, -1.001, -7.0, -400.0}) {
    SCOPED_TRACE(lambda);
    const StabilityFunctions f = stabilityFunctions(lambda);
    const auto [s, sc] = closed(lambda);
    EXPECT_NEAR(f.s, s, 1e-12 * std::fabs(s));
    EXPECT_NEAR(f.sc, sc, 1e-12 * std::fabs(sc));
  }
  const double pi2 = std::numbers::pi * std::numbers::pi;
  EXPECT_NEAR(stabilityFunctions(pi2).s, pi2 / 4, 1e-12);
  EXPECT_NEAR(stabilityFunctions(pi2).sc, pi2 / 4, 1e-12);
  for (double lambda : {1e-12, -1e-12, 1e-5, -1e-5}) {
    EXPECT_NEAR(stabilityFunctions(lambda).s, 4 - 2 * lambda / 15, 1e-12) << lambda;
    EXPECT_NEAR(stabilityFunctions(lambda).sc, 2 + lambda / 30, 1e-12) << lambda;
  }
  // A tie of k L = u = 400: coth u = 1 and u / sinh u = 0 to rounding, so
  // s = u (u - 1) / (u - 2) = 401.005025 and s c = u / (u - 2) = 1.005025.
  EXPECT_NEAR(stabilityFunctions(-160000).s, 400.0 * 399 / 398, 1e-9);
  EXPECT_NEAR(stabilityFunctions(-160000).sc, 400.0 / 398, 1e-12);
}

// Both records of a bar under an axial force bend as the beam-column: a
// small N adds the consistent geometric matrix to first order in N (the
// cubic's matrix is the Taylor term of the exact one), in both planes and
// with their signs; N = 0 keeps the first-order matrices exactly.
TEST(BeamColumn, BothRecordsTakeTheBeamColumnAndZeroForceKeepsFirstOrder) {
  FrameBarInput in;
  in.axis = {kL, 0, 0};
  in.axes = Mat3::identity();
  in.first = {kSteel, kSection};
  for (double N : {-2.0, 2.0}) {
    SCOPED_TRACE(N);
    in.axialForce = N;
    const auto e = buildFrameElement(in);
    ASSERT_TRUE(e);
    EXPECT_EQ(toEigen(e->matrices.stiffness), toEigen(e->forces.forces));
    const Matrix12d expected = eb(kSteel, kSection) + test::textbookGeometric(N, kL);
    const Matrix12d gain = toEigen(e->forces.forces) - eb(kSteel, kSection);
    const double geometricScale = test::textbookGeometric(N, kL).cwiseAbs().maxCoeff();
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c)
        EXPECT_NEAR(toEigen(e->forces.forces)(r, c), expected(r, c), 1e-3 * geometricScale) << r << ", " << c;
    EXPECT_GT(gain.cwiseAbs().maxCoeff(), 0.5 * geometricScale);
  }
  // By hand at N = -300 kN: lambda = 300 x 9 / (2.1e8 x 3e-5) = 0.428571
  // about z', s = 3.942533, s c = 2.014478 (the closed forms above), and the
  // sway 2 (s + s c) EI / L³ + N / L.
  in.axialForce = -300;
  const auto e = buildFrameElement(in);
  ASSERT_TRUE(e);
  const double EI = kSteel.E * kSection.Iz;
  const StabilityFunctions f = stabilityFunctions(300 * kL * kL / EI);
  EXPECT_NEAR(f.s, 3.942533, 1e-6);
  EXPECT_NEAR(f.sc, 2.014478, 1e-6);
  EXPECT_NEAR(e->forces.forces(5, 5), f.s * EI / kL, 1e-9);
  EXPECT_NEAR(e->forces.forces(5, 11), f.sc * EI / kL, 1e-9);
  EXPECT_NEAR(e->forces.forces(1, 1), 2 * (f.s + f.sc) * EI / (kL * kL * kL) - 300 / kL, 1e-9);
  // With shear deformation a vanishing force meets the Timoshenko matrix:
  // the shear flexibility joins the beam-column's rotations from the chord.
  in.shearDeformation = true;
  in.axialForce = 1e-9;
  const auto sheared = buildFrameElement(in);
  ASSERT_TRUE(sheared);
  expectNear(toEigen(sheared->forces.forces), timoshenko(kSteel, kSection));
  in.shearDeformation = false;
  in.axialForce = 0.0;
  const auto zero = buildFrameElement(in);
  in.axialForce.reset();
  const auto first = buildFrameElement(in);
  ASSERT_TRUE(zero && first);
  EXPECT_EQ(toEigen(zero->matrices.stiffness), toEigen(first->matrices.stiffness));
  EXPECT_EQ(toEigen(zero->forces.forces), toEigen(first->forces.forces));
}

TEST(GeometricStiffness, TrussOnlyInCompression) {
  Matrix12 tension, compression;
  addTrussGeometricStiffness(tension, 50, 2);
  addTrussGeometricStiffness(compression, -50, 2);
  EXPECT_EQ(toEigen(tension), Matrix12d::Zero());
  Matrix12d expected = Matrix12d::Zero();
  for (int d : {1, 2}) {
    expected(d, d) = expected(d + 3, d + 3) = -25;
    expected(d, d + 3) = expected(d + 3, d) = 25;
  }
  EXPECT_EQ(toEigen(compression), expected);
}

}  // namespace
}  // namespace tarvo
