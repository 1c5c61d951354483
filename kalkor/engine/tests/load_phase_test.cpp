// The load phase on a prepared portal frame, driven scheme by scheme as the
// run drives it: node load records, load sums and span loads against values
// worked out by hand; and whole runs of the default phases.

#include "kalkor/engine/loads/load_phase.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "jobfiles/scheme_kind_files.h"
#include "kalkor/engine/elements/element_phase.h"
#include "kalkor/engine/loads/load_sums.h"
#include "kalkor/engine/results/result_files.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::RecordingProgress;
using test::startRun;
using test::TempFolder;

constexpr double kTol = 1e-9;

// The element phase, the result files, then every scheme's corrections and
// load routines and the end of the loads, in the run's order.
void runLoads(RunState& s) {
  ASSERT_TRUE(BuildElementMatrices(s));
  ASSERT_TRUE(CreateResultFiles(s));
  SolverPhases p;
  installLoadPhases(p);
  auto schemes = s.job.typed(files::kWAR).readAll();
  ASSERT_TRUE(schemes);
  for (std::size_t k = 1; k <= schemes->size(); ++k) {
    s.CurrentCase = static_cast<std::int32_t>(k);
    ASSERT_TRUE(p.prepareCaseCorrections(s));
    for (LoadRoutine r : loadRoutinesFor((*schemes)[k - 1]))
      if (const auto& routine = p.loadRoutines[static_cast<std::size_t>(r)]) {
        const Status st = routine(s, (*schemes)[k - 1]);
        ASSERT_TRUE(st) << st.message();
      }
  }
  ASSERT_TRUE(p.finishLoads(s));
}

void expectRecord(const TNodeLoadRec& got, int caseNumber, const Six& loads, const EquationSix& equations) {
  EXPECT_EQ(got.caseNumber, caseNumber);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got.loads[i], loads[i], kTol) << "component " << i;
  EXPECT_EQ(got.equations, equations);
}

void expectSum(const TLoadSumRec& got, std::array<float, 3> forces, std::array<float, 3> moments) {
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(got.forces[i], forces[i], 1e-5) << "force " << i;
    EXPECT_NEAR(got.moments[i], moments[i], 1e-5) << "moment " << i;
  }
}

Vec3 globalOf(const Mat3& T, const std::array<double, 12>& values, std::size_t first, double sign = 1) {
  return transposeTimes(T, {sign * values[first], sign * values[first + 1], sign * values[first + 2]});
}

// Scheme 1: 10 kN along X at node 2 and 5 kN/m downwards on the beam 2-3
// (L = 4). Scheme 2: 7 kN down and 2 kNm about Y at node 3. Scheme 3: nothing.
void writeLoadedPortal(PreparedJob& job) {
  test::writePortal(job);
  auto& b = job.builder();
  b.scheme("Użytkowe"), b.scheme("Skupione"), b.scheme("Puste");
  b.nodalForce(1, 2, 10, 0, 0);
  b.barLineLoad(1, 2, b.lineLoadType("q", 0, 0, -5));
  b.nodalForce(2, 3, 0, 0, -7, 0, 2, 0);
}

TEST(LoadPhase, NodalForceAndUniformLineLoadOnAPortal) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  writeLoadedPortal(job);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  runLoads(s);

  // Each beam end takes q L / 2 = 10 kN and the fixed-end moment q L² / 12
  // = 20/3 kNm, positive about Y at the start; nodes 1 and 4 carry nothing.
  const auto records = s.solve.nodeLoads.readAll().value();
  ASSERT_EQ(records.size(), 3u);
  expectRecord(records[0], 1, {10, 0, -10, 0, 20.0 / 3, 0}, {4, 0, 5, 0, 6, 0});
  expectRecord(records[1], 1, {0, 0, -10, 0, -20.0 / 3, 0}, {7, 0, 8, 0, 9, 0});
  expectRecord(records[2], 2, {0, 0, -7, 0, 2, 0}, {7, 0, 8, 0, 9, 0});
  EXPECT_EQ(s.LoadRecordCount, 3);
  const auto second = s.solve.nodeLoadsOfCases(2, 2).value();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].caseNumber, 2);

  const auto sums = s.results.typed(files::kSUM).readAll().value();
  ASSERT_EQ(sums.size(), 3u);
  expectSum(sums[0], {10, 0, -20}, {0, 0, 0});
  expectSum(sums[1], {0, 0, -7}, {0, 2, 0});
  expectSum(sums[2], {0, 0, 0}, {0, 0, 0});

  // The beam's span record of case 1: 5 kN/m down at both ends and the
  // negated fixed-end forces; the columns carry nothing.
  const auto spans = ReadSpanLoadBlock(s.results.typed(files::kSWB), 1, 3).value();
  const Mat3 T = s.solve.model->barAxes(s.solve.model->bars[1]);
  for (std::size_t first : {0u, 3u}) {
    const Vec3 q = globalOf(T, spans[1].intensities, first);
    EXPECT_NEAR(q.x, 0, kTol);
    EXPECT_NEAR(q.y, 0, kTol);
    EXPECT_NEAR(q.z, -5, kTol);
  }
  const Vec3 start = globalOf(T, spans[1].endForces, 0, -1);
  EXPECT_NEAR(start.z, -10, kTol);
  EXPECT_EQ(spans[0].endForces, (std::array<double, 12>{}));
  EXPECT_EQ(spans[2].intensities, (std::array<double, 12>{}));
  EXPECT_TRUE(progress.messages.empty());
}

TEST(LoadPhase, SelfWeightWithTheWeightOfMasses) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  test::writePortal(job);
  TLoadSchemeRec scheme;
  scheme.name = "Ciężar";
  scheme.gravity = {0, 0, -1};
  scheme.addMassWeight = 1;
  job.builder().scheme(scheme);
  job.builder().mass(2, 1000);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  runLoads(s);

  // 77 kN/m³ x 50 cm² = 0.385 kN/m over 3 + 4 + 3 m, and 1000 kg x 9.81.
  const double q = 77 * 50e-4;
  const auto sums = s.results.typed(files::kSUM).readAll().value();
  ASSERT_EQ(sums.size(), 1u);
  expectSum(sums[0], {0, 0, static_cast<float>(-(q * 10 + 9.81))}, {0, 0, 0});
  const auto records = s.solve.nodeLoads.readAll().value();
  ASSERT_EQ(records.size(), 4u);
  // Node 2: half the column, half the beam, the mass; the beam's q L² / 12.
  expectRecord(records[1], 1, {0, 0, -(q * 1.5 + q * 2 + 9.81), 0, q * 16 / 12, 0}, {4, 0, 5, 0, 6, 0});
}

// The clamped beam's end forces 12 b² (3a + b) / L³ = 10.125 and
// 12 a² (a + 3b) / L³ = 1.875 kN, its end moments 12 a b² / L² = 6.75 and
// 12 a² b / L² = 2.25 kNm (a = 1, b = 3, L = 4 m).
TEST(LoadPhase, MovingForceLoadsTheEndsOfItsBeamAsAClampedBarAndAddsNoSum) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  test::writePortal(job);
  const int scheme = job.builder().scheme("Suwnica");
  TMovingLoadRec set;
  set.name = "Suwnica";
  set.pickTolerance = 0.01;
  job.builder().append("DRU", set);
  TMovingForceRec force;
  force.force = {0, 0, -12};
  force.point = {1, 0, 3};  // a quarter along the beam 2-3
  job.builder().load(kMovingForceFile, scheme, force);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  runLoads(s);

  const auto records = s.solve.nodeLoads.readAll().value();
  ASSERT_EQ(records.size(), 2u);
  expectRecord(records[0], 1, {0, 0, -10.125, 0, 6.75, 0}, {4, 0, 5, 0, 6, 0});
  expectRecord(records[1], 1, {0, 0, -1.875, 0, -2.25, 0}, {7, 0, 8, 0, 9, 0});
  const auto sums = s.results.typed(files::kSUM).readAll().value();
  ASSERT_EQ(sums.size(), 1u);
  expectSum(sums[0], {0, 0, 0}, {0, 0, 0});
  // The beam's end-force record keeps them for the bar-end forces.
  const auto swb = s.results.typed(files::kSWB).readAll().value();
  ASSERT_EQ(swb.size(), 3u);
  const auto& f = swb[1].endForces;
  EXPECT_NEAR(std::fabs(f[1]) + std::fabs(f[2]), 10.125, kTol);
  EXPECT_NEAR(std::fabs(f[7]) + std::fabs(f[8]), 1.875, kTol);
  EXPECT_NEAR(std::fabs(f[4]) + std::fabs(f[5]), 6.75, kTol);
  EXPECT_NEAR(std::fabs(f[10]) + std::fabs(f[11]), 2.25, kTol);
  for (const std::size_t other : {0u, 2u}) EXPECT_EQ(swb[other].endForces, (std::array<double, 12>{})) << other;
}

// A force added by hand in a job without a moving-load set is placed with
// the job's pick tolerance: 0.004 m off the beam is on it with 0.005 m.
TEST(LoadPhase, WithoutASetAMovingForceTakesThePickTolerance) {
  for (const float pick : {0.005f, 0.003f}) {
    SCOPED_TRACE(pick);
    TempFolder dir;
    PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
    test::writePortal(job);
    job.header().pickTolerance = pick;
    TMovingForceRec force;
    force.force = {0, 0, -12};
    force.point = {1, 0, 3.004};
    job.builder().load(kMovingForceFile, job.builder().scheme("Siła"), force);
    ASSERT_TRUE(job.write());
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    startRun(s);
    runLoads(s);
    EXPECT_EQ(s.solve.nodeLoads.readAll().value().size(), pick > 0.004f ? 2u : 0u);
  }
}

TEST(LoadPhase, DerivedJobWithoutItsFactorsReportsEachLoadKind) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  writeLoadedPortal(job);
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  job.header().derivedFromVariant = 1;
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  runLoads(s);
  const SolverMessage missing{"BŁĄD", "Brak pliku", "(" + job.job().base().string() + ".DEF)"};
  // Nodal forces and line loads of scheme 1, nodal forces of scheme 2.
  EXPECT_EQ(progress.messages, (std::vector<SolverMessage>(3, missing)));
  EXPECT_EQ(s.solve.nodeLoads.count(), 0u);
}

TEST(LoadPhase, NonlinearStaticsStartsWithTheGapsOpen) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  writeLoadedPortal(job);
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::Nonlinear);
  TNonlinearSupportRec gap;
  gap.node = 4;
  gap.active = 1;
  gap.components[2].gap = 1;
  job.builder().append("NPD", gap);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  runLoads(s);
  // Three bars, then the springs of nodes 1 and 4.
  const auto corrections = s.solve.corrections.readAll().value();
  ASSERT_EQ(corrections.size(), 5u);
  EXPECT_EQ(corrections[4].flags[2], TCorrectionRec::kSwitchedOff);
  EXPECT_EQ(corrections[3].flags[2], TCorrectionRec::kActs);
  ASSERT_TRUE(s.solve.switches);
  EXPECT_EQ(s.solve.switches->nodeActive, (std::vector<std::uint8_t>{1, 1, 1, 1}));
}

TEST(LoadPhase, DefaultPhasesRunTheElementAndLoadPhases) {
  struct Case {
    const char* name;
    ModelKind kind;
    int halfBand;
    std::size_t loadRecords;
  };
  for (const Case& c : {Case{"KRATA", ModelKind::PlaneTruss, 6, 1}, Case{"RAMA", ModelKind::PlaneFrame, 6, 3}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    PreparedJob job(dir.path(), c.name, c.kind);
    if (c.kind == ModelKind::PlaneTruss) {
      test::writeTruss(job);
      job.builder().scheme("S1");
      job.builder().nodalForce(1, 3, 0, 0, -30);
    } else {
      writeLoadedPortal(job);
    }
    ASSERT_TRUE(job.write());
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    s.header = readJobHeader(job.job().path("OGL")).value();
    s.solve.setMemoryBudget(0);  // every record through the scratch files

    const RunOutcome out = runSolver(s, defaultSolverPhases());
    EXPECT_EQ(out.end, RunEnd::Computed) << out.reason;
    EXPECT_TRUE(progress.messages.empty());
    EXPECT_EQ(s.HalfBandWidth, c.halfBand);
    EXPECT_EQ(s.LoadRecordCount, static_cast<std::int32_t>(c.loadRecords));
    EXPECT_EQ(s.solve.ElementEquationRange.size(), static_cast<std::size_t>(s.ElementCount));
    for (std::string_view name : kSolverScratchFileNames)
      EXPECT_FALSE(std::filesystem::exists(dir.path() / std::string(name))) << name;
    const auto sums = job.job().typed(files::kSUM).readAll().value();
    ASSERT_FALSE(sums.empty());
    if (c.kind == ModelKind::PlaneTruss)
      expectSum(sums[0], {0, 0, -30}, {0, 0, 0});
    else
      expectSum(sums[0], {10, 0, -20}, {0, 0, 0});
  }
}

}  // namespace
}  // namespace tarvo
