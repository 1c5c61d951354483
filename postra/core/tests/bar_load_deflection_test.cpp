// The deflection inside a bar under its own loads: the held bar's closed
// forms, one bar against the same beam cut into six by the solver, and the
// beams an engineer checks (clamped, simply supported, cantilever, a force
// off the middle, their envelope) in every place the results program shows
// a deflection: read-out, list, shown table and the largest-value label.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/bar_load_deflection.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_number_format.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kEI = 10000;  // kNm²: E = 200 000 MPa, I = 5 000 cm⁴
constexpr double kLoad = 10;   // kN/m or kN
constexpr double kRelative = 0.005;

// w(x) of a bar held at both ends under a uniform load q.
double heldUniform(double q, double x, double L, double EI) { return q * x * x * (L - x) * (L - x) / (24 * EI); }

TEST(BarLoadDeflection, HeldBarClosedForms) {
  const double L = 6, EIy = 8000, EIz = 3000;
  struct Case {
    const char* what;
    BarLoads loads;
    double x;
    std::array<double, 3> expected;  // x', y', z'
  };
  // Zero at the start, q0 at the end: q0 x²(L - x)²(x + 2L) / (120 EI L).
  auto triangle = [&](double q0, double x, double EI) {
    return q0 * x * x * (L - x) * (L - x) * (x + 2 * L) / (120 * EI * L);
  };
  const Case cases[] = {
      {"uniform qz at midspan", {0, 0, 10, 0, 0, 10}, 3, {0, 0, heldUniform(10, 3, L, EIy)}},
      {"uniform qy at a third", {0, -4, 0, 0, -4, 0}, 2, {0, heldUniform(-4, 2, L, EIz), 0}},
      {"rising qz off the middle", {0, 0, 0, 0, 0, 12}, 0.4 * L, {0, 0, triangle(12, 0.4 * L, EIy)}},
      {"falling qy", {0, 12, 0, 0, 0, 0}, 0.4 * L, {0, triangle(12, 0.6 * L, EIz), 0}},
      {"axial load bends nothing", {7, 0, 0, 7, 0, 0}, 3, {0, 0, 0}},
      {"a uniform distributed moment bends a held bar nowhere", {0, 0, 0, 0, 0, 0, 0, 5, 5, 0, 5, 5}, 3, {0, 0, 0}},
      // A couple rising by m' per metre bends as a uniform load of m': My''
      // gains my', Mz'' loses mz'.
      {"rising my", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0}, 2, {0, 0, heldUniform(1, 2, L, EIy)}},
      {"rising mz", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}, 2, {0, heldUniform(-1, 2, L, EIz), 0}},
      {"at the start", {0, 0, 10, 0, 0, 10}, 0, {0, 0, 0}},
      {"at the far end", {0, 0, 10, 0, 0, 10}, L, {0, 0, 0}},
  };
  for (const auto variation : {BarLoadDeflection::Variation::Constant, BarLoadDeflection::Variation::Varying}) {
    const BarLoadDeflection bar(L, [&](double) { return std::array<double, 2>{EIy, EIz}; }, variation);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const auto got = BarLoadDeflection::deflection(bar.weightsAt(c.x), c.loads);
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-12) << k;
    }
  }
  // A bar without bending stiffness bends by nothing rather than without end.
  const BarLoadDeflection soft(L, [](double) { return std::array<double, 2>{0, 0}; },
                               BarLoadDeflection::Variation::Constant);
  EXPECT_EQ(BarLoadDeflection::deflection(soft.weightsAt(3), {0, 1, 1, 0, 1, 1}), (std::array<double, 3>{}));
}

// A space beam of 6 m clamped at both ends under trapezoidal loads across
// both planes, its section turned by `turns` quarters, in `pieces` bars.
SolvedJob loadedSpaceBeam(const std::filesystem::path& folder, int pieces, std::uint8_t turns) {
  JobBuilder b(folder, "BELKA", ModelKind::SpaceFrame);
  b.material();
  TSectionRec r;
  r.name = "Belka";
  r.area = 60;
  r.torsionConstant = 2000;
  r.inertiaY = 4000;
  r.inertiaZ = 1500;
  b.section(r);
  for (int k = 0; k <= pieces; ++k) b.node(6.0 * k / pieces, 0, 0);
  for (int k = 1; k <= pieces; ++k) {
    TBarRec bar;
    bar.firstNode = k;
    bar.secondNode = k + 1;
    bar.material = bar.section = 1;
    bar.quarterTurns = turns;
    b.bar(bar);
  }
  for (int n : {1, pieces + 1}) b.rigidSupport(n, {1, 1, 1, 1, 1, 1});
  TLineLoadTypeRec type;
  type.name = "q";
  type.kind = TLineLoadTypeRec::kPerLength;
  type.startForce = {0, -3, 4};
  type.endForce = {0, 5, 16};
  const int t = b.lineLoadType(type);
  const int scheme = b.scheme("Obc");
  for (int k = 0; k < pieces; ++k) {
    TLineLoadRec load;
    load.bar = k + 1;
    load.type = t;
    load.a = static_cast<float>(k) / static_cast<float>(pieces);
    load.b = static_cast<float>(k + 1) / static_cast<float>(pieces);
    b.load(kBarLineLoadFile, scheme, load);
  }
  return prepareAndSolve(b);
}

// The beam as one bar and as six: the one bar's interpolation at x must
// meet the six bars' node there, its section upright or turned a quarter
// (then it bends about its other axis in each plane). Distributed moments
// are no such oracle: the solver puts them on the nodes as end moments, so
// a cut beam only tends to the held bar's closed form.
TEST(BarLoadDeflection, OneBarMeetsTheBeamCutIntoSix) {
  for (const std::uint8_t turns : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(turns));
    TempFolder cutDir, oneDir;
    const SolvedJob cut = loadedSpaceBeam(cutDir.path(), 6, turns);
    ASSERT_EQ(cut.outcome.end, RunEnd::Computed) << cut.outcome.reason;
    ASSERT_EQ(loadedSpaceBeam(oneDir.path(), 1, turns).outcome.end, RunEnd::Computed);
    ResultsRun run(oneDir / "setup.ini");
    ASSERT_TRUE(run.start((oneDir / "BELKA.PRS").string()));
    double largest = 0;
    for (int k = 2; k <= 6; ++k)
      for (std::size_t c = 1; c < 3; ++c) largest = std::max(largest, std::fabs(cut.displacement(1, k).values[c]));
    ASSERT_GT(largest, 1e-4);
    for (int k = 1; k < 6; ++k) {
      SCOPED_TRACE(k);
      Values3 first, second;
      ASSERT_TRUE(GetBarPointDisplacements(run.state, 1, first, second, k / 6.0).isOk());
      const auto& node = cut.displacement(1, k + 1).values;
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(first[c], node[c], 1e-6 * largest) << c;
    }
  }
}

// Beams along X in XZ with EI = 10 000 kNm² and no shear areas: nodes at
// `xs`, a bar between each two, the supports and loads each case adds.
void beamOf(JobBuilder& b, std::initializer_list<double> xs) {
  steelOfEI10000(b);
  for (double x : xs) b.node(x, 0, 0);
  for (int k = 1; k < static_cast<int>(xs.size()); ++k) b.bar(k, k + 1);
}

enum class Extreme { Maximum, Minimum };

constexpr ComponentFlags kClamp{1, 1, 1, 1, 1, 1}, kPin{1, 1, 1, 1, 0, 1}, kRoller{0, 1, 1, 1, 0, 1};

// Keeps the rows of the list window when it opens.
struct ListRecorder : ResultsView {
  bool showResultList(const ResultListRequest&) override { return true; }
};

class EngineerBeams : public ::testing::Test {
 protected:
  void open(JobBuilder& b) {
    const SolvedJob solved = prepareAndSolve(b);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string())) << ::testing::PrintToString(run.texts());
    s.options.fullMenu = true;
    ShowDeflectionsMenu(s, run.context);
  }
  // The read-out at bar `bar`, fraction x: its value (mm, Z) and its label.
  double readout(int bar, double x, Extreme extreme = Extreme::Maximum) {
    Values3 first, second;
    EXPECT_TRUE(GetBarPointDisplacements(s, static_cast<std::size_t>(bar), first, second, x).isOk());
    const double value = 1000 * (extreme == Extreme::Maximum ? first[2] : second[2]);
    TReadoutOptionsRec& o = s.later.readoutOptions.deflections;
    o.components = {false, false, true, false, false, false};
    s.pick.flag(PendingAction::DeflectionReadout) = true;
    s.later.ReadoutPlaces = {{0, bar, x, 0}};
    PrepareReadouts(s, run.ui);
    const auto& labels = s.later.readouts.marks.labels;
    const NumberFormat f = resultsNumberFormat(s);
    EXPECT_EQ(labels.size(), 1u);
    // A single variant's label writes the value itself.
    if (s.variants.CurrentVariant[0] > 0 && !labels.empty() && !labels[0].lines.empty())
      EXPECT_NE(labels[0].lines.back().find("Z=" + FormatResultValue(f.decimals, value, f) + "mm"), std::string::npos)
          << ::testing::PrintToString(labels[0].lines);
    return value;
  }
  // The deflection list along the picked bars:
  // Z (mm) at `distance` along the path, maximum or minimum row.
  double listed(std::vector<std::int32_t> bars, double distance, Extreme extreme = Extreme::Maximum) {
    s.lists.DeflectionListProfile.components = {true, false, true, false, true, false};
    s.lists.DeflectionListProfile.atNodeDistance = 0;
    s.lists.DeflectionListProfile.intermediate = true;
    // Parts of at most 1.1 m: a metre apart on bars of 6 m and 4 m.
    s.lists.DeflectionListProfile.step = 1.1;
    s.later.PathStartNode = 1;
    s.later.PathEndNode = static_cast<std::int32_t>(bars.size()) + 1;
    s.pick.PickedItems = std::move(bars);
    s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
    s.pick.PickElements = true;
    s.pick.flag(PendingAction::DeflectionList) = true;
    listDeflectionsOfPickedItems(s, context);
    const ListState& l = s.lists;
    for (std::size_t k = 0; k < l.ListPathDistances.size(); ++k)
      if (std::fabs(l.ListPathDistances[k] - distance) < 1e-9) {
        const auto& rows = extreme == Extreme::Maximum || l.ListRowsMin.empty() ? l.ListRowsMax : l.ListRowsMin;
        return k < rows.size() ? 1000 * rows[k][2] : NAN;
      }
    ADD_FAILURE() << "no place at " << distance;
    return NAN;
  }
  // The largest deflection the deformed shape labels, mm, over the shown
  // table's nodes and intermediate points (analysis step 0.5 m).
  double labelled() {
    s.shown.clear();
    EXPECT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
    FindLargestDisplacement(s);
    return s.picture.LargestDisplacement;
  }
  void show(std::int32_t variant) { s.variants.CurrentVariant = {variant, variant}; }

  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
  ListRecorder view;
  ResultsContext context{run.settings, run.ui, view, {}};
};

TEST_F(EngineerBeams, ClampedBeamUnderUniformLoad) {
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  beamOf(b, {0, 6});
  b.rigidSupport(1, kClamp);
  b.rigidSupport(2, kClamp);
  b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad)));
  open(b);
  const double mid = 1000 * kLoad * std::pow(6, 4) / (384 * kEI);
  EXPECT_NEAR(mid, 3.375, 1e-12);
  show(1);
  expectRelative(readout(1, 0.5), -mid, kRelative, "read-out");
  expectRelative(listed({1}, 3), -mid, kRelative, "list");
  expectRelative(labelled(), mid, kRelative, "label");
}

TEST_F(EngineerBeams, SimplySupportedBeamUnderUniformLoad) {
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  beamOf(b, {0, 6});
  b.rigidSupport(1, kPin);
  b.rigidSupport(2, kRoller);
  b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad)));
  open(b);
  const double mid = 5000 * kLoad * std::pow(6, 4) / (384 * kEI);
  EXPECT_NEAR(mid, 16.875, 1e-12);
  show(1);
  expectRelative(readout(1, 0.5), -mid, kRelative, "read-out");
  expectRelative(listed({1}, 3), -mid, kRelative, "list");
  expectRelative(labelled(), mid, kRelative, "label");
}

// No load on the bar: the cubic through the end values stands as it was.
TEST_F(EngineerBeams, CantileverWithATipForceKeepsItsCubic) {
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  beamOf(b, {0, 3});
  b.rigidSupport(1, kClamp);
  b.nodalForce(b.scheme("P"), 2, 0, 0, static_cast<float>(-kLoad));
  open(b);
  const double tip = 1000 * kLoad * 27 / (3 * kEI);
  const double middle = 1000 * kLoad * 1.5 * 1.5 * (3 * 3 - 1.5) / (6 * kEI);
  EXPECT_NEAR(tip, 9.0, 1e-12);
  EXPECT_NEAR(middle, 2.8125, 1e-12);
  show(1);
  expectRelative(readout(1, 1), -tip, kRelative, "tip");
  expectRelative(readout(1, 0.5), -middle, kRelative, "middle");
  expectRelative(labelled(), tip, kRelative, "label");
}

// A simply supported beam of 6 m with a node at 2 m: scheme 1 a uniform
// load on both bars, scheme 2 a force at the node, both variable.
class ForceOffTheMiddle : public EngineerBeams {
 protected:
  void SetUp() override {
    JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
    beamOf(b, {0, 2, 6});
    b.rigidSupport(1, kPin);
    b.rigidSupport(3, kRoller);
    const int q = b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad));
    const int uniform = b.scheme(schemeOf("q", kVariable));
    for (int bar : {1, 2}) b.barLineLoad(uniform, bar, q);
    b.nodalForce(b.scheme(schemeOf("P", kVariable)), 2, 0, 0, static_cast<float>(-kLoad));
    open(b);
  }
  // Pa²b²/(3EIL) under the force; P a x'(L² - a² - x'²)/(6EIL) at x' = 3 m
  // from the far support.
  const double under = 1000 * kLoad * 4 * 16 / (3 * kEI * 6);
  const double middleOfForce = 1000 * kLoad * 2 * 3 * (36 - 4 - 9) / (6 * kEI * 6);
  const double middleOfLoad = 5000 * kLoad * std::pow(6, 4) / (384 * kEI);
};

TEST_F(ForceOffTheMiddle, EachSchemeAtTheForceAndAtMidspan) {
  EXPECT_NEAR(under, 3.5556, 1e-4);
  EXPECT_NEAR(middleOfForce, 3.8333, 1e-4);
  show(2);
  expectRelative(readout(1, 1), -under, kRelative, "under the force, bar 1");
  expectRelative(readout(2, 0), -under, kRelative, "under the force, bar 2");
  expectRelative(readout(2, 0.25), -middleOfForce, kRelative, "midspan");
  // The uniform load bends bar 2 between its ends: midspan lies inside it.
  show(1);
  expectRelative(readout(2, 0.25), -middleOfLoad, kRelative, "midspan under q");
  expectRelative(listed({1, 2}, 3), -middleOfLoad, kRelative, "list under q");
}

TEST_F(ForceOffTheMiddle, TheEnvelopeAddsBothSchemesAtMidspan) {
  VariantInputs& v = s.variants;
  v.VariantAttributes = {kVariable, kVariable};
  v.LoadMultipliers = {1, 1};
  v.PlusFactors = {1, 1};
  v.MinusFactors = {1, 1};
  v.CurrentVariant = {0, 1};
  s.options.envelopeMode = EnvelopeMode::Characteristic;
  s.options.envelopeRule = EnvelopeRule::Summation;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  const double both = middleOfLoad + middleOfForce;
  EXPECT_NEAR(both, 20.708, 1e-3);
  expectRelative(readout(2, 0.25, Extreme::Minimum), -both, kRelative, "read-out");
  expectRelative(listed({1, 2}, 3, Extreme::Minimum), -both, kRelative, "list");
  EXPECT_GT(labelled(), 0);
  // The shown table's minima at midspan, the second of bar 2's seven points.
  const ResultsModel& m = s.model;
  const std::size_t row = m.firstPointRow(1) + 1;
  ASSERT_EQ(m.IntermediatePointCounts[1], 7);
  ASSERT_NEAR(m.CalcNodes[row].x, 3, 1e-12);
  expectRelative(s.shown.ShownDisplacements[m.CalcNodes.size() + row][2], -both, kRelative, "shown minimum");
  expectRelative(s.picture.LargestDisplacement, both, kRelative, "label");
}

}  // namespace
}  // namespace tarvo::test
