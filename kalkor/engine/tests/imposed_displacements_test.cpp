// Imposed displacements of supported nodes: the spring load k u in the
// node's axes, in the node load record and in the reaction terms.

#include <gtest/gtest.h>

#include <numbers>

#include "kalkor/engine/loads/imposed_displacements.h"
#include "kalkor/engine/tests/calc_model_fixture.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;
using test::turnedAboutZ;

constexpr double kTol = 1e-6;

TInitialDisplacementRec imposed(int node, std::array<float, 6> u, int scheme = 1) {
  TInitialDisplacementRec r;
  r.node = node;
  r.scheme = scheme;
  r.ux = u[0];
  r.uy = u[1];
  r.uz = u[2];
  r.rx = u[3];
  r.ry = u[4];
  r.rz = u[5];
  return r;
}

// A beam between two supported nodes; the first support rigid in every
// component, the second an elastic support acting in UZ and RY only.
struct SupportedBeam : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  int a = f.node(0, 0, 0), b = f.node(5, 0, 0);
  int beam = f.bar(a, b);
  std::vector<TSupportSpringRec> springs = {spring(1, {1e10, 1e10, 1e10, 1e10, 1e10, 1e10}, {1, 1, 1, 1, 1, 1}),
                                            spring(2, {500, 500, 2000, 30, 40, 50}, {0, 0, 1, 0, 1, 0})};
  std::vector<Six> reactions = std::vector<Six>(2);
  ScriptedUserInterface ui;
  CaseLoads loads{1, 2, 1};

  TSupportSpringRec spring(std::int32_t calcNode, std::array<double, 6> k, std::array<int, 6> acting) {
    TSupportSpringRec s;
    s.node = calcNode;
    s.stiffness = k;
    for (std::size_t i = 0; i < 6; ++i) s.equations[i] = acting[i] ? 6 * (calcNode - 1) + static_cast<int>(i) + 1 : 0;
    return s;
  }
  CaseSwitches switches() const {
    CaseSwitches s = PrepareCaseSwitches(f.model, {}, 1, 0, 0);
    s.supportDofActive = {{1, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 0}};
    return s;
  }
};

TEST_F(SupportedBeam, SettlementIsTheSpringLoadKDelta) {
  // 12 mm down at the rigid support, 0.5 degree about Y at the elastic one.
  ApplyInitialDisplacements(f.model, {}, switches(), springs,
                            {imposed(a, {0, 0, -12, 0, 0, 0}), imposed(b, {0, 0, 0, 0, 0.5f, 0})}, loads,
                            reactions, ui);
  const double P = 1e10 * -0.012;
  const double M = 40 * 0.5 * std::numbers::pi / 180;
  EXPECT_NEAR(loads.nodeLoads[0][2] / P, 1, 1e-12);
  EXPECT_NEAR(loads.nodeLoads[1][4], M, kTol);
  EXPECT_NEAR(reactions[0][2] / P, 1, 1e-12);
  EXPECT_NEAR(reactions[1][4], M, kTol);
  for (double s : loads.sums) EXPECT_EQ(s, 0);
}

TEST_F(SupportedBeam, OnlyComponentsWithAnActingSpringTakeTheDisplacement) {
  // The elastic support has stiffness in UX but no spring acts there; its
  // UZ spring is switched off in this case.
  CaseSwitches s = switches();
  s.supportDofActive[1][2] = 0;
  ApplyInitialDisplacements(f.model, {}, s, springs, {imposed(b, {10, 0, 10, 0, 0, 0})}, loads, reactions, ui);
  for (double v : loads.nodeLoads[1]) EXPECT_EQ(v, 0);
  for (double v : reactions[1]) EXPECT_EQ(v, 0);
}

TEST_F(SupportedBeam, NodesWithoutSupportOtherSchemesAndTheLoadFactor) {
  const int c = f.node(5, 5, 0);
  f.bar(b, c);
  CaseLoads l{1, 3, 2};
  LoadRules rules;
  rules.factor = 2;
  CaseSwitches s = PrepareCaseSwitches(f.model, {}, 1, 0, 0);
  s.supportDofActive[0] = {1, 1, 1, 1, 1, 1};
  ApplyInitialDisplacements(f.model, rules, s, springs,
                            {imposed(c, {5, 5, 5, 5, 5, 5}), imposed(a, {1, 0, 0, 0, 0, 0}, 2),
                             imposed(a, {0, 3, 0, 0, 0, 0})},
                            l, reactions, ui);
  EXPECT_NEAR(l.nodeLoads[0][1] / (2 * 1e10 * 0.003), 1, 1e-6);
  EXPECT_EQ(l.nodeLoads[0][0], 0);
  for (double v : l.nodeLoads[2]) EXPECT_EQ(v, 0);
}

// A support in node axes turned 90 degrees about Z: x' = global Y,
// y' = -global X. A displacement of 8 mm along x' through a spring of
// 1000 kN/m pushes the node with 8 kN along x', i.e. along global +Y.
TEST_F(SupportedBeam, NodeAxesAreTurnedOnceSoTheRecordCarriesKUInTheNodesAxes) {
  f.nodeAxes(b, turnedAboutZ(90), false);
  springs[1] = spring(2, {1000, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
  CaseSwitches s = switches();
  s.supportDofActive[1] = {1, 0, 0, 0, 0, 0};
  ApplyInitialDisplacements(f.model, {}, s, springs, {imposed(b, {8, 0, 0, 0, 0, 0})}, loads, reactions, ui);
  // Node loads are global: (0, 8, 0).
  EXPECT_NEAR(loads.nodeLoads[1][0], 0, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][1], 8, kTol);
  // The record turns them into the node's axes once: 8 kN along x', where
  // the spring and its equation are.
  const std::vector<TNodeLoadRec> records = NodeLoadRecords(f.model, loads);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NEAR(records[0].loads[0], 8, kTol);
  EXPECT_NEAR(records[0].loads[1], 0, kTol);
  EXPECT_NEAR(reactions[1][0], 8, kTol);  // reactions stay in the node's axes
}

TEST_F(SupportedBeam, DerivedJobWithoutItsFactorsFileIsSkippedWithTheMessage) {
  LoadRules rules;
  rules.derivedJob = true;
  rules.jobPath = "/j/job";
  ApplyInitialDisplacements(f.model, rules, switches(), springs, {imposed(a, {0, 0, -12, 0, 0, 0})}, loads,
                            reactions, ui);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(loads.nodeLoads[0][2], 0);
}

}  // namespace
}  // namespace tarvo
