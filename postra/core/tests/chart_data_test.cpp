#include "postra/core/results/chart_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/results/chart_axes.h"
#include "postra/core/results/chart_titles.h"
#include "postra/core/results/course_values.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

TEST(ChartAxes, ValueStepsTakeOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double vmin, vmax;
    double step, start;
    int count;
  };
  const Case cases[] = {
      {0, 7.3, 2, 0, 4},              // labels 0, 2, 4, 6, 8
      {-0.004, 0.011, 0.005, -0.005, 4},  // labels -0.005 .. 0.015
      {-20, 10, 10, -20, 3},
      {3, 3.5, 0.1, 3, 5},            // 0.5 / 0.1 = 5 qualifies before 0.2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vmin) + " .. " + std::to_string(c.vmax));
    const ValueAxisSteps s = valueAxisSteps(c.vmin, c.vmax);
    EXPECT_DOUBLE_EQ(s.step, c.step);
    EXPECT_NEAR(s.start, c.start, 1e-12);
    EXPECT_EQ(s.count, c.count);
  }
  EXPECT_EQ(valueAxisSteps(5, 5).count, 0);
}

TEST(ChartAxes, DistanceAndCourseTicks) {
  // A 12 m path: six labels 2 .. 12.
  DistanceAxisSteps path = distanceAxisSteps(12);
  EXPECT_DOUBLE_EQ(path.step, 2);
  EXPECT_EQ(path.count, 6);
  // Five moving cases at positions 0..4: eight labels 1.5 .. 5 (counted
  // from 1).
  DistanceAxisSteps cases = distanceAxisSteps(4);
  EXPECT_DOUBLE_EQ(cases.step, 0.5);
  EXPECT_EQ(cases.count, 8);
  // The inset of a 2.5 m course ticks every 0.5 m; the course window of
  // 7.5 m at 2 and 4 m.
  EXPECT_DOUBLE_EQ(courseTickSpacing(2.5), 0.5);
  EXPECT_DOUBLE_EQ(courseTickSpacing(7.5), 2);
  EXPECT_EQ(courseWindowTicks(7.5), (std::vector<double>{2, 4}));
  EXPECT_DOUBLE_EQ(courseTickSpacing(0.0003), 0.0001);
}

TEST(ChartAxes, OnPaperTheCurvesEndWhereTheGridEnds) {
  // A chart 1000 pixels wide at x0 = 100 with its axis at 180 and a grid
  // margin of 50: 100 + 1000 - 50 - 180 = 870 pixels for 10 m.
  EXPECT_DOUBLE_EQ(paperDistanceScale(100, 1000, 50, 180, 10), 87);
  EXPECT_DOUBLE_EQ(screenDistanceScale(1000, 80, 10), 89);
}

// A state with three nodes A, B, C: |AB| = 3 m, |BC| = 4 m.
ResultsState threeNodes() {
  ResultsState s;
  s.model.CalcNodes = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
  s.later.PathNodes = {1, 2, 3};
  return s;
}

TEST(ChartData, PathDistancesAddTheStepsBetweenNodes) {
  const ResultsState s = threeNodes();
  EXPECT_EQ(pathDistances(s, PathMetric::Space), (std::vector<double>{0, 3, 7}));
  // In plan the vertical step of BC counts nothing.
  EXPECT_EQ(pathDistances(s, PathMetric::Plan), (std::vector<double>{0, 3, 3}));
}

TEST(ChartData, MeanLinesAndTributaryLengths) {
  ResultsState s = threeNodes();
  s.later.chart.ChartPoints = {{0, 6}, {3, 6}, {7, -3}};
  s.later.ChartCurveCounts = {3};
  AddMeanLines(s, false);
  ASSERT_EQ(s.later.ChartCurveCounts, (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(s.later.chart.ChartPoints[3], (ChartPoint{0, 3}));
  EXPECT_EQ(s.later.chart.ChartPoints[4], (ChartPoint{7, 3}));

  // Tributary lengths 1.5, 3.5, 2; only positive values are divided.
  s.later.chart.ChartPoints = {{0, 6}, {3, 7}, {7, -3}};
  s.later.ChartCurveCounts = {3};
  DivideByTributaryLength(s);
  EXPECT_DOUBLE_EQ(s.later.chart.ChartPoints[0].value, 4);
  EXPECT_DOUBLE_EQ(s.later.chart.ChartPoints[1].value, 2);
  EXPECT_DOUBLE_EQ(s.later.chart.ChartPoints[2].value, -3);

  // Per unit length the mean line is the sum over the path's length:
  // (6 + 7 + 3) / 2 over half of 7 m.
  s.later.chart.ChartPoints = {{0, 6}, {3, 7}, {7, 3}};
  s.later.ChartCurveCounts = {3};
  AddMeanLines(s, true);
  DivideByTributaryLength(s);
  EXPECT_DOUBLE_EQ(s.later.chart.ChartPoints[3].value, 16.0 / 7);
}

TEST(ChartTitles, StripAndGrillageForceComponents) {
  EXPECT_EQ(StripComponentName("- RX -"), "RX");
  EXPECT_EQ(StripComponentName("Stycz.X"), "Stycz.X");
  ResultsState s;
  s.JobHeader.setKind(ModelKind::Grillage);
  s.later.InfluenceLineMode = kInfluenceBarForces;
  const std::vector<ChartComponentItem> items = chartComponentItems(s);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].component, 2);
  EXPECT_EQ(items[1].component, 4);
  EXPECT_EQ(items[2].component, 6);
}

class MovingLoadBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    solved = computedMovingLoadBeam(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "RUCHOME.PRS").string()));
  }
  std::int32_t calcNode(std::int32_t modelNode) const { return run.state.model.calcNodeOf(modelNode) + 1; }
  // Moving cases 1..7 ticked, the fixed case 8 as given.
  void takeCases(bool fixed) {
    auto& kinds = run.state.later.chart.InfluenceCaseKinds;
    kinds.assign(8, InfluenceCaseKind::Moving);
    kinds[7] = fixed ? InfluenceCaseKind::Fixed : InfluenceCaseKind::Unused;
  }
  std::vector<double> values() const {
    std::vector<double> out;
    for (const ChartPoint& p : run.state.later.chart.ChartPoints) out.push_back(p.value);
    return out;
  }
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
  const double L = 4;
};

// The deflection at midspan under a unit force at x (Maxwell-Betti):
// x (3L² - 4x²) / 48EI for x <= L/2, mirrored beyond.
double midspanInfluence(double x, double L, double EI) {
  const double a = std::min(x, L - x);
  return a * (3 * L * L - 4 * a * a) / (48 * EI);
}

TEST_F(MovingLoadBeam, DisplacementInfluenceLineFollowsMaxwellBetti) {
  ResultsState& s = run.state;
  s.later.InfluenceLineMode = kInfluenceDisplacements;
  s.later.chart.InfluenceNode = calcNode(5);
  s.later.chart.ChartComponent = 3;
  takeCases(false);
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  ASSERT_EQ(s.later.ChartCurveCounts, std::vector<std::int32_t>{7});
  const std::vector<double> line = values();
  const double tol = springTolerance(48 * chartBeamEI() / (L * L * L));
  for (int i = 0; i < 7; ++i) {
    const double x = 0.5 * (i + 1);
    EXPECT_DOUBLE_EQ(s.later.chart.ChartPoints[static_cast<std::size_t>(i)].distance, i);
    expectRelative(line[static_cast<std::size_t>(i)], -1000 * midspanInfluence(x, L, chartBeamEI()), tol,
                   "force at " + std::to_string(x));
  }

  // The fixed case of 2 kN at midspan adds its deflection to every point.
  takeCases(true);
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  const std::vector<double> shifted = values();
  const double fixed = -1000 * 2 * L * L * L / (48 * chartBeamEI());
  // Within the solver's single-precision loads.
  for (std::size_t i = 0; i < 7; ++i) expectRelative(shifted[i] - line[i], fixed, 1e-6);

  // No moving case ticked: an empty line.
  s.later.chart.InfluenceCaseKinds.assign(8, InfluenceCaseKind::Unused);
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  EXPECT_TRUE(s.later.chart.ChartPoints.empty());
  EXPECT_EQ(s.later.ChartCurveCounts, std::vector<std::int32_t>{0});
  EXPECT_TRUE(run.ui.messages().empty());
}

TEST_F(MovingLoadBeam, BarEndForceInfluenceLineIsTheSupportsShare) {
  ResultsState& s = run.state;
  s.later.InfluenceLineMode = kInfluenceBarForces;
  s.later.InfluenceElement = s.model.calcBarOf(1) + 1;
  s.later.chart.ChartComponent = 2;
  takeCases(false);
  // The bar 1-2 picked at the support: its shear is the support's share
  // (L - x) / L of the unit force at x.
  s.later.chart.InfluenceNode = calcNode(1);
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  const std::vector<double> first = values();
  ASSERT_EQ(first.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    const double x = 0.5 * static_cast<double>(i + 1);
    EXPECT_NEAR(std::fabs(first[i]), (L - x) / L, 1e-9) << x;
    EXPECT_GT(first[i] * first[0], 0) << "one sign along the line";
  }
  // Picked at its far end the unloaded bar gives the opposite end force.
  s.later.chart.InfluenceNode = calcNode(2);
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  const std::vector<double> second = values();
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(second[i], -first[i], 1e-9);
}

// Beams of two 6 m bars under a unit force moving between the nodes at
// every metre: each influence line is the closed form at every position,
// wherever the force stands on a bar.
class MovingForceBeam : public ::testing::TestWithParam<ModelKind> {
 protected:
  void open(MiddleSupport middle) {
    solved = computedMovingForceBeam(dir.path(), GetParam(), middle);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    ASSERT_TRUE(run.start((dir / "TOR.PRS").string()));
    run.state.later.chart.InfluenceCaseKinds.assign(13, InfluenceCaseKind::Moving);
  }
  std::int32_t calcNode(std::int32_t modelNode) const { return run.state.model.calcNodeOf(modelNode) + 1; }
  // The line of `mode` at model node `node` (of model bar `bar`).
  std::vector<double> line(int mode, int component, int node, int bar = 0) {
    ResultsState& s = run.state;
    s.later.InfluenceLineMode = mode;
    s.later.chart.InfluenceNode = calcNode(node);
    s.later.InfluenceElement = bar > 0 ? s.model.calcBarOf(bar) + 1 : 0;
    s.later.chart.ChartComponent = component;
    std::vector<double> out;
    EXPECT_TRUE(ComputeInfluenceLine(s, run.ui));
    for (const ChartPoint& p : s.later.chart.ChartPoints) out.push_back(p.value);
    EXPECT_EQ(out.size(), 13u);
    out.resize(13);
    return out;
  }
  // The transverse displacement: Y of a straight beam, Z of the frame in XZ.
  int transverse() const { return GetParam() == ModelKind::StraightBeam ? 2 : 3; }
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
  static constexpr double L = 6;
};

// A simple span of 12 m: the deflection of its middle node under P at x is
// P x (3 (2L)² - 4x²) / (48 EI), mirrored beyond the middle.
TEST_P(MovingForceBeam, DeflectionAtTheMiddleNodeIsTheClosedFormAtEveryPosition) {
  open(MiddleSupport::None);
  const std::vector<double> v = line(kInfluenceDisplacements, transverse(), 2);
  for (int x = 0; x <= 12; ++x)
    EXPECT_NEAR(v[static_cast<std::size_t>(x)], -1000 * midspanInfluence(x, 2 * L, kMovingForceBeamEI), 1e-6)
        << "force at " << x;
  EXPECT_NEAR(v[3], -2.475, 1e-6);
  EXPECT_TRUE(run.ui.messages().empty());
}

// Two spans of 6 m: the moment over the middle support under P at a in
// either span is -P a b (L + a) / (4 L²), a from the end support. The second
// bar picked at its start (the support) charts it; the first bar picked at
// its second end charts that end's force, the moment of the other sign.
TEST_P(MovingForceBeam, MomentOverTheMiddleSupportIsTheClosedFormAtEveryPosition) {
  open(MiddleSupport::Roller);
  const std::vector<double> v = line(kInfluenceBarForces, 6, 2, 2);
  for (int x = 0; x <= 12; ++x) {
    const double a = x <= 6 ? x : 12 - x, b = L - a;
    EXPECT_NEAR(v[static_cast<std::size_t>(x)], -a * b * (L + a) / (4 * L * L), 1e-6) << "force at " << x;
  }
  EXPECT_NEAR(v[3], -0.5625, 1e-6);
  const std::vector<double> end = line(kInfluenceBarForces, 6, 2, 1);
  for (std::size_t x = 0; x <= 12; ++x) EXPECT_NEAR(end[x], -v[x], 1e-6) << "force at " << x;
  EXPECT_TRUE(run.ui.messages().empty());
}

// Two spans of 6 m: the left reaction under P at a in the first span is
// P b / L - P a b (L + a) / (4 L³) (13/32 at a = 3 m), and under P at c from
// the right end -P c d (L + c) / (4 L³), d = L - c.
TEST_P(MovingForceBeam, LeftReactionIsTheClosedFormAtEveryPosition) {
  open(MiddleSupport::Roller);
  const std::vector<double> v = line(kInfluenceReactions, transverse(), 1);
  for (int x = 0; x <= 12; ++x) {
    const double a = x <= 6 ? x : 12 - x, b = L - a;
    const double expected = x <= 6 ? b / L - a * b * (L + a) / (4 * L * L * L) : -a * b * (L + a) / (4 * L * L * L);
    EXPECT_NEAR(v[static_cast<std::size_t>(x)], expected, 1e-6) << "force at " << x;
  }
  EXPECT_NEAR(v[0], 1, 1e-6);
  EXPECT_NEAR(v[6], 0, 1e-6);
  EXPECT_NEAR(v[12], 0, 1e-6);
  EXPECT_NEAR(v[3], 0.40625, 1e-6);
  EXPECT_TRUE(run.ui.messages().empty());
}

// A node without a support has no reaction line; a beam without subsoil
// has no subgrade line: each says so.
TEST_P(MovingForceBeam, ReactionOrSubgradeLineOfAPlaceWithoutOneIsRefused) {
  open(MiddleSupport::None);
  const std::pair<int, const char*> cases[] = {{kInfluenceReactions, "W tym węźle nie ma podpory"},
                                               {kInfluenceSubgrade, "W tym węźle nie ma podłoża"}};
  for (const auto& [mode, text] : cases) {
    SCOPED_TRACE(mode);
    ResultsState& s = run.state;
    s.later.InfluenceLineMode = mode;
    s.later.chart.InfluenceNode = calcNode(2);
    s.later.chart.ChartComponent = 2;
    const std::size_t before = run.ui.messages().size();
    EXPECT_FALSE(ComputeInfluenceLine(s, run.ui));
    EXPECT_TRUE(s.later.chart.ChartPoints.empty());
    ASSERT_EQ(run.ui.messages().size(), before + 1);
    EXPECT_EQ(run.ui.messages()[before].title, kTitleWarning);
    EXPECT_EQ(run.ui.messages()[before].text, text);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovingForceBeam, ::testing::Values(ModelKind::PlaneFrame, ModelKind::StraightBeam),
                         [](const auto& info) {
                           return std::string(info.param == ModelKind::StraightBeam ? "StraightBeam" : "PlaneFrame");
                         });

// A free beam on a Winkler subsoil: the subsoil presses hardest at a node
// when the unit force stands on that node.
TEST(SubgradeInfluenceLine, LargestWithTheForceAtItsNode) {
  TempFolder dir;
  ASSERT_EQ(computedWinklerMovingForceBeam(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run{dir / "setup.ini"};
  ASSERT_TRUE(run.start((dir / "PODLOZE.PRS").string()));
  ResultsState& s = run.state;
  s.later.chart.InfluenceCaseKinds.assign(13, InfluenceCaseKind::Moving);
  s.later.InfluenceLineMode = kInfluenceSubgrade;
  s.later.chart.ChartComponent = 2;  // "Odpór" of a plane frame
  for (const int node : {1, 5, 7}) {
    SCOPED_TRACE(node);
    s.later.chart.InfluenceNode = s.model.calcNodeOf(node) + 1;
    ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
    const auto& points = s.later.chart.ChartPoints;
    ASSERT_EQ(points.size(), 13u);
    std::size_t largest = 0;
    for (std::size_t k = 1; k < points.size(); ++k)
      if (std::fabs(points[k].value) > std::fabs(points[largest].value)) largest = k;
    EXPECT_EQ(largest, static_cast<std::size_t>(node - 1));
    EXPECT_GT(std::fabs(points[largest].value), 0.1);  // kPa under 1 kN
  }
  EXPECT_TRUE(run.ui.messages().empty());
}

// Along a path the subgrade values are those of a layered subsoil: without
// its .WGR the chart says so and opens nothing.
TEST(SubgradeInfluenceLine, PathChartWithoutALayeredSubsoilSaysSo) {
  TempFolder dir;
  ASSERT_EQ(computedWinklerMovingForceBeam(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run{dir / "setup.ini"};
  ASSERT_TRUE(run.start((dir / "PODLOZE.PRS").string()));
  ResultsState& s = run.state;
  s.modes.DeflectionMode = s.modes.ReactionMode = false;
  s.modes.SubgradeMode = true;
  s.later.PathNodes = {s.model.calcNodeOf(1) + 1, s.model.calcNodeOf(2) + 1};
  EXPECT_FALSE(BuildChartData(s, run.ui));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].text, "Wykres odporów rysuje się dla podłoża uwarstwionego");
  EXPECT_EQ(run.ui.messages()[0].secondLine, "(brak pliku PODLOZE.WGR)");
}

TEST(ChartData, DeflectionAlongASimplySupportedBeamUnderUniformLoad) {
  TempFolder dir;
  const double L = 4, q = 10;
  ASSERT_EQ(computedUniformBeam(dir.path(), "PRZESLO", 8, L / 8, q, InnerSupports::None).outcome.end,
            RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "PRZESLO.PRS").string()));
  ResultsState& s = run.state;
  s.modes.DeflectionMode = true;
  for (int n = 1; n <= 9; ++n) s.pick.PickedItems.push_back(s.model.calcNodeOf(n) + 1);
  s.later.PathNodes = s.pick.PickedItems;
  ASSERT_TRUE(BuildChartData(s, run.ui));
  // The vertical of a plane frame is Z.
  EXPECT_EQ(s.later.chart.ChartComponent, 3);
  ASSERT_EQ(s.later.ChartCurveCounts, std::vector<std::int32_t>{9});
  const double EI = chartBeamEI();
  const double tol = springTolerance(384 * EI / (5 * L * L * L));
  // The supports give by their reaction over the rigid spring: 2e-6 mm.
  const double give = 1e-5;
  for (int i = 0; i <= 8; ++i) {
    const ChartPoint& p = s.later.chart.ChartPoints[static_cast<std::size_t>(i)];
    const double x = 0.5 * i;
    EXPECT_NEAR(p.distance, x, 1e-12);
    const double w = q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI);
    EXPECT_NEAR(p.value, -1000 * w, 1000 * w * tol + give) << x;
  }

  // The envelope of the one permanent scheme "Pokaż razem": the maximum
  // curve, then the minimum curve, each of the path's length; a permanent
  // scheme always acts, so both are its deflection.
  const std::vector<ChartPoint> single = s.later.chart.ChartPoints;
  s.later.chart.ChartPoints.clear();
  s.later.ChartCurveCounts.clear();
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  ASSERT_TRUE(BuildChartData(s, run.ui));
  ASSERT_EQ(s.later.ChartCurveCounts, (std::vector<std::int32_t>{9, 9}));
  for (std::size_t i = 0; i < 9; ++i) {
    const ChartPoint& max = s.later.chart.ChartPoints[i];
    const ChartPoint& min = s.later.chart.ChartPoints[9 + i];
    EXPECT_EQ(max.distance, single[i].distance);
    EXPECT_EQ(min.distance, single[i].distance);
    EXPECT_NEAR(max.value, single[i].value, 1e-9);
    EXPECT_NEAR(min.value, single[i].value, 1e-9);
  }
  EXPECT_TRUE(run.ui.messages().empty());
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// The course on the picture reads its chain's values when the chain is
// added: the midspan sag of the fixed case, and of the course's
// component alone; the chart's curves stay as they were.
TEST_F(MovingLoadBeam, ACourseReadsTheSagOfItsChain) {
  ResultsState& s = run.state;
  s.modes.DeflectionMode = true;
  s.variants.CurrentVariant[0] = 8;
  s.resultMenus.item(ResultMenu::Deflections, ModeItem::Z).checked = true;
  s.later.ChartCurveCounts = {4};
  s.later.CourseNodes = {calcNode(1), calcNode(5)};
  s.later.CourseChainCounts = {2};
  ComputeCourseValues(s, run.ui);
  ASSERT_EQ(s.later.CourseEntryValues.size(), 2u);
  const double sag = -1000 * 2 * L * L * L / (48 * chartBeamEI());
  // The support stays within the solver's precision.
  EXPECT_NEAR(s.later.CourseEntryValues[0], 0, 1e-6 * std::fabs(sag));
  expectRelative(s.later.CourseEntryValues[1], sag, 1e-6);
  EXPECT_EQ(s.later.CourseValueUnit, "mm");
  EXPECT_EQ(s.later.ChartCurveCounts, std::vector<std::int32_t>{4});
  EXPECT_TRUE(s.later.PathNodes.empty());

  // The map of node values takes the same component of every node.
  s.shown.ShownDisplacements.clear();
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
  PrepareNodeValues(s);
  ASSERT_EQ(s.later.NodeValues.size(), s.model.calcNodeCount());
  EXPECT_FLOAT_EQ(static_cast<float>(s.later.NodeValues[static_cast<std::size_t>(calcNode(5) - 1)]),
                  static_cast<float>(s.later.CourseEntryValues[1]));
  EXPECT_EQ(s.later.NodeValueUnit, "[mm]");
}

}  // namespace
}  // namespace tarvo::test
