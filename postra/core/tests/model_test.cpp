// The calculation model in memory: hosts, intermediate points, nodal
// systems, the switches of a variable structure, and numbers read from
// files that lie outside their tables.

#include <gtest/gtest.h>

#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

TEST(ResultsModel, HostsAreCopiedAfterTheWholeFileAndBadNumbersAreSkipped) {
  HandJob job;
  for (int i = 0; i < 5; ++i) job.builder().node(i, 0, 0);
  job.header().auxNodeCount = 1;  // numbers 1..6
  job.calcNode(1, 3, 9, 9, 9);    // takes node 3's coordinates, which come later
  job.calcNode(3, 0, 2, 0, 0);
  job.calcNode(2, 99, 5, 5, 5);   // host outside the table: own coordinates
  job.calcNode(4, 5, 6, 6, 6);    // host 5 is no calculation node: own coordinates
  job.calcNode(77, 0, 7, 7, 7);   // number outside the table: no entry
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run)) << ::testing::PrintToString(run.texts());
  const ResultsModel& m = run.state.model;
  EXPECT_EQ(m.CalcNodes[0], (Vec3{2, 0, 0}));
  EXPECT_EQ(m.CalcNodes[2], (Vec3{5, 5, 5}));
  EXPECT_EQ(m.CalcNodes[3], (Vec3{6, 6, 6}));
  EXPECT_EQ(m.CalcNodes[4], (Vec3{7, 7, 7}));
  EXPECT_EQ(m.NodeIndexOfNumber, (std::vector<std::int32_t>{0, 1, 3, 2, 4, 0, 0}));
}

TEST(ResultsModel, IntermediatePointsLeaveNoGapAboveTheStep) {
  struct Case {
    const char* name;
    double length, step;
    int points;
    double usedStep;
  };
  const std::vector<Case> cases = {
      {"exactly three steps", 1.5, 0.5, 2, 0.5},
      {"3.1 steps", 3.1, 1.0, 3, 1.0},
      {"not longer than the step", 0.5, 0.5, 0, 0.5},
      {"shorter than the step", 0.2, 0.5, 0, 0.5},
      {"step 0 is 0.5 m", 1.5, 0.0, 2, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsModel m;
    m.CalcNodes = {{0, 0, 0}, {c.length, 0, 0}};
    m.NodeVisible = {1, 1};
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    m.CalcBars = {bar};
    double step = c.step;
    BuildBarIntermediatePoints(m, step);
    EXPECT_EQ(step, c.usedStep);
    ASSERT_EQ(m.IntermediatePointTotal, c.points);
    ASSERT_EQ(m.CalcNodes.size(), 2u + static_cast<std::size_t>(c.points));
    for (int j = 1; j <= c.points; ++j)
      EXPECT_NEAR(m.CalcNodes[1 + static_cast<std::size_t>(j)].x, c.length * j / (c.points + 1), 1e-12);
    EXPECT_EQ(m.NodeVisible.size(), m.CalcNodes.size());
  }
}

TEST(ResultsModel, NodalSystemsOfNodesOutsideTheCalculationModelAreSkippedButCounted) {
  HandJob job;
  for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(3, 0, 2, 0, 0);
  for (std::int32_t node : {1, 2, 3, 40}) {
    TNodalSystemRec r;
    r.node = node;
    job.builder().append("KIW", r);
  }
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run));
  EXPECT_EQ(run.state.model.kiwCount, 4);
  ASSERT_EQ(run.state.model.NodalSystems.size(), 2u);
  EXPECT_EQ(run.state.model.NodalSystems[1].node, 3);
}

TEST(ResultsModel, HingeNodesOfPlaneElementModelsAndTheHingeTypesAreReadAtStart) {
  HandJob job(ModelKind::Disc);
  for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(3, 0, 2, 0, 0);
  THingeTypeRec type;
  type.distance = 0.25f;
  job.builder().append("TYG", type);
  job.write();
  // Records of 24 and 12 bytes opening with model nodes 3 and 1; node 2
  // is no calculation node.
  auto record = [](std::int32_t node, std::size_t size) {
    std::vector<std::uint8_t> r(size, 0);
    for (int b = 0; b < 4; ++b) r[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(node >> (8 * b));
    return r;
  };
  writeBytes(job.path("PGP"), record(3, 24));
  auto pgo = record(2, 12);
  const auto first = record(1, 12);
  pgo.insert(pgo.end(), first.begin(), first.end());
  writeBytes(job.path("PGO"), pgo);
  {
    ResultsRun run(job.dir() / "setup.ini");
    ASSERT_TRUE(job.open(run));
    EXPECT_EQ(run.state.model.HingeNodes, (std::vector<std::int32_t>{1, 0}));
    ASSERT_EQ(run.state.model.HingeTypes.size(), 1u);
    EXPECT_EQ(run.state.model.HingeTypes[0].distance, 0.25f);
  }
  // A ragged file is damaged and said so.
  pgo.pop_back();
  writeBytes(job.path("PGO"), pgo);
  ResultsRun run(job.dir() / "setup.ini");
  EXPECT_FALSE(job.open(run));
  EXPECT_EQ(run.ui.messages().back().text, "Uszkodzony plik: " + job.path("PGO").string());
}

// A variable structure: two bars of the extended table (1 and 3; bar 2 is
// hidden and no calculation bar), a support switched partly off in scheme 1.
class VariableStructure : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
    job.builder().bar(1, 2);
    TBarRec hidden;
    hidden.firstNode = -2;
    hidden.secondNode = 3;
    job.builder().bar(hidden);
    job.builder().bar(2, 3);
    job.calcNode(1, 0, 0, 0, 0);
    job.calcNode(2, 0, 1, 0, 0);
    job.calcNode(3, 0, 2, 0, 0);
    job.calcBar(1, 1, 2);
    job.calcBar(3, 2, 3);
    job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
    job.builder().rigidSupport(3, {1, 1, 1, 0, 0, 0});
    job.header().analysisKind = 1;
  }
  void addSwitchedBar(std::int32_t bar, std::int32_t scheme) { job.builder().append("ZMC", TSwitchedBarRec{bar, scheme}); }
  HandJob job;
};

TEST_F(VariableStructure, SupportComponentsWithTheTopBitSetAreClearedInTheirSchemeOnly) {
  TSchemeSupportSwitchRec off;
  off.scheme = 1;
  off.node = 1;
  off.components = {-128, 0, 127, -1, 0, 0};
  job.builder().append("ZMP", off);
  off.scheme = 2;
  off.components = {0, -1, 0, 0, 0, 0};
  job.builder().append("ZMP", off);
  off.scheme = 1;
  off.node = 77;  // outside the node table
  job.builder().append("ZMP", off);
  job.write(2);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run));
  ASSERT_EQ(LoadVariantResults(run.state, run.context), VariantLoad::Loaded) << ::testing::PrintToString(run.texts());
  using Fix = std::array<std::uint8_t, 6>;
  EXPECT_EQ(run.state.model.NodeFixity[0], (Fix{0, 1, 1, 0, 1, 1}));
  EXPECT_EQ(run.state.model.NodeFixity[2], (Fix{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(run.state.model.FixedComponentMask, (Fix{1, 1, 1, 1, 1, 1}));
}

// The picture draws a support direction as idle only where every scheme of
// the shown variant switches it off: X of node 3 is off in both schemes,
// Z in scheme 2 alone.
TEST_F(VariableStructure, SupportDirectionsIdleInEverySchemeOfTheVariant) {
  TSchemeSupportSwitchRec off;
  off.node = 3;
  off.scheme = 1;
  off.components = {-1, 0, 0, 0, 0, 0};
  job.builder().append("ZMP", off);
  off.scheme = 2;
  off.components = {-1, 0, -1, 0, 0, 0};
  job.builder().append("ZMP", off);
  job.write(2);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run));
  using Dirs = std::array<std::uint8_t, 6>;
  struct Case {
    std::int32_t variant;
    Dirs node3;
  };
  for (const Case& c : {Case{1, {0, 1, 1, 1, 1, 1}}, Case{2, {0, 1, 0, 1, 1, 1}}, Case{0, {0, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.variant);
    run.state.variants.CurrentVariant = {c.variant, 1};
    run.state.variants.VariantAttributes = {static_cast<std::uint8_t>(SchemeAttribute::Permanent),
                                            static_cast<std::uint8_t>(SchemeAttribute::Variable)};
    ASSERT_EQ(LoadVariantResults(run.state, run.context), VariantLoad::Loaded) << ::testing::PrintToString(run.texts());
    const auto& active = run.state.drawing.SupportDirectionActive;
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0], (Dirs{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(active[2], c.node3);
  }
}

TEST_F(VariableStructure, SwitchedBarsAreMappedThroughTheirNumbers) {
  addSwitchedBar(3, 1);   // calculation bar 2
  addSwitchedBar(2, 1);   // the hidden bar: no calculation bar
  addSwitchedBar(99, 1);  // outside the table
  addSwitchedBar(1, 2);   // another scheme
  job.write(2);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run));
  ASSERT_EQ(LoadVariantResults(run.state, run.context), VariantLoad::Loaded);
  EXPECT_EQ(run.state.model.BarsSwitchedOff, (std::vector<std::uint8_t>{0, 1}));
  // The shown part is the active structure: node 3 only hangs on bar 3.
  EXPECT_EQ(run.state.model.NodeVisible, (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_FALSE(IsBarShown(run.state.model, 2));
}

TEST_F(VariableStructure, ASchemeWithoutSwitchedBarsKeepsTheShownPart) {
  addSwitchedBar(3, 2);
  job.write(2);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(job.open(run));
  // A fragment shown before the variant loads stays shown.
  run.state.model.NodeVisible[2] = 0;
  run.state.model.BarVisible[1] = 0;
  ASSERT_EQ(LoadVariantResults(run.state, run.context), VariantLoad::Loaded);
  EXPECT_EQ(run.state.model.BarsSwitchedOff, (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(run.state.model.NodeVisible, (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_FALSE(IsBarShown(run.state.model, 2));
  EXPECT_EQ(run.state.later.FragmentKind, 0);
}

}  // namespace
}  // namespace tarvo::test
