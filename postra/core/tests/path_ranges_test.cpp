/*
 * Checks how the values shown along a picked path are worked out: support reactions, subgrade
 * values and deflections. The fixture solves a small portal frame in a temporary folder and opens
 * its results, so most expected numbers come from a real run. A test writes the path straight into
 * the state, calls a range function and compares the output with records read back from the result
 * files or written by the test itself. The range functions also set the chart's unit, which the
 * tests read from the same choices object.
 */
#include "postra/core/results/path_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

class PathRanges : public ::testing::Test {
 protected:
  void SetUp() override {
    solved = computedPortal(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  }
  // calcNodeOf counts from zero while the path numbers calculation nodes from one, hence the added
  // 1; the envelope test takes it off again to index the records.
  std::int32_t calcNode(std::int32_t modelNode) const { return run.state.model.calcNodeOf(modelNode) + 1; }
  // Has to stay ahead of run, which is built from a path inside this folder: members are built in
  // the order of their declaration.
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
  ChartChoices chart;
};

TEST_F(PathRanges, UnitReactionsAreDividedByTheLengthEachNodeCarries) {
  ResultsState& s = run.state;
  ASSERT_EQ(s.JobHeader.elasticSupportCount, 2);
  // The two feet, 4 m apart, picked as one segment.
  s.later.PathNodes = {calcNode(1), calcNode(4)};
  s.later.PathSegments = {2};
  s.variants.CurrentVariant[0] = 1;
  auto swr = s.job.readAll(files::kSWR);
  ASSERT_TRUE(swr);
  std::vector<double> expected;
  for (std::int32_t node : {1, 4}) {
    // The search is limited to the first two records, one for each of the two supports asserted
    // above.
    auto r = std::find_if(swr->begin(), swr->begin() + 2, [node](const TReactionRec& x) { return x.node == node; });
    ASSERT_NE(r, swr->begin() + 2);
    expected.push_back(r->reactions[2]);  // RZ
  }
  chart.reactionComponent = 3;
  std::vector<double> whole, unit;
  ComputeForceRange(s, chart, run.ui, whole);
  EXPECT_EQ(chart.ValueUnit, "kN");
  chart.unitReactions = true;
  ComputeForceRange(s, chart, run.ui, unit);
  EXPECT_EQ(chart.ValueUnit, "kN/m");
  ASSERT_EQ(whole.size(), 2u);
  ASSERT_EQ(unit.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NE(expected[i], 0.0);
    EXPECT_DOUBLE_EQ(whole[i], expected[i]);
    // The single 4 m segment gives each of its two end nodes half its length, 2 m, so the number
    // in kN halves when it becomes kN/m.
    EXPECT_DOUBLE_EQ(unit[i], expected[i] / 2.0);
  }
  EXPECT_TRUE(run.ui.messages().empty());
}

TEST_F(PathRanges, AMissingReactionFileLeavesTheOutputEmpty) {
  ResultsState& s = run.state;
  s.later.PathNodes = {calcNode(1)};
  ASSERT_TRUE(s.job.remove("SWR"));
  // The old value 5 is there to show that a failed read clears the output instead of leaving stale
  // numbers behind.
  std::vector<double> out{5};
  ComputeForceRange(s, chart, run.ui, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(run.ui.messages().size(), 1u);
}

TEST_F(PathRanges, SubgradeRatiosOnlyWhereTheSpringsGiveThem) {
  ResultsState& s = run.state;
  s.later.PathNodes = {calcNode(1), calcNode(2)};
  std::vector<double> out{7, 8};
  ComputeSubgradeRange(s, chart, run.ui, out);
  EXPECT_EQ(out, (std::vector<double>{7, 8}));
  EXPECT_EQ(chart.ValueUnit, "kPa");
  TSubsoilSpringRec first, second;
  first.node = 1;
  first.stiffness = 300;
  first.reactionRatio = 0;  // no ratio for node 1
  second.node = 2;
  second.stiffness = 300;
  second.reactionRatio = 4;
  ASSERT_TRUE(s.job.typed(files::kWGR).rewrite({first, second}));
  ComputeSubgradeRange(s, chart, run.ui, out);
  // Node 1 keeps its earlier 7 because its ratio is zero; node 2 gets 300 / 4 = 75.
  EXPECT_EQ(out, (std::vector<double>{7, 75}));
  std::vector<double> untouched{1};
  // With an empty path neither the output nor the unit is touched, unlike the first call above,
  // which set the unit although it left the values alone.
  s.later.PathNodes.clear();
  chart.ValueUnit.clear();
  ComputeSubgradeRange(s, chart, run.ui, untouched);
  EXPECT_EQ(untouched, std::vector<double>{1});
  EXPECT_TRUE(chart.ValueUnit.empty());
}

TEST_F(PathRanges, TheEnvelopeOfDeflectionsGivesMaximaThenMinima) {
  ResultsState& s = run.state;
  // Both schemes variable: the maximum sums the positive values, the
  // minimum the negative ones.
  s.variants.VariantAttributes = {2, 2};
  s.variants.LoadMultipliers = {1, 1};
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  s.later.PathNodes = {calcNode(2), calcNode(3)};
  chart.deflectionChecks = {1, 0, 0, 0, 0, 0};
  SetDeflectionComponents(s, chart);
  std::vector<double> out;
  ComputeDeflectionRange(s, chart, run.ui, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(chart.ValueUnit, "mm");
  auto prs = s.job.readAll(files::kPRS);
  ASSERT_TRUE(prs);
  const std::size_t nodes = s.model.calcNodeCount();
  for (std::size_t i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(s.later.PathNodes[i] - 1);
    double plus = 0, minus = 0;
    for (std::size_t v = 0; v < 2; ++v) {
      // Records run variant by variant with one per calculation node, so variant v starts at v *
      // nodes; the factor turns metres into millimetres.
      const double ux = (*prs)[v * nodes + k].values[0] * 1000;
      (ux > 0 ? plus : minus) += ux;
    }
    EXPECT_NEAR(out[i], plus, 1e-9);
    EXPECT_NEAR(out[2 + i], minus, 1e-9);
  }
  s.options.envelopeExtent = EnvelopeExtent::OnlyMinimum;
  ComputeDeflectionRange(s, chart, run.ui, out);
  ASSERT_EQ(out.size(), 2u);
  // A single variant: its own value; a rotation in degrees.
  s.variants.CurrentVariant[0] = 2;
  chart.deflectionChecks = {0, 0, 0, 0, 1, 0};
  SetDeflectionComponents(s, chart);
  ComputeDeflectionRange(s, chart, run.ui, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(chart.ValueUnit, "°");
  const auto k = static_cast<std::size_t>(s.later.PathNodes[0] - 1);
  EXPECT_NEAR(out[0], (*prs)[nodes + k].values[4] * 180.0 / 3.141592653589793, 1e-9);
}

TEST(DeflectionComponents, TheFullMenuNeedsExactlyOneComponent) {
  ResultsState s;
  ChartChoices chart;
  s.options.fullMenu = true;
  chart.deflectionChecks = {1, 1, 0, 0, 0, 0};
  SetDeflectionComponents(s, chart);
  // Of two ticked components the full menu keeps the first; without the full menu the ticks are
  // copied unchanged.
  EXPECT_EQ(chart.DeflectionReadoutComponents, (std::array<std::uint8_t, 6>{1, 0, 0, 0, 0, 0}));
  s.options.fullMenu = false;
  SetDeflectionComponents(s, chart);
  EXPECT_EQ(chart.DeflectionReadoutComponents, chart.deflectionChecks);
}

}  // namespace
}  // namespace tarvo::test
