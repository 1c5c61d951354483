#include "vavez/core/equation_files.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// Nodes along X joined by bars 1-2, 2-3, ...; every node a calculation node
// numbered as the node.
CalculationModel chain(ModelKind kind, int nodes) {
  CalculationModel m;
  m.kind = kind;
  for (int n = 0; n < nodes; ++n) m.nodes.push_back({static_cast<double>(n), 0, 0});
  for (int n = 1; n < nodes; ++n) {
    TBarRec r;
    r.firstNode = n;
    r.secondNode = n + 1;
    m.bars.push_back(r);
  }
  m.modelNodeCount = nodes;
  m.modelBarCount = nodes - 1;
  m.HostNodes.assign(static_cast<std::size_t>(nodes), 0);
  m.LengthRatios.assign(m.bars.size(), 1.0);
  m.calcNodeCount = nodes;
  for (int n = 1; n <= nodes; ++n) m.NodeMap.push_back(n);
  return m;
}

TDependentNodesRec link(int a, int b, std::array<std::int8_t, 6> common) {
  TDependentNodesRec l;
  l.nodeA = a;
  l.nodeB = b;
  l.common = common;
  return l;
}

EquationFiles equations(const CalculationModel& m, const EquationInputs& in, TJobHeaderRec header = {},
                        EquationOptions options = {}) {
  header.modelKind = static_cast<std::uint8_t>(m.kind);
  const ElementNodeLists lists = BuildElementNodeLists(m);
  return BuildEquationFiles(m, lists, header, in, TestHorizontalSupport(m.kind, in), options);
}

std::int32_t ux(const EquationFiles& f, int k) { return f.numbers[static_cast<std::size_t>(k) - 1].equations[0]; }

// A chain of UX links 1-2, 3-4 and 2-3, in whichever order the links and
// the node numbers come, is one group: one equation, or none when a member
// has none.
TEST(EquationFiles, LinkedFreedomsFormOneGroupWhateverTheOrder) {
  const std::array<std::int8_t, 6> uxOnly{1, 0, 0, 0, 0, 0};
  for (bool removeLast : {false, true}) {
    for (const auto& links : {std::vector<std::pair<int, int>>{{1, 2}, {3, 4}, {2, 3}},
                              std::vector<std::pair<int, int>>{{4, 3}, {2, 1}, {3, 2}}}) {
      CalculationModel m = chain(ModelKind::SpaceFrame, 5);
      for (auto [a, b] : links) m.NodeLinks.push_back(link(a, b, uxOnly));
      EquationInputs in;
      in.hasRemovedDofs = removeLast;
      if (removeLast) {
        TRemovedDofRec r;
        r.node = 4;
        r.removed[0] = 1;
        in.removedDofs.push_back(r);
      }
      const EquationFiles f = equations(m, in);
      for (int k = 2; k <= 4; ++k) EXPECT_EQ(ux(f, k), removeLast ? 0 : ux(f, 1)) << k;
      EXPECT_EQ(ux(f, 1), removeLast ? 0 : 1);
      EXPECT_NE(ux(f, 5), 0);
      // Five nodes of six freedoms, three of the UX freedoms joined to the
      // first (or all four without an equation).
      EXPECT_EQ(f.equationCount, removeLast ? 26 : 27);
    }
  }
}

TEST(EquationFiles, SupportedFreedomLinkedInNaturalVibrationLeavesTheGroupWithoutEquation) {
  CalculationModel m = chain(ModelKind::SpaceFrame, 3);
  m.NodeLinks.push_back(link(1, 3, {1, 0, 0, 0, 0, 0}));
  EquationInputs in;
  TSupportRec s;
  s.node = 1;
  s.fixed = {1, 0, 0, 0, 0, 0};
  in.supports.push_back(s);
  TJobHeaderRec header;
  header.naturalVibration = 1;
  EquationFiles f = equations(m, in, header);
  EXPECT_EQ(ux(f, 1), 0);
  EXPECT_EQ(ux(f, 3), 0);
  // "Podatność podpór" keeps the supported freedom, shared by the link.
  f = equations(m, in, header, EquationOptions{true});
  EXPECT_NE(ux(f, 1), 0);
  EXPECT_EQ(ux(f, 3), ux(f, 1));
  // Statics: supports keep every equation.
  f = equations(m, in);
  EXPECT_EQ(f.equationCount, 17);
}

TEST(EquationFiles, HorizontalSupportQuestionByModelKindAndFiles) {
  EquationInputs none;
  EXPECT_TRUE(TestHorizontalSupport(ModelKind::PlaneFrame, none).ask);
  EXPECT_FALSE(TestHorizontalSupport(ModelKind::StraightBeam, none).ask);
  EXPECT_FALSE(TestHorizontalSupport(ModelKind::Grillage, none).ask);
  EquationInputs removed;
  removed.hasRemovedDofs = true;
  EXPECT_FALSE(TestHorizontalSupport(ModelKind::PlaneFrame, removed).ask);
  EXPECT_FALSE(TestHorizontalSupport(ModelKind::PlaneFrame, removed).supported);
  EquationInputs tangential;
  tangential.subsoilTypes.emplace_back().tangential = 1;
  EXPECT_TRUE(TestHorizontalSupport(ModelKind::SpaceFrame, tangential).supported);
}

TEST(EquationFiles, BeamWithoutHorizontalSupportLosesUxOfTheFirstNode) {
  const CalculationModel m = chain(ModelKind::StraightBeam, 3);
  const EquationFiles f = equations(m, {});
  // Beams use UX, UY and RZ.
  EXPECT_EQ(f.numbers[0].equations, (std::array<std::int32_t, 6>{0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(f.numbers[1].equations, (std::array<std::int32_t, 6>{3, 4, 0, 0, 0, 5}));
  EXPECT_EQ(f.equationCount, 8);
}

TEST(EquationFiles, AxisymmetricNodesOnTheAxisLoseUx) {
  const CalculationModel m = chain(ModelKind::Axisymmetric, 2);
  const EquationFiles f = equations(m, {});
  EXPECT_EQ(f.numbers[0].equations, (std::array<std::int32_t, 6>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(f.numbers[1].equations, (std::array<std::int32_t, 6>{2, 3, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace tarvo::test
