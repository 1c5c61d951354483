// The member beam-column model against Euler's closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "postra/core/lists/beam_column.h"

namespace tarvo::test {
namespace {

// E = 210 000 MPa, I = 1000 cm⁴: E I = 2100 kN m²; L = 5 m.
constexpr double kEI = 210000.0 * 1000.0 * 1e-5;
constexpr double kLength = 5;
const double kEuler = std::numbers::pi * std::numbers::pi * kEI / (kLength * kLength);  // 829.0 kN

constexpr double kHeld = 1e10;

struct Ends {
  const char* name;
  double bottomLateral, bottomRotation, topLateral, topRotation;
  bool bracedAtMiddle;
  double mu;
};

BeamColumn column(const Ends& c, int elements) {
  BeamColumn m;
  m.addBar(kLength, kEI, elements);
  m.lateralSprings.front() = c.bottomLateral, m.rotationSprings.front() = c.bottomRotation;
  m.lateralSprings.back() = c.topLateral, m.rotationSprings.back() = c.topRotation;
  if (c.bracedAtMiddle) m.lateralSprings[m.nodes() / 2] = 1e6;  // "Nieprzesuwny" at the middle node
  return m;
}

TEST(BeamColumn, EulerColumnsOfSeveralElements) {
  const Ends cases[] = {
      {"pinned-pinned", kHeld, 0, kHeld, 0, false, 1.0},
      {"cantilever", kHeld, kHeld, 0, 0, false, 2.0},
      {"fixed-pinned", kHeld, kHeld, kHeld, 0, false, 0.6992},
      {"fixed-fixed", kHeld, kHeld, kHeld, kHeld, false, 0.5},
      // The middle node is the translation of an odd node count: a start
      // vector symmetric about it would find the symmetric mode at 4 Pe.
      {"pinned-pinned braced at mid-height", kHeld, 0, kHeld, 0, true, 0.5},
  };
  for (const Ends& c : cases)
    // Four elements leave the double curvature of a clamped column 0.75 %
    // high; six are within 0.2 %.
    for (int elements : {6, 10}) {
      SCOPED_TRACE(std::string(c.name) + ", elements " + std::to_string(elements));
      const auto load = criticalLoadOf(column(c, elements));
      ASSERT_TRUE(load);
      const double expected = kEuler / (c.mu * c.mu);
      EXPECT_NEAR(load->force, expected, 0.005 * expected);
      ASSERT_EQ(load->shape.size(), static_cast<std::size_t>(elements + 1));
    }
  EXPECT_NEAR(kEuler, 829.0, 0.1);
}

TEST(BeamColumn, OneElementIsCubicAndGivesTwelveInsteadOfPiSquared) {
  // A single cubic element cannot bend into a sine: 12 E I / L², 21.6 %
  // above Euler's force.
  const auto load = criticalLoadOf(column({"one", kHeld, 0, kHeld, 0, false, 1}, 1));
  ASSERT_TRUE(load);
  EXPECT_NEAR(load->force, 12 * kEI / (kLength * kLength), 1e-3);
  EXPECT_NEAR(load->force / kEuler, 1.216, 1e-3);
}

TEST(BeamColumn, ASpringBetweenTheLimitsGivesAForceBetweenThem) {
  // A cantilever whose top is held by a lateral spring k: stiffer than free
  // (μ = 2), softer than pinned on top (μ = 0.699). With k = 3 E I / L³
  // (a beam's tip) the force lies strictly between.
  const Ends c{"spring", kHeld, kHeld, 3 * kEI / (kLength * kLength * kLength), 0, false, 0};
  const auto load = criticalLoadOf(column(c, 8));
  ASSERT_TRUE(load);
  EXPECT_GT(load->force, kEuler / 4 * 1.01);
  EXPECT_LT(load->force, kEuler / (0.6992 * 0.6992) * 0.99);
}

TEST(BeamColumn, AMechanismHasNoCriticalForce) {
  BeamColumn free;
  free.addBar(kLength, kEI, 4);
  EXPECT_FALSE(criticalLoadOf(free));
  // Lateral supports only at one end: still a mechanism.
  free.lateralSprings.front() = kHeld;
  EXPECT_FALSE(criticalLoadOf(free));
}

TEST(BeamColumn, BandEliminationSolvesAndFindsZeroPivots) {
  // 1D chain of three springs of 2 between ground and two nodes: [4 -2; -2 2].
  BandMatrix k(2, 2);
  k.add(0, 0, 4), k.add(0, 1, -2), k.add(1, 1, 2);
  BandFactors f;
  ASSERT_TRUE(f.factorise(k));
  const auto x = f.solve({0, 1});  // u1 = 1/2, u2 = 1/2 + 1/2
  EXPECT_NEAR(x[0], 0.5, 1e-12);
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  BandMatrix singular(2, 2);
  singular.add(0, 0, 2), singular.add(0, 1, -2), singular.add(1, 1, 2);
  EXPECT_FALSE(f.factorise(singular));
}

TEST(BeamColumn, BarMatricesAreSymmetricWithTheTextbookTerms) {
  TSectionRec s;
  s.area = 10, s.inertiaY = 200, s.inertiaZ = 1000, s.torsionConstant = 50;
  TMaterialRec m;
  m.elasticModulus = 210000, m.poissonOrShearModulus = 0.3f;
  const double l = 2;
  const BarMatrix k = BuildFrameStiffness(false, 0, s, m, l);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) EXPECT_DOUBLE_EQ(entry(k, r, c), entry(k, c, r));
  EXPECT_DOUBLE_EQ(entry(k, 0, 0), 210000.0 * 10 / 10 / l);
  EXPECT_DOUBLE_EQ(entry(k, 1, 1), 12 * 2100 / (l * l * l));  // Jz for deflection along y'
  EXPECT_DOUBLE_EQ(entry(k, 2, 2), 12 * 420 / (l * l * l));   // Jy for deflection along z'
  EXPECT_DOUBLE_EQ(entry(k, 1, 5), 6 * 2100 / (l * l));
  EXPECT_DOUBLE_EQ(entry(k, 2, 4), -6 * 420 / (l * l));
  EXPECT_NEAR(entry(k, 3, 3), 210000 / 2.6 * 50 * 1e-5 / l, 1e-6);  // ν = 0.3 as f32
  // Axis code 1 turns the section.
  EXPECT_DOUBLE_EQ(entry(BuildFrameStiffness(false, 1, s, m, l), 1, 1), 12 * 420 / (l * l * l));
  const BarMatrix axial = BuildFrameStiffness(true, 0, s, m, l);
  EXPECT_DOUBLE_EQ(entry(axial, 1, 1), 0);
  EXPECT_DOUBLE_EQ(entry(axial, 6, 0), -entry(k, 0, 0));
  const BarMatrix g = BuildGeometricStiffness(l);
  EXPECT_DOUBLE_EQ(entry(g, 1, 1), 6 / (5 * l));
  EXPECT_DOUBLE_EQ(entry(g, 5, 11), -l / 30);
  EXPECT_DOUBLE_EQ(entry(g, 2, 4), -0.1);
}

TEST(BeamColumn, FootingBlockSprings) {
  TSupportTypeRec t;
  t.beddingModulus = 50, t.blockDimensions = {2, 1, 0.5};
  const auto k = ComputeFootingSprings(t);
  // C = 50 MPa/m = 50 000 kN/m³ under a face of b x h, a x b.
  EXPECT_DOUBLE_EQ(k[0], 50000 * 1 * 0.5);
  EXPECT_DOUBLE_EQ(k[2], 50000 * 2 * 1);
  EXPECT_DOUBLE_EQ(k[4], 1000 * 50 * 1 * (8 + 0.125) / 12);
}

}  // namespace
}  // namespace tarvo::test
