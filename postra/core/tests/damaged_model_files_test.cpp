// Computed jobs whose calculation model or moving forces were damaged
// after the run: a node number or a count no file can hold ends the start
// with one message naming the file; a far node or a tiny analysis step
// gives a coarser drawing within bounded memory; a moving-load file that
// cannot be read is told once and the bars are read without its forces;
// very many forces on one bar are read without a walk over every force at
// every place.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "jobfiles/bound_files.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"
#include "tests/support/job_record_edits.h"

namespace tarvo::test {
namespace {

// The .WES record of model node `node`.
std::size_t calcRecordOf(const JobFiles& job, std::int32_t node) {
  const auto wes = job.readAll(files::kWES).value();
  for (std::size_t i = 0; i < wes.size(); ++i)
    if (wes[i].node == node) return i;
  ADD_FAILURE() << "no calculation node of " << node;
  return 0;
}

TEST(ResultsDamagedModel, EachBadNodeOrNodeCountEndsTheStartNamingItsFile) {
  struct Case {
    const char* name;
    std::function<void(const JobFiles&)> damage;
    std::string expected;  // {dir} is the job folder
  };
  const std::vector<Case> cases = {
      {"bar 2's second node + 2^30",
       [](const JobFiles& j) { editRecord<TEquationBarRec>(j, files::kBES, 1, [](auto& r) { r.bar.secondNode += 1 << 30; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.BES / Rekord 2"},
      {"bar 3's first node 0",
       [](const JobFiles& j) { editRecord<TEquationBarRec>(j, files::kBES, 2, [](auto& r) { r.bar.firstNode = 0; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.BES / Rekord 3"},
      {"bar 1's first node negative",
       [](const JobFiles& j) { editRecord<TEquationBarRec>(j, files::kBES, 0, [](auto& r) { r.bar.firstNode = -1; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.BES / Rekord 1"},
      {"a coordinate that is no number",
       [](const JobFiles& j) {
         editRecord<TEquationNodeRec>(j, files::kWES, 2, [](auto& r) { r.y = std::numeric_limits<double>::quiet_NaN(); });
       },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.WES / Rekord 3"},
      {"an infinite coordinate",
       [](const JobFiles& j) {
         editRecord<TEquationNodeRec>(j, files::kWES, 0, [](auto& r) { r.x = std::numeric_limits<double>::infinity(); });
       },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.WES / Rekord 1"},
      {"a coordinate of 1e300 m",
       [](const JobFiles& j) { editRecord<TEquationNodeRec>(j, files::kWES, 1, [](auto& r) { r.z = 1e300; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.WES / Rekord 2"},
      {"+164 = 2^31 - 1", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.nodeCount = 2147483647; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +164 = 2147483647"},
      {"+164 one above .WEZ", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.nodeCount = 5; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +164 = 5"},
      {"+164 without .WEZ", [](const JobFiles& j) { ASSERT_TRUE(j.remove("WEZ").isOk()); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +164 = 4"},
      {"+308 = 2^31 - 1", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.auxNodeCount = 2147483647; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +308 = 2147483647"},
      {"+312 one above .BES", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.activeBarCount = 4; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.BES / Powtórz obliczenia"},
      {"+320 in a frame", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.calcPlaneElementCount = 2147483647; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +320 = 2147483647"},
      {"+324 = 2^31 - 1", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.elasticSupportCount = 2147483647; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +324 = 2147483647"},
      // Two schemes of two reactions: three a scheme is two more than .SWR.
      {"+324 one above .SWR", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.elasticSupportCount = 3; }); },
       "BŁĄD Uszkodzony plik: {dir}/RAMA.OGL / Pole +324 = 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
    const JobFiles job(dir / "RAMA");
    c.damage(job);
    const FileSet before = filesIn(dir.path());
    ResultsRun run(dir / "setup.ini");
    EXPECT_FALSE(run.start((dir / "RAMA.PRS").string()));
    std::string expected = c.expected;
    expected.replace(expected.find("{dir}"), 5, dir.path().string());
    EXPECT_EQ(run.texts(), std::vector<std::string>{expected});
    EXPECT_EQ(filesIn(dir.path()), before);
  }
}

// The portal's bars: 1 the 3 m column 1-2, 2 the 4 m beam 2-3, 3 the
// column 3-4. At the step of 0.5 m the column takes 5 points (6 gaps of
// 0.5 m), a bar that would need more than kMostPointsPerBar takes that
// many; a step below a millimetre is a millimetre.
TEST(ResultsDamagedModel, AFarNodeOrATinyStepGivesACoarserDrawing) {
  struct Case {
    const char* name;
    std::function<void(const JobFiles&)> damage;
    double step;
    std::vector<std::int32_t> points;
  };
  const std::int32_t most = kMostPointsPerBar;
  const std::vector<Case> cases = {
      {"node 3 at 1e9 m",
       [](const JobFiles& j) {
         editRecord<TEquationNodeRec>(j, files::kWES, calcRecordOf(j, 3), [](auto& r) { r.x = 1e9; });
       },
       0.5, {5, most, most}},
      {"node 3 at 1e29 m",
       [](const JobFiles& j) {
         editRecord<TEquationNodeRec>(j, files::kWES, calcRecordOf(j, 3), [](auto& r) { r.z = 1e29; });
       },
       0.5, {5, most, most}},
      {"a step of 1e-9 m", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.analysisStep = 1e-9f; }); },
       kSmallestAnalysisStep, {most, most, most}},
      {"a negative step", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.analysisStep = -1e-9f; }); },
       0.5, {5, 7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
    c.damage(JobFiles(dir / "RAMA"));
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string())) << ::testing::PrintToString(run.texts());
    ResultsState& s = run.state;
    EXPECT_DOUBLE_EQ(s.AnalysisStep, c.step);
    EXPECT_EQ(s.model.IntermediatePointCounts, c.points);
    EXPECT_EQ(s.model.CalcNodes.size(), 4 + static_cast<std::size_t>(c.points[0] + c.points[1] + c.points[2]));
    // The read-outs of the drawn bars still answer.
    Values3 first, second;
    Values6 forces, unused;
    for (std::size_t bar = 1; bar <= 3; ++bar) {
      EXPECT_TRUE(GetBarPointDisplacements(s, bar, first, second, 0.5).isOk());
      EXPECT_TRUE(GetBarForcesAtPoint(s, bar, forces, unused, 0.5).isOk());
    }
  }
}

// The cantilever of 3 m clamped at X = 0 with one moving force P at a =
// 2 m (scheme 1), computed; then its .SRU as `damage` leaves it.
class MovingForceFile : public ::testing::Test {
 protected:
  static constexpr double kL = 3, kA = 2, kP = 10;
  void compute() {
    JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
    steelOfEI10000(b);
    b.node(0, 0, 0);
    b.node(kL, 0, 0);
    b.bar(1, 2);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    movingForceDown(b, b.scheme("P"), kA, kP);
    SolveOptions options;
    options.checkEquilibrium = false;
    const SolvedJob solved = prepareAndSolve(b, options);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  }
  // A fresh run of the results core on the job.
  bool start() {
    run = std::make_unique<ResultsRun>(dir / "setup.ini");
    return run->start((dir / "BELKA.PRS").string());
  }
  // Mz at x m from the clamp.
  double momentAt(double x) {
    Values6 first, second;
    EXPECT_TRUE(GetBarForcesAtPoint(run->state, 1, first, second, x / kL).isOk());
    return first[5];
  }
  void showForces() {
    ResultsState& s = run->state;
    s.modes.ForceMode = true;
    s.shown.clear();
    ASSERT_EQ(LoadVariantResults(s, run->context), VariantLoad::Loaded);
    ASSERT_TRUE(LoadBarForces(s).isOk());
  }

  TempFolder dir;
  std::unique_ptr<ResultsRun> run;
};

TEST_F(MovingForceFile, AMissingEmptyOrCutFileIsToldOnceAndTheBarsAreReadWithoutIt) {
  compute();
  const std::filesystem::path sru = dir / "BELKA.SRU";
  const auto whole = readBytes(sru);
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"missing", [&] { std::filesystem::remove(sru); },
       "UWAGA Brak pliku: " + (dir / "BELKA").string() + ".SRU / Bez sił ruchomych: wewnątrz prętów liniowo między końcami"},
      {"empty", [&] { writeBytes(sru, {}); },
       "UWAGA Uszkodzony plik: " + sru.string() + " / Bez sił ruchomych: wewnątrz prętów liniowo między końcami"},
      {"cut in a record", [&] { writeBytes(sru, {whole.begin(), whole.end() - 1}); },
       "UWAGA Uszkodzony plik: " + sru.string() + " / Bez sił ruchomych: wewnątrz prętów liniowo między końcami"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(sru, whole);
    c.damage();
    ASSERT_TRUE(start());
    EXPECT_EQ(run->texts(), std::vector<std::string>{c.expected});
    // Without the force the moment runs straight between the stored end
    // values, the clamp's P a and the free end's 0: nothing the loads do
    // not hold, no P (x - a) beyond a from the clamp's shear alone.
    EXPECT_NEAR(std::fabs(momentAt(0)), kP * kA, 1e-9);
    EXPECT_NEAR(std::fabs(momentAt(2.5)), kP * kA * (1 - 2.5 / kL), 1e-9);
    showForces();
    EXPECT_EQ(run->texts().size(), 1u);  // said once
  }
  // The whole file says nothing, and the force stands at a again.
  writeBytes(sru, whole);
  ASSERT_TRUE(start());
  EXPECT_TRUE(run->texts().empty()) << ::testing::PrintToString(run->texts());
  EXPECT_NEAR(momentAt(2.5), 0, 1e-9);
}

// 200 000 forces of P / 200 000 each, spread evenly over 2 mm about a: the
// moment is that of P at a outside the spread, -P (a - x), and 0 beyond it;
// each force's place is a vertex of the diagram.
TEST_F(MovingForceFile, TwoHundredThousandForcesOnOneBarAreShown) {
  compute();
  constexpr int kCount = 200000;
  constexpr double kSpread = 0.002;
  std::vector<TMovingForceRec> forces(kCount);
  for (int i = 0; i < kCount; ++i) {
    TMovingForceRec& r = forces[static_cast<std::size_t>(i)];
    r.scheme = 1;
    r.force = {0, 0, -kP / kCount};
    r.point = {kA - kSpread / 2 + kSpread * (i + 0.5) / kCount, 0, 0};
  }
  ASSERT_TRUE(JobFiles(dir / "BELKA").typed(files::kSRU).rewrite(forces).isOk());
  ASSERT_TRUE(start()) << ::testing::PrintToString(run->texts());
  EXPECT_TRUE(run->texts().empty());
  const double root = momentAt(0);
  EXPECT_NEAR(std::fabs(root), kP * kA, 1e-9);
  EXPECT_NEAR(momentAt(1), root * (kA - 1) / kA, 1e-9);
  EXPECT_NEAR(momentAt(kA - kSpread), root * kSpread / kA, 1e-9);
  EXPECT_NEAR(momentAt(kA + kSpread), 0, 1e-9);
  // Half of P stands before a, on average a quarter of the spread from it:
  // M(a) = root / a x P/2 x spread/4 / P.
  EXPECT_NEAR(momentAt(kA), root * kSpread / 8 / kA, 1e-6);

  showForces();
  const auto& vertices = run->state.shown.ShownBarVertices;
  ASSERT_EQ(vertices.size(), 1u);
  EXPECT_GE(vertices[0].size(), 2u * kCount);
  EXPECT_TRUE(run->texts().empty());
}

}  // namespace
}  // namespace tarvo::test
