// Whole static runs of prepared jobs with the solution phases: displacements,
// bar forces and reactions of a plane truss against hand statics, the same
// numbers in blocks, and a mechanism reported with its node.

#include "kalkor/engine/solution/solution_phases.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "jobfiles/result_records.h"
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
using test::TempFolder;

struct TrussRun {
  RunOutcome outcome;
  std::vector<SolverMessage> messages;
  std::vector<TNodeDisplacementRec> prs;
  std::vector<TBarForcesRec> swb;
  std::vector<TReactionRec> swr;
};

// `sparse` false: every solve by the band elimination.
TrussRun runJob(PreparedJob& job, bool sparse = true, RecordingProgress* watcher = nullptr) {
  EXPECT_TRUE(job.write());
  RecordingProgress recorder;
  RecordingProgress& progress = watcher ? *watcher : recorder;
  RunState s(job.job().base(), progress);
  s.sparseSolution = sparse;
  s.header = readJobHeader(job.job().path("OGL")).value();
  SolverPhases phases = defaultSolverPhases();
  installSolutionPhases(phases);
  TrussRun run;
  run.outcome = runSolver(s, phases);
  run.messages = progress.messages;
  run.prs = s.job.typed(files::kPRS).readAll().value();
  run.swb = s.job.typed(files::kSWB).readAll().value();
  run.swr = s.job.typed(files::kSWR).readAll().value();
  return run;
}

// The truss of the fixture (pin at 1, roller at 2) with scheme 1: 10 kN
// along X at node 3, scheme 2: 20 kN down at node 3.
TrussRun runTruss(const std::filesystem::path& folder, bool roller = true) {
  PreparedJob job(folder, "KRATA", ModelKind::PlaneTruss);
  job.node(0, 0, 0), job.node(3, 0, 0), job.node(3, 0, 4);
  job.bar(1, 2), job.bar(2, 3), job.bar(1, 3);
  job.builder().material();
  job.builder().section("Pręt", test::kTrussAreaCm2, 0);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  if (roller) job.builder().rigidSupport(2, {0, 0, 1, 0, 0, 0});
  job.header().planeInXZ = 1;
  job.builder().scheme("X");
  job.builder().scheme("Z");
  job.builder().nodalForce(1, 3, 10, 0, 0);
  job.builder().nodalForce(2, 3, 0, 0, -20);
  return runJob(job);
}

// A Warren truss of 12 panels in XZ, pinned and on a roller, with three
// schemes of forces along its chords.
TrussRun runWarren(const std::filesystem::path& folder, std::int32_t blockDivisor, bool sparse = true,
                   RecordingProgress* watcher = nullptr) {
  PreparedJob job(folder, "KRATA", ModelKind::PlaneTruss);
  constexpr int kPanels = 12;
  for (int k = 0; k <= kPanels; ++k) {
    job.node(3.0 * k, 0, 0);
    if (k < kPanels) job.node(3.0 * k + 1.5, 0, 2.5);
  }
  auto bottom = [](int k) { return 2 * k + 1; };
  auto top = [](int k) { return 2 * k + 2; };
  for (int k = 0; k < kPanels; ++k) {
    job.bar(bottom(k), bottom(k + 1));
    job.bar(bottom(k), top(k));
    job.bar(top(k), bottom(k + 1));
    if (k + 1 < kPanels) job.bar(top(k), top(k + 1));
  }
  job.builder().material();
  job.builder().section("Pręt", test::kTrussAreaCm2, 0);
  job.builder().rigidSupport(bottom(0), {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(bottom(kPanels), {0, 0, 1, 0, 0, 0});
  job.header().planeInXZ = 1;
  job.header().blockDivisor = blockDivisor;
  for (int scheme = 1; scheme <= 3; ++scheme) {
    std::string name = "S";
    job.builder().scheme(name.append(std::to_string(scheme)));
    for (int k = scheme - 1; k < kPanels; k += 2) job.builder().nodalForce(scheme, top(k), 2.0 * scheme, 0, -10.0 - k);
  }
  return runJob(job, sparse, watcher);
}

TEST(SolutionPhases, PlaneTrussAgainstHandStatics) {
  TempFolder dir;
  const TrussRun run = runTruss(dir.path());
  ASSERT_EQ(run.outcome.end, RunEnd::Computed) << run.outcome.reason;
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.prs.size(), 6u);  // 2 schemes x 3 nodes
  ASSERT_EQ(run.swb.size(), 6u);  // 2 schemes x 3 bars
  ASSERT_EQ(run.swr.size(), 4u);  // 2 schemes x 2 supports

  // Scheme 1: N12 = 0, N23 = -40/3 (compression), N13 = 50/3; reactions
  // RX1 = -10, RZ1 = -40/3, RZ2 = 40/3. End 1 carries -N, end 2 +N.
  const double tol = 1e-4;
  const double n[2][3] = {{0, -40.0 / 3, 50.0 / 3}, {0, -20, 0}};
  for (int k = 0; k < 2; ++k)
    for (int b = 0; b < 3; ++b) {
      EXPECT_NEAR(run.swb[3 * k + b].endForces[0], -n[k][b], tol) << k << " " << b;
      EXPECT_NEAR(run.swb[3 * k + b].endForces[6], n[k][b], tol) << k << " " << b;
    }
  EXPECT_EQ(run.swr[0].node, 1);
  EXPECT_EQ(run.swr[1].node, 2);
  EXPECT_NEAR(run.swr[0].reactions[0], -10, tol);
  EXPECT_NEAR(run.swr[0].reactions[2], -40.0 / 3, tol);
  EXPECT_NEAR(run.swr[1].reactions[2], 40.0 / 3, tol);
  EXPECT_EQ(run.swr[0].states, (std::array<std::uint8_t, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_NEAR(run.swr[2].reactions[0], 0, tol);
  EXPECT_NEAR(run.swr[3].reactions[2], 20, tol);

  // Node 3 of scheme 1: bar 2-3 shortens by 40/3 x 4 / EA, bar 1-3 stretches
  // by 50/3 x 5 / EA = 0.6 ux + 0.8 uz, the supports hardly move.
  const double EA = test::kSteelE * test::kTrussAreaCm2 / 1e4;
  const double uz = -40.0 / 3 * 4 / EA;
  const double ux = (50.0 / 3 * 5 / EA - 0.8 * uz) / 0.6;
  EXPECT_NEAR(run.prs[2].values[0], ux, 1e-8);
  EXPECT_NEAR(run.prs[2].values[2], uz, 1e-8);
  EXPECT_EQ(run.prs[2].values[1], 0);  // no equation
  EXPECT_NEAR(run.prs[3 + 2].values[2], -20 * 4 / EA, 1e-8);
}

TEST(SolutionPhases, BlocksGiveTheSameResultFiles) {
  TempFolder a, b;
  const TrussRun one = runWarren(a.path(), 0, false);
  const TrussRun three = runWarren(b.path(), 3);
  ASSERT_EQ(one.outcome.end, RunEnd::Computed) << one.outcome.reason;
  ASSERT_EQ(three.outcome.end, RunEnd::Computed) << three.outcome.reason;
  EXPECT_EQ(test::readBytes(a / "KRATA.PRS"), test::readBytes(b / "KRATA.PRS"));
  EXPECT_EQ(test::readBytes(a / "KRATA.SWB"), test::readBytes(b / "KRATA.SWB"));
  EXPECT_EQ(test::readBytes(a / "KRATA.SWR"), test::readBytes(b / "KRATA.SWR"));
  for (std::string_view name : kSolverScratchFileNames)
    if (name != kSubsoilDepthFileName) {
      EXPECT_FALSE(std::filesystem::exists(b / std::string(name))) << name;
    }
}

// "Koniec" pressed once the factorisation has begun: the sparse path keeps
// the panel moving and the run stops before any result is written.
TEST(SolutionPhases, StopDuringTheSparseFactorisationEndsTheRun) {
  struct StopAtFactorisation : RecordingProgress {
    void operationStarted(SolverOperation op) override {
      if (op == SolverOperation::Decomposition) stopRequested = true;
    }
    void operationProgress(SolverOperation op, std::int64_t done, std::int64_t total) override {
      if (op == SolverOperation::Decomposition) decomposition.push_back({done, total});
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> decomposition;
  } watcher;
  TempFolder dir;
  const TrussRun run = runWarren(dir.path(), 0, true, &watcher);
  EXPECT_EQ(run.outcome.end, RunEnd::Aborted);
  ASSERT_FALSE(watcher.decomposition.empty());
  for (const auto& [done, total] : watcher.decomposition) {
    EXPECT_GT(total, 0);
    EXPECT_LE(done, total);
  }
  EXPECT_TRUE(run.prs.empty());
}

TEST(SolutionPhases, MechanismIsReportedWithItsNode) {
  // Without the roller the truss turns about its pin, held only by the
  // springs of the pin: a singular system at node 3's last equation.
  TempFolder dir;
  const TrussRun run = runTruss(dir.path(), false);
  EXPECT_EQ(run.outcome.end, RunEnd::DataError);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0],
            (SolverMessage{"BŁĄD", "Macierz osobliwa, brak rozwiązania", "(wezeł/element: 3/0)"}));
}

}  // namespace
}  // namespace tarvo
