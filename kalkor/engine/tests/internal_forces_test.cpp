// Internal forces of single elements from known displacements, against
// values worked out by hand.

#include "kalkor/engine/results/internal_forces.h"

#include <gtest/gtest.h>

#include <vector>

#include "kalkor/engine/elements/frame_bar.h"
#include "kalkor/engine/elements/truss_element.h"

namespace tarvo {
namespace {

TEST(InternalForces, FrameBarIsStiffnessTimesDisplacementsMinusFixedEndForces) {
  // Bar along X, L = 4, EA = 2e6, EIy = 2e4; node 1 clamped, node 2 moved by
  // ux = 0.001 and uz = 0.01 with its rotation held. A uniform qz = -10
  // left -s (negated fixed-end forces) in the record: Fz = 20 at both ends,
  // My1 = -qL²/12 = -13.333, My2 = +13.333.
  FrameBarInput in;
  in.axis = {4, 0, 0};
  in.axes = Mat3::identity();
  in.first.material = {2e8, 8e7, 0};
  in.first.section = {0.01, 0, 0, 1e-5, 1e-4, 5e-5};
  for (int k = 0; k < 6; ++k) in.equations[6 + k] = k + 1;
  const auto bar = buildFrameElement(in);
  ASSERT_TRUE(bar);
  const std::vector<double> x = {0.001, 0, 0.01, 0, 0, 0};

  TBarForcesRec rec;
  const double qL2 = 10.0 * 16 / 12;
  rec.endForces[2] = 20;
  rec.endForces[4] = -qL2;
  rec.endForces[8] = 20;
  rec.endForces[10] = qL2;
  addElasticEndForces(rec, bar->forces, x);

  // EA/L u = 500; 12 EI/L³ w = 37.5; 6 EI/L² w = 75.
  const std::array<double, 12> expected = {-500, 0, 20 - 37.5, 0, -qL2 + 75, 0, 500, 0, 20 + 37.5, 0, qL2 + 75, 0};
  for (int j = 0; j < 12; ++j) EXPECT_NEAR(rec.endForces[j], expected[j], 1e-9) << j;
  // The bar is in equilibrium with its load of -40 kN.
  EXPECT_NEAR(rec.endForces[2] + rec.endForces[8] - 40, 0, 1e-9);
}

TEST(InternalForces, TrussBarReportsTheFirstLayersAxialForce) {
  // Bar (0,0,0)-(3,0,4), EA = 1e5 in the first layer: node 2 moved by
  // (0.003, 0, 0.004) stretches it by 0.005, a tension of 100 kN. The second
  // layer stiffens the bar but its share is not reported.
  TrussBarInput in;
  in.axis = {3, 0, 4};
  in.first.material.E = 1e5;
  in.first.section.A = 1;
  in.second = in.first;
  in.equations2 = {1, 2, 3};
  const auto bar = buildTrussElement(in);
  ASSERT_TRUE(bar);
  TBarForcesRec rec;
  addElasticEndForces(rec, bar->forces, std::vector<double>{0.003, 0, 0.004});
  EXPECT_NEAR(rec.endForces[0], -100, 1e-9);
  EXPECT_NEAR(rec.endForces[6], 100, 1e-9);
  for (int j : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(rec.endForces[j], 0) << j;
}

// A compressed bar along X, L = 4, N = -100 kN, whose end 2 moved 0.01
// along global Z with its rotation held. End 2 has axes of its own (node y'
// along global Z, z' along -Y), so the move comes as 0.01 along its y'. The
// beam-column's end forces in the bar's axes, by hand: EIy = 2e4 kNm²,
// lambda = 100 x 16 / 2e4 = 0.08, s + s c = 6 - lambda / 10 - lambda² / 1400
// = 5.9919954; Fz2 = -Fz1 = (2 (s + s c) EI / L³ + N / L) w = 37.19997 and
// My1 = My2 = (s + s c) EI / L² w = 74.89994.
TEST(InternalForces, BeamColumnEndForcesTurnOutOfTheNodeAxes) {
  const Mat3 nodeAxes = Mat3::fromRows({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  FrameBarInput in;
  in.axis = {4, 0, 0};
  in.axes = Mat3::identity();
  in.first.material = {2e8, 8e7, 0};
  in.first.section = {0.01, 0, 0, 1e-5, 1e-4, 5e-5};
  in.nodeAxes.second = nodeAxes;
  in.axialForce = -100;
  for (int k = 0; k < 6; ++k) in.equations[6 + k] = k + 1;
  const auto bar = buildFrameElement(in);
  ASSERT_TRUE(bar);
  const double N = -100, L = 4, w = 0.01, EI = 2e4, lambda = 0.08;
  const double ssc = 6 - lambda / 10 - lambda * lambda / 1400;
  const double shear = (2 * ssc * EI / (L * L * L) + N / L) * w, moment = ssc * EI / (L * L) * w;
  EXPECT_NEAR(shear, 37.19997, 1e-5);
  EXPECT_NEAR(moment, 74.89994, 1e-5);
  TBarForcesRec rec;
  addElasticEndForces(rec, bar->forces, std::vector<double>{0, w, 0, 0, 0, 0});
  const std::array<double, 12> expected = {0, 0, -shear, 0, moment, 0, 0, 0, shear, 0, moment, 0};
  for (int j = 0; j < 12; ++j) EXPECT_NEAR(rec.endForces[j], expected[j], 1e-9 * moment) << j;
  // Their moment about end 1 balances that of the end force N acting on
  // the moved end: My1 + My2 - L Fz2 = -N w.
  EXPECT_NEAR(rec.endForces[4] + rec.endForces[10] - L * rec.endForces[8], -N * w, 1e-9);
}

TEST(InternalForces, ReactionsFromSprings) {
  TSupportSpringRec spring;
  spring.stiffness = {1e10, 3e4, 2e4, 0, 0, 500};
  spring.equations = {1, 2, 3, 0, 0, 4};
  const std::vector<double> x = {1e-9, 0.5, -0.001, 0.002};
  const ComponentFlags acting = {1, 0, 1, 1, 1, 1};

  TReactionRec rec;
  rec.reactions = {0, 7, 5, 3, 0, 0};  // 5 in UZ: the share of an imposed displacement
  updateReaction(rec, spring, acting, x);
  EXPECT_NEAR(rec.reactions[0], -10, 1e-6);   // -1e10 x 1e-9
  EXPECT_EQ(rec.reactions[1], 0);             // no spring in the case
  EXPECT_NEAR(rec.reactions[2], 5 + 20, 1e-12);
  EXPECT_EQ(rec.reactions[3], 0);             // no equation
  EXPECT_NEAR(rec.reactions[5], -1, 1e-12);
  EXPECT_EQ(rec.states, (std::array<std::uint8_t, 6>{1, 0, 1, 0, 0, 1}));

  // Nonlinear statics: a value taken from the correction, with the state
  // it implies, and a spring acting outside its gap.
  TCorrectionRec correction;
  correction.flags = {TCorrectionRec::kSwitchedOff, 0, TCorrectionRec::kOutsideGap, 0, 0, TCorrectionRec::kFriction};
  correction.values[0] = 12;
  correction.values[5] = -4;
  TReactionRec nonlinear;
  updateReaction(nonlinear, spring, acting, x, &correction);
  EXPECT_EQ(nonlinear.reactions[0], 12);
  EXPECT_NEAR(nonlinear.reactions[2], 20, 1e-12);
  EXPECT_EQ(nonlinear.reactions[5], -4);
  EXPECT_EQ(nonlinear.states, (std::array<std::uint8_t, 6>{2, 0, 2, 0, 0, 3}));
  correction.values[0] = 0;
  updateReaction(nonlinear, spring, acting, x, &correction);
  EXPECT_EQ(nonlinear.states[0], 1);
}

TEST(InternalForces, LayeredSubsoilSpring) {
  TSubsoilSpringRec wgr;
  wgr.node = 14;
  wgr.stiffness = 500;
  wgr.reactionRatio = 0.25;
  TSupportSpringRec record;
  record.stiffness[2] = 500;
  record.equations[2] = 2;
  const auto r = springResult(wgr, record, std::vector<double>{0.1, -0.002});
  EXPECT_EQ(r.node, 14);
  EXPECT_DOUBLE_EQ(r.force, 1.0);
  EXPECT_EQ(r.reactionRatio, 0.25);
}

TEST(InternalForces, FoundationElementOnABar) {
  // A bar along Y (local x' = Y, y' = -X, z' = Z): node 1 sinks 2 mm and
  // moves 1 mm along X, node 2 sinks 1 mm; springs of 1e4 kN/m in every
  // direction. d = A u: node 1 (0, -0.001, -0.002), node 2 (0, 0, -0.001).
  TFoundationElementRec e;
  e.nodeCount = 2;
  e.element = 7;
  e.length = 2;
  const Mat3 a = Mat3::fromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  for (std::size_t n = 0; n < 2; ++n) {
    e.stiffness[n] = {1e4, 1e4, 1e4};
    e.areas[n] = 0.5;
    e.directions[n] = a;
  }
  e.equations[0] = {1, 2, 3};
  e.equations[1] = {4, 5, 6};
  const std::vector<double> x = {0.001, 0, -0.002, 0, 0, -0.001};
  const auto r = foundationResult(e, x, {});
  EXPECT_EQ(r.element, 7);
  const std::array<float, 6> forces = {0, -10, -20, 0, 0, -10};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(r.forces[i], forces[i]) << i;
  EXPECT_EQ(r.areas[1], 0.5);
  EXPECT_EQ(r.directions[9 + 3], -1.0);
  EXPECT_EQ(foundationResult(e, x, {.switchedOff = true}).forces, (std::array<float, 15>{}));

  // The spring forces of the two nodes enter the bar's end forces and span loads.
  TBarForcesRec bar;
  addFoundationToBarForces(bar, r, 2);
  EXPECT_FLOAT_EQ(bar.endForces[1], 10);
  EXPECT_FLOAT_EQ(bar.endForces[2], 20);
  EXPECT_FLOAT_EQ(bar.endForces[8], 10);
  EXPECT_FLOAT_EQ(bar.intensities[1], (7 * -10.0) / 4);   // qy start
  EXPECT_FLOAT_EQ(bar.intensities[4], (3 * 10.0) / 4);    // qy end
  EXPECT_FLOAT_EQ(bar.intensities[2], (7 * -20.0 + 3 * 10) / 4);
  EXPECT_FLOAT_EQ(bar.intensities[5], (7 * -10.0 + 3 * 20) / 4);

  // Nonlinear statics: a direction the iteration switched off carries minus
  // its correction value; on a bar direction 2 is the normal one.
  TCorrectionRec c;
  c.flags[1] = TCorrectionRec::kSwitchedOff;
  c.values[1] = 3;
  c.flags[3] = TCorrectionRec::kSwitchedOff;
  c.values[3] = 0;
  const auto nl = foundationResult(e, x, {.correction = &c, .setStates = true});
  EXPECT_FLOAT_EQ(nl.forces[1], -3);
  EXPECT_EQ(nl.states[1], 2);
  EXPECT_EQ(nl.states[3], 0);  // a friction direction with no force
}

TEST(InternalForces, FreelyExpandingCompositeFrameBarCarriesNoAxialForce) {
  // A composite bar along X (layers of EA/L 5e5 and 1.5e5), clamped at node
  // 1 and free to slide at node 2, is heated: the loads push its end by P1 +
  // P2 = 30 + 12 and it expands freely by 42 / 6.5e5. The force matrix holds
  // both layers, so the fixed-end terms must hold both as well for the bar
  // to report no axial force.
  FrameBarInput in;
  in.axis = {4, 0, 0};
  in.axes = Mat3::identity();
  in.first.material = {2e8, 8e7, 0};
  in.first.section = {0.01, 0, 0, 1e-5, 1e-4, 5e-5};
  in.second = BarLayer{{3e7, 1.25e7, 0}, {0.02, 0, 0, 1e-5, 1e-4, 5e-5}};
  for (int k = 0; k < 6; ++k) in.equations[6 + k] = k + 1;
  const auto bar = buildFrameElement(in);
  ASSERT_TRUE(bar);
  const std::vector<double> x = {42 / 6.5e5, 0, 0, 0, 0, 0};

  BarSpanLoads span;
  addAxialEndForces(span, 30, 12);
  TBarForcesRec rec;
  rec.endForces = span.endForces;
  addElasticEndForces(rec, bar->forces, x);
  EXPECT_NEAR(rec.endForces[0], 0, 1e-9);
  EXPECT_NEAR(rec.endForces[6], 0, 1e-9);
}

}  // namespace
}  // namespace tarvo
