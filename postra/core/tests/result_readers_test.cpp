// The readers of displacements, forces and reactions on jobs computed in
// the test, in the single and the envelope regime, against the records
// read by hand from the result files; masks and palette as tables.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/results/component_masks.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// Degrees in one radian, about 57.3; the result tables hold rotations in degrees while the records
// hold radians.
const double kDegrees = 180 / std::numbers::pi;

// A computed job opened by the results core.
struct OpenJob {
  // `dir` is declared before `run`, so the folder already exists when the run is built from it.
  OpenJob() : run(std::make_unique<ResultsRun>(dir / "setup.ini")) {}
  // Solves the job, keeps the solver's own results in `solved` for comparison, and opens the same
  // job from its file. A failed ASSERT leaves only this helper, not the test that called it.
  void open(JobBuilder& b, const std::string& name) {
    solved = prepareAndSolve(b);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    ASSERT_TRUE(run->start((dir / (name + ".PRS")).string())) << ::testing::PrintToString(run->texts());
  }
  ResultsState& state() { return run->state; }
  // Every variant variable (or as given), multipliers and factors 1,
  // characteristic summation, the envelope shown.
  void envelope(std::vector<std::uint8_t> attributes = {}) {
    // The arrays are sized by the number of variants, so the job must be open already. Everything
    // is reset here, including factors and exclusion groups; a test that wants its own values sets
    // them after this call.
    VariantInputs& v = state().variants;
    const std::size_t n = static_cast<std::size_t>(state().variantCount());
    if (attributes.empty()) attributes.assign(n, kVariable);
    v.VariantAttributes = attributes;
    v.LoadMultipliers.assign(n, 1);
    v.PlusFactors.assign(n, 1);
    v.MinusFactors.assign(n, 1);
    for (auto& g : v.ExclusionGroups) g.clear();
    v.Dependencies.clear();
    // A 0 in the first place selects the envelope.
    v.CurrentVariant = {0, 1};
    state().options.envelopeMode = EnvelopeMode::Characteristic;
    state().options.envelopeRule = EnvelopeRule::Summation;
  }
  // The shown variant's tables, loaded as a change of variant does.
  void show(std::int32_t variant) {
    // The tables are emptied first, so what a test reads afterwards was filled by this load.
    state().variants.CurrentVariant = {variant, variant};
    state().shown.clear();
    ASSERT_EQ(LoadVariantResults(state(), run->context), VariantLoad::Loaded);
  }
  // Record of calculation node i in variant v, read by hand from .PRS.
  const TNodeDisplacementRec& prs(std::size_t v, std::size_t i) const {
    // Variants count from 1 and nodes from 0: with 4 nodes, variant 2 and node index 1 give record
    // (2 - 1) * 4 + 1 = 5. A variant of 0 would wrap round the unsigned index. The reference
    // points into `solved` and ends with the next open().
    return solved.displacements[(v - 1) * solved.nodes.size() + i];
  }

  TempFolder dir;
  SolvedJob solved;
  std::unique_ptr<ResultsRun> run;
};

// The portal of results_fixture with `schemes` schemes loading the top
// nodes differently.
void openPortal(OpenJob& j, int schemes) {
  // `schemes` may be at most 3, the length of the three arrays below. The loads change sign from
  // scheme to scheme, which gives the envelopes something to sort into both the maximum and the
  // minimum.
  JobBuilder b(j.dir.path(), "RAMA", ModelKind::PlaneFrame);
  b.material();
  b.section("Słup", 50, 5000);
  b.portalFrame(4, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  const float px[] = {10, -6, 3}, pz[] = {-4, -20, 9};
  const char* names[] = {"S1", "S2", "S3"};
  for (int k = 0; k < schemes; ++k) {
    const int s = b.scheme(names[k]);
    // Each scheme pushes node 2 along X and node 3 along Z, so the schemes are not multiples of
    // one another and a mixed-up variant shows in the values.
    b.nodalForce(s, 2, px[k], 0, 0);
    b.nodalForce(s, 3, 0, 0, pz[k]);
  }
  j.open(b, "RAMA");
}

// Turns a value of a record into the unit and precision of the tables: components 0 to 2 from
// metres to mm, 3 to 5 from radians to degrees. For example 0.002 becomes 2 as a displacement and
// about 0.115 as a rotation.
float shown(double value, int component) { return static_cast<float>(value * (component < 3 ? 1000 : kDegrees)); }

TEST(DisplacementReaders, SingleVariantDesignValuesByTheSignOfEachValue) {
  OpenJob j;
  openPortal(j, 2);
  ResultsState& s = j.state();
  s.variants.PlusFactors = {1.35, 1};
  s.variants.MinusFactors = {0.9, 1};
  // The two factors of variant 1 differ, so a factor chosen by anything but the sign of the value
  // shows up.
  s.variants.LoadMultipliers = {7, 1};  // never applied to a single variant
  s.options.designValues = true;
  // By the sign: -0.002 * 0.9 * 1000 = -1.8 and 0.002 * 1.35 * 1000 = 2.7.
  EXPECT_NEAR(designValue(s, -0.002) * 1000, -1.8, 1e-12);
  EXPECT_NEAR(designValue(s, 0.002) * 1000, 2.7, 1e-12);
  // The second pass turns design values off and must give the plain records, so no factor may stay
  // behind from the first.
  for (const bool design : {true, false}) {
    s.options.designValues = design;
    j.show(1);
    const auto& t = s.shown.ShownDisplacements;
    // The table has a row for each calculation node and also for the intermediate points of the
    // bars. Only the leading rows, those of the solved nodes, have a record to compare with.
    ASSERT_EQ(t.size(), s.model.CalcNodes.size());
    for (std::size_t i = 0; i < j.solved.nodes.size(); ++i)
      for (int c = 0; c < 6; ++c) {
        const double x = j.prs(1, i).values[static_cast<std::size_t>(c)];
        // A zero falls to the lower factor, which makes no difference to the product.
        const double factor = design ? (x > 0 ? 1.35 : 0.9) : 1.0;
        EXPECT_FLOAT_EQ(t[i][static_cast<std::size_t>(c)], static_cast<float>(shown(x, c) * factor)) << i << " " << c;
      }
  }
}

TEST(DisplacementReaders, EnvelopeWithTheLeadXTakesWholeRowsInMmAndDegrees) {
  OpenJob j;
  openPortal(j, 3);
  ResultsState& s = j.state();
  j.envelope();
  // Lead 1 is component 0, X. The sign of X alone decides whether a variant enters the maximum or
  // the minimum.
  s.JobHeader.displacementEnvelopeLead = 1;
  s.shown.clear();
  ASSERT_TRUE(LoadNodeDisplacements(s).isOk());
  const auto& t = s.shown.ShownDisplacements;
  const std::size_t rows = s.model.CalcNodes.size();
  // The maxima fill the first half of the table and the minima the second, so row i of the minimum
  // is at rows + i.
  ASSERT_EQ(t.size(), 2 * rows);
  for (std::size_t i = 0; i < j.solved.nodes.size(); ++i) {
    // The expected values take a variant whole. If X is 3, -2 and 1 in the three variants, the
    // maximum of every component is the sum of variants 1 and 3 and the minimum is variant 2, even
    // where that leaves a negative number in the maximum.
    std::array<double, 6> max{}, min{};
    for (std::size_t v = 1; v <= 3; ++v) {
      const auto& x = j.prs(v, i).values;
      for (std::size_t c = 0; c < 6; ++c) {
        if (x[0] > 0) max[c] += x[c];
        if (x[0] < 0) min[c] += x[c];
      }
    }
    for (int c = 0; c < 6; ++c) {
      EXPECT_NEAR(t[i][static_cast<std::size_t>(c)], shown(max[static_cast<std::size_t>(c)], c), 1e-4) << i;
      EXPECT_NEAR(t[rows + i][static_cast<std::size_t>(c)], shown(min[static_cast<std::size_t>(c)], c), 1e-4) << i;
    }
  }
}

// The reference is made by filling the combination engine by hand from the records of one node,
// and the getter must return the same two rows.
TEST(DisplacementReaders, EnvelopeAtANodeIsTheCombinationOfItsPrsRecords) {
  OpenJob j;
  openPortal(j, 3);
  ResultsState& s = j.state();
  j.envelope({kPermanent, kVariable, kVariable});
  s.variants.PlusFactors = {1.35, 1.5, 1.5};
  // The permanent variant enters both sides with 1.35 or 1.0, while the variable ones can drop out
  // through their lower factor of 0.
  s.variants.MinusFactors = {1.0, 0, 0};
  s.options.envelopeMode = EnvelopeMode::Design;
  // `node` is an index into the solved nodes; the getter is given the node number stored there,
  // which need not be the index.
  const std::size_t node = 2;
  CombinationEngine engine;
  // The engine takes its factors from the same inputs as the getter, so these must be complete
  // before prepare() is called.
  engine.prepare(s.variants, EnvelopeMode::Design, EnvelopeRule::Summation);
  for (std::size_t v = 1; v <= 3; ++v)
    std::copy_n(j.prs(v, node).values.begin(), 6, engine.PointValues[v - 1].begin());
  PointRow max, min;
  ASSERT_TRUE(engine.CombineAtPoint(6, 0, max, min));
  Values6 first, second;
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Global, j.solved.nodes[node].node, first, second).isOk());
  // No unit is converted here: the getter returns metres and radians as in the records, unlike the
  // tables of the picture.
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_DOUBLE_EQ(first[c], max[c]);
    EXPECT_DOUBLE_EQ(second[c], min[c]);
  }
}

// The beam of the portal switched off in variant 3: at its intermediate
// points the envelope of variants 1, 2 and 3 is that of variants 1 and 2.
TEST(DisplacementReaders, BarSwitchedOffInAVariantContributesZeros) {
  OpenJob j;
  openPortal(j, 3);
  ResultsState& s = j.state();
  // A negative result would mean that no calculation bar belongs to bar 2, and the cast below
  // would turn it into a huge index.
  const int beam = s.model.calcBarOf(2);
  ASSERT_GE(beam, 0);
  const std::size_t k = static_cast<std::size_t>(beam);
  const std::int32_t n = s.model.IntermediatePointCounts[k];
  ASSERT_GT(n, 0);
  const std::size_t first = s.model.firstPointRow(k);
  // The tables of the single variants are saved while the bar still works in all three. Reading
  // them after the switch-off has been written could take away the very values the test needs.
  std::array<std::vector<std::array<float, 6>>, 3> single;
  for (int v = 1; v <= 3; ++v) {
    j.show(v);
    single[static_cast<std::size_t>(v - 1)] = s.shown.ShownDisplacements;
  }
  // Without a real displacement in variant 3 the envelope would be the same with or without it,
  // and the test would prove nothing.
  ASSERT_GT(std::fabs(single[2][first][2]), 1e-3) << "variant 3 moves the beam";
  // One record: bar 2 is off in variant 3.
  ASSERT_TRUE(s.job.typed(files::kZMC).rewrite({TSwitchedBarRec{2, 3}}).isOk());
  j.envelope();
  s.shown.clear();
  ASSERT_TRUE(LoadNodeDisplacements(s).isOk());
  const auto& t = s.shown.ShownDisplacements;
  const std::size_t rows = s.model.CalcNodes.size();
  for (std::size_t p = first; p < first + static_cast<std::size_t>(n); ++p)
    for (std::size_t c = 0; c < 3; ++c) {
      // Variant 3 is left out of the sums, and each component is sorted by its own sign. With 2,
      // -1 and 4 in the three variants the maximum is 2 and not 6, and the minimum is -1.
      float max = 0, min = 0;
      for (std::size_t v = 0; v < 2; ++v) {
        const float x = single[v][p][c];
        (x > 0 ? max : min) += x;
      }
      EXPECT_NEAR(t[p][c], max, 1e-4) << p;
      EXPECT_NEAR(t[rows + p][c], min, 1e-4) << p;
    }
}

// The getters of a read-out and the loaders of the picture read the same
// records by different paths: in the envelope they must agree.
TEST(ResultGetters, AgreeWithTheLoadersInTheEnvelope) {
  OpenJob j;
  openPortal(j, 3);
  ResultsState& s = j.state();
  // The factors below are set after this call, because it puts them all back to 1.
  j.envelope({kPermanent, kVariable, kVariable});
  s.variants.PlusFactors = {1.35, 1.5, 1.5};
  s.variants.MinusFactors = {1.0, 0, 0};
  s.options.envelopeMode = EnvelopeMode::Design;
  // All three tables are loaded before any getter is used, so the loop compares finished tables
  // with separate reads.
  ASSERT_TRUE(LoadNodeDisplacements(s).isOk());
  ASSERT_TRUE(LoadBarForces(s).isOk());
  ASSERT_TRUE(LoadReactions(s).isOk());
  const ResultsModel& m = s.model;
  // Each table holds maxima and then minima. `rows`, M, R and P below are the lengths of one half,
  // and adding one of them moves from a maximum to its minimum.
  const std::size_t rows = m.CalcNodes.size(), M = m.CalcBars.size(), R = s.shown.ShownReactions.size() / 2;
  // The rows of intermediate points follow those of the calculation nodes. Both counters run on
  // across the bars without a reset, since the points are stored bar after bar.
  std::size_t row = m.calcNodeCount(), point = 0;
  const std::size_t P = static_cast<std::size_t>(m.IntermediatePointTotal);
  for (std::size_t k = 0; k < M; ++k) {
    Values6 first, second;
    // Bars are numbered from 1 here, hence k + 1. The far end occupies places 6 to 11 of the row
    // and the near end 0 to 5.
    ASSERT_TRUE(GetBarEndForces(s, k + 1, BarSide::Far, first, second).isOk());
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_FLOAT_EQ(s.shown.ShownBarEndValues[k][6 + c], static_cast<float>(first[c]));
      EXPECT_FLOAT_EQ(s.shown.ShownBarEndValues[M + k][6 + c], static_cast<float>(second[c]));
    }
    const std::int32_t n = m.IntermediatePointCounts[k];
    for (std::int32_t i = 1; i <= n; ++i, ++row, ++point) {
      // The points divide the bar evenly and leave out its ends: with n = 3 they lie at 0.25, 0.5
      // and 0.75.
      const double x = static_cast<double>(i) / (n + 1);
      Values3 d1, d2;
      ASSERT_TRUE(GetBarPointDisplacements(s, k + 1, d1, d2, x).isOk());
      ASSERT_TRUE(GetBarForcesAtPoint(s, k + 1, first, second, x).isOk());
      for (std::size_t c = 0; c < 3; ++c) {
        // The getter gives metres and the table mm, so the factor 1000 belongs to the comparison.
        EXPECT_NEAR(s.shown.ShownDisplacements[row][c], d1[c] * 1000, 1e-4);
        EXPECT_NEAR(s.shown.ShownDisplacements[rows + row][c], d2[c] * 1000, 1e-4);
      }
      for (std::size_t c = 0; c < 6; ++c) {
        // The tolerance grows with the value: near zero it is 1e-4, and for a force of 1000 about
        // 0.1.
        EXPECT_NEAR(s.shown.ShownBarPointValues[point][c], first[c], 1e-4 * (1 + std::fabs(first[c])));
        EXPECT_NEAR(s.shown.ShownBarPointValues[P + point][c], second[c], 1e-4 * (1 + std::fabs(second[c])));
      }
    }
  }
  // With no reactions the loop below would pass without checking anything.
  ASSERT_GT(R, 0u);
  for (std::size_t r = 0; r < R; ++r) {
    Values6 first, second;
    // Unlike the bars, reactions are addressed by an index that starts at 0.
    ASSERT_TRUE(GetNodeReactions(s, nullptr, r, first, second).isOk());
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_DOUBLE_EQ(s.shown.ShownReactions[r].reactions[c], first[c]);
      EXPECT_DOUBLE_EQ(s.shown.ShownReactions[R + r].reactions[c], second[c]);
    }
  }
}

TEST(BarForceReaders, TrussCombinesTheNormalForceAlone) {
  OpenJob j;
  JobBuilder b(j.dir.path(), "KRATA", ModelKind::PlaneTruss);
  apexTruss(b);
  // This sideways force makes a second variant beside the one the truss comes with, so there is
  // something to combine.
  b.nodalForce(b.scheme("Bok"), 3, 12, 0, 0);
  j.open(b, "KRATA");
  ResultsState& s = j.state();
  j.envelope();
  s.JobHeader.forceEnvelopeLead = 0;
  ASSERT_TRUE(LoadBarForces(s).isOk());
  const std::size_t M = s.model.CalcBars.size();
  ASSERT_EQ(s.shown.ShownBarEndValues.size(), 2 * M);
  for (std::size_t k = 0; k < M; ++k) {
    double max = 0, min = 0;
    for (std::size_t v = 1; v <= 2; ++v) {
      // The shown normal force has the opposite sign to the near-end force in the record. The
      // index is that of prs(): whole variants one after another, M bars in each.
      const double N = -j.solved.barForces[(v - 1) * M + k].endForces[0];
      (N > 0 ? max : min) += N;
    }
    const auto& top = s.shown.ShownBarEndValues[k];
    const auto& bottom = s.shown.ShownBarEndValues[M + k];
    EXPECT_NEAR(top[0], max, 1e-4);
    EXPECT_NEAR(bottom[0], min, 1e-4);
    // The normal force is constant along a truss bar, so the far end, place 6, repeats the near
    // end.
    EXPECT_NEAR(top[6], max, 1e-4);
    // These places must be exactly zero, as a truss bar carries no shear and no moment.
    for (std::size_t c : {1, 2, 3, 4, 5, 7, 11}) EXPECT_EQ(top[c], 0) << c;
  }
  // Stresses: 10 N / A at both ends, in both regimes.
  s.modes.StressMode = true;
  // The single variant comes first and the envelope second, so the envelope has to replace the
  // table left by the single load.
  for (const std::int32_t variant : {1, 0}) {
    s.variants.CurrentVariant = {variant, 1};
    if (variant == 1) j.show(1);
    const Status loaded = LoadBarStresses(s, j.run->ui);
    ASSERT_TRUE(loaded.isOk()) << loaded.message();
    // A stress row holds five components for the near end and the same five for the far end. They
    // are equal because the force and the section do not change along the bar.
    for (const auto& row : s.shown.ShownBarEndValues)
      for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(row[5 + c], row[c]);
    if (variant == 1) {
      // The area is 20: a normal force of 40 would give 10 * 40 / 20 = 20.
      EXPECT_NEAR(s.shown.ShownBarEndValues[0][0], 10 * -j.solved.barForces[0].endForces[0] / 20, 1e-4);
    }
  }
}

// No job is opened: the record is put straight into the block kept in memory, and the loader takes
// it from there.
TEST(ReactionReaders, BelowTheMinimumNumberShowsZero) {
  ResultsState s;
  s.JobHeader.elasticSupportCount = 1;
  s.JobHeader.minimumNumber = 1e-6f;
  s.variants.CurrentVariant = {1, 1};
  TReactionRec r;
  r.node = 4;
  // The limit of 1e-6 applies to the absolute value: 1e-9 and -1e-7 become 0, while 2e-6 stays, as
  // do 5 and -3. What stays is passed on unchanged, so the comparison can be exact.
  r.reactions = {1e-9, 5, -1e-7, 0, 2e-6, -3};
  s.blocks.reactions = {r};
  ASSERT_TRUE(LoadReactions(s).isOk());
  ASSERT_EQ(s.shown.ShownReactions.size(), 1u);
  EXPECT_EQ(s.shown.ShownReactions[0].reactions, (std::array<double, 6>{0, 5, 0, 0, 2e-6, -3}));
  EXPECT_EQ(s.shown.ShownReactions[0].node, 4);
}

TEST(SubgradeReaders, SpringForceOverTributaryAreaAtBothEnds) {
  ResultsState s;
  s.JobHeader.subsoilElementCount = 2;
  s.JobHeader.modelKind = 6;
  s.variants.CurrentVariant = {1, 1};
  // Forces 0 to 2 belong to the start of the element and 3 to 5 to its end. In each triple the
  // middle one is normal to the element and the outer two are tangential; `areas` gives one area
  // per end.
  TFoundationResultRec a, b;
  a.element = 3;
  a.forces = {3, -12, 4, 0, 9, 0};
  a.areas = {0.5, 1.5};
  b.element = 4;
  b.forces = {1, 7, 1, 2, 8, 2};
  b.areas = {0, 2};  // an end without area has no reaction
  s.blocks.subgrade = {a, b};
  ASSERT_TRUE(LoadSubgradeReactions(s).isOk());
  const auto& t = s.shown.ShownSubgrade;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].bar, 3);
  // The normal force over its area: -12 / 0.5 = -24 at the start and 9 / 1.5 = 6 at the end. For
  // the second element 8 / 2 = 4, and the start with area 0 gives 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(t[0].start, -24);
  EXPECT_DOUBLE_EQ(t[0].end, 6);
  EXPECT_EQ(t[1].start, 0);
  EXPECT_DOUBLE_EQ(t[1].end, 4);
  // "Odpór styczny": the resultant of the two tangential directions.
  s.options.tangentialSubgrade = true;
  // Loading again refills the same table, so `t` still refers to it. The start of the first
  // element has sqrt(3² + 4²) / 0.5 = 10, and the end of the second sqrt(2² + 2²) / 2, about 1.41.
  ASSERT_TRUE(LoadSubgradeReactions(s).isOk());
  EXPECT_DOUBLE_EQ(t[0].start, 10);
  EXPECT_NEAR(t[1].end, std::sqrt(8.0) / 2, 1e-6);
}

TEST(ComponentMasks, ShownComponentsOfEachMenuItem) {
  // `bytes` lists the places that must be 1. `reactionForces` matters for the reactions: with
  // false they move up by three, so "Razem" covers 3 to 5 and "RY" sets place 4.
  struct Case {
    ShownQuantity quantity;
    const char* item;
    bool reactionForces;
    std::vector<int> bytes;
  };
  const Case cases[] = {
      {ShownQuantity::Deflections, "XYZ", true, {0, 1, 2}}, {ShownQuantity::Deflections, "XY", true, {0, 1}},
      {ShownQuantity::Deflections, "YZ", true, {1, 2}},     {ShownQuantity::Deflections, "ZX", true, {0, 2}},
      {ShownQuantity::Deflections, "Zz", true, {5}},        {ShownQuantity::Forces, "T", true, {2}},
      {ShownQuantity::Forces, "Mg", true, {5}},             {ShownQuantity::Forces, "My", true, {4}},
      {ShownQuantity::Stresses, "Normalne (-)", true, {1}}, {ShownQuantity::Stresses, "Tnące z`", true, {3}},
      {ShownQuantity::Stresses, "Od skręcania", true, {4}}, {ShownQuantity::Reactions, "Razem", true, {0, 1, 2}},
      {ShownQuantity::Reactions, "Razem", false, {3, 4, 5}}, {ShownQuantity::Reactions, "RY", false, {4}},
  };
  for (const Case& c : cases) {
    const auto mask = GetShownComponents(c.quantity, c.item, c.reactionForces);
    std::array<std::uint8_t, 40> expected{};
    for (int b : c.bytes) expected[static_cast<std::size_t>(b)] = 1;
    // For forces and stresses place 9 holds a 2 as well. The whole array is compared, so a stray
    // byte anywhere fails the case.
    if (c.quantity == ShownQuantity::Forces || c.quantity == ShownQuantity::Stresses) expected[9] = 2;
    EXPECT_EQ(mask, expected) << c.item;
  }
}

TEST(ComponentMasks, ActiveComponentsByModelKind) {
  // An empty list is an expected result too: for the solid, axisymmetric and disc cases the mask
  // must be all zeros. A grillage moves only along Z and turns about X and Y, hence 2, 3 and 4 for
  // its displacements.
  struct Case {
    ResultList list;
    ModelKind kind;
    std::vector<int> bytes;
  };
  const Case cases[] = {
      {ResultList::Displacements, ModelKind::PlaneTruss, {0, 1}},     {ResultList::Displacements, ModelKind::StraightBeam, {0, 1, 5}},
      {ResultList::Displacements, ModelKind::Grillage, {2, 3, 4}},  {ResultList::Displacements, ModelKind::Solid, {}},
      {ResultList::Forces, ModelKind::SpaceTruss, {0}},               {ResultList::Forces, ModelKind::PlaneFrame, {0, 1, 5}},
      {ResultList::Forces, ModelKind::Axisymmetric, {}},                {ResultList::Stresses, ModelKind::Grillage, {0, 1, 3, 4}},
      {ResultList::Stresses, ModelKind::SpaceFrame, {0, 1, 2, 3, 4}}, {ResultList::Stresses, ModelKind::Disc, {}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 32> expected{};
    for (int b : c.bytes) expected[static_cast<std::size_t>(b)] = 1;
    EXPECT_EQ(GetActiveComponents(c.list, c.kind), expected) << static_cast<int>(c.list) << " " << static_cast<int>(c.kind);
  }
}

TEST(DrawingColours, PaletteByBackgroundAndOutput) {
  // `entries` starts at palette entry 1, so element e is compared with entry e + 1, and entry 0 is
  // not checked.
  struct Column {
    ColourRef background;
    int colour;
    std::array<ColourRef, 11> entries;
  };
  const Column columns[] = {
      {kWhite, 1, {kNavy, kBlue, kRed, kSilver, kFuchsia, kPurple, kGreen, kLime, kWhite, kBlack, kAqua}},
      {kWhite, 0, {kBlack, kBlack, kBlack, kSilver, kBlack, kBlack, kBlue, kBlack, kWhite, kWhite, kBlack}},
      {kBlack, 1, {kAqua, kWhite, kRed, kSilver, kFuchsia, kRed, kGreen, kLime, kWhite, kWhite, kSilver}},
      {kNavy, 1, {kAqua, kWhite, kYellow, kSilver, kFuchsia, kSilver, kLime, kLime, kNavy, kWhite, kSilver}},
  };
  for (const Column& c : columns) {
    // A new state for each column keeps a colour set for the previous one from passing as set for
    // this one.
    ResultsState s;
    s.BackgroundColour = c.background;
    SetDrawingColours(s, c.colour);
    for (std::size_t e = 0; e < 11; ++e) EXPECT_EQ(s.DrawingPalette[e + 1], c.entries[e]) << c.background << " entry " << e + 1;
  }
}

// A simple beam of a plane frame in XZ, L = 6 m in two bars meeting at
// midspan: g = 10 kN/m, q1 = 5 kN/m, q2 = 20 kN at midspan. Its largest
// shear is g's reaction gL/2 = 30 kN, its largest moment g's gL²/8 = 45 kNm
// at midspan (q1 22,5, q2 PL/4 = 30). Taken by the first force envelope of
// the set, that is the scale against which the envelopes tell rounding
// noise: the
// shear-free section just right of midspan keeps the accompanying moment
// 1,35 x 45 = 60,75 of the maximum shear whichever sign the rounding leaves
// on q1's shear there (g permanent 1,35/1,0; q1 and q2 1,5/0 in one
// exclusion group).
TEST(ForceEnvelope, RoundingAtAShearFreeSectionIsMeasuredAgainstTheModel) {
  OpenJob j;
  JobBuilder b(j.dir.path(), "BELKA", ModelKind::PlaneFrame);
  // Puts the plane of the frame in XZ, where the supports below hold Z and the loads act along it.
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  b.node(0, 0, 0);
  b.node(3, 0, 0);
  b.node(6, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
  // The scheme numbers serve below as variant numbers too, in the record index and in the
  // exclusion group.
  const int g = b.scheme("g"), q1 = b.scheme("q1"), q2 = b.scheme("q2");
  const int gType = b.lineLoadType("g", 0, 0, -10), q1Type = b.lineLoadType("q1", 0, 0, -5);
  for (const int bar : {1, 2}) {
    b.barLineLoad(g, bar, gType);
    b.barLineLoad(q1, bar, q1Type);
  }
  b.nodalForce(q2, 2, 0, 0, -20);
  j.open(b, "BELKA");
  ResultsState& s = j.state();
  constexpr std::size_t T = 1, M = 5;  // Ty and Mz: local y' is the global Z
  // No scale is known before the first force envelope; it is checked again after the loop, when it
  // has been filled.
  EXPECT_FALSE(s.variants.Scales[ScaledQuantity::BarForces].has_value());

  const std::size_t bars = s.model.CalcBars.size();
  ASSERT_EQ(bars, 2u);
  auto swb = s.job.typed(files::kSWB);
  // Reads bar 2 of a variant, whose near end is the section at midspan. With 2 bars and variant 3
  // the record is (3 - 1) * 2 + 1 = 5, counted from 0.
  auto record = [&](int variant) { return swb.read(static_cast<std::size_t>(variant - 1) * bars + 1); };
  ASSERT_TRUE(record(q2).isOk());
  ASSERT_NEAR(record(q2)->endForces[1], -10, 1e-6) << "q2's shear just right of midspan";
  // The shown moment has the opposite sign to the near-end record, as with the normal force of the
  // truss. Only its size, 45, is checked, and the sign is carried along into the expected values.
  const double gMoment = -record(g)->endForces[5];
  ASSERT_NEAR(std::fabs(gMoment), 45, 1e-6);
  j.envelope({kPermanent, static_cast<std::uint8_t>(SchemeAttribute::Conditional),
              static_cast<std::uint8_t>(SchemeAttribute::Conditional)});
  // The group is set after envelope(), which empties all groups.
  s.variants.ExclusionGroups[0] = {q1, q2};
  s.variants.PlusFactors = {1.35, 1.5, 1.5};
  s.variants.MinusFactors = {1.0, 0, 0};
  s.options.envelopeMode = EnvelopeMode::Design;
  // Lead 2 is Ty, so the shear decides which variants enter and the moment only accompanies it.
  s.JobHeader.forceEnvelopeLead = static_cast<int>(T) + 1;
  // q2's shear there is made noise as well: then every shear of the
  // section is noise, and only the model's scale tells it from a force.
  for (const double noise : {1.5e-14, -1.5e-14}) {
    // Both signs are tried: if noise counted as a force, a positive shear would bring q1 into the
    // maximum and add 1.5 * 22.5 = 33.75 to the moment.
    SCOPED_TRACE(noise);
    for (const auto& [variant, shear] : {std::pair{g, 0.0}, {q1, noise}, {q2, -1.5e-14}}) {
      // The record is read back and only the shear replaced, so the moments stay as computed.
      TBarForcesRec r = *record(variant);
      r.endForces[1] = shear;
      ASSERT_TRUE(swb.write(static_cast<std::size_t>(variant - 1) * bars + 1, r).isOk());
    }
    s.blocks.barForcesOfVariants.clear();  // the results changed under the kept block
    ASSERT_TRUE(LoadBarForces(s).isOk());
    // Row 1 is bar 2, and place M its near-end moment. Only g remains: 1.35 * 45 = 60.75 in size
    // for the maximum and 1.0 * 45 for the minimum, which is at bars + 1.
    EXPECT_NEAR(s.shown.ShownBarEndValues[1][M], 1.35 * gMoment, 1e-4);
    EXPECT_NEAR(s.shown.ShownBarEndValues[bars + 1][M], 1.0 * gMoment, 1e-4);
  }
  ASSERT_TRUE(s.variants.Scales[ScaledQuantity::BarForces].has_value());
  // The scale is taken from the plain values without factors: 30 and 45, not 40.5 and 60.75. The
  // 30 comes from the supports, so the shears overwritten at midspan do not touch it.
  EXPECT_NEAR((*s.variants.Scales[ScaledQuantity::BarForces])[T], 30, 1e-6);
  EXPECT_NEAR((*s.variants.Scales[ScaledQuantity::BarForces])[M], 45, 1e-6);
  ReadCombinationSet(s, j.run->context);
  EXPECT_FALSE(s.variants.Scales[ScaledQuantity::BarForces].has_value()) << "another set: other variants may enter";
}

}  // namespace
}  // namespace tarvo::test
