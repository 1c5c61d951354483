// show_results started while solve_job is held in the commit of its results:
// the solver is stopped just before each step of its file sets in turn (each
// rename and the removal of the record), as the real program with a library
// preloaded. A cantilever whose earlier run had half the load lies in the
// folder, so a reader that mixed the two runs would print one run's tip
// displacement beside the other's reactions.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "jobfiles/builder/job_builder.h"
#include "kalkor/engine/results/run_result_files.h"
#include "tests/end_to_end/held_programs.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// A cantilever in the XZ plane, clamped at x = 0, steel (E = 205 000 MPa)
// with I = 3000 cm⁴, a downward force at its tip.
constexpr double kLength = 2;
const double kEI = 205e6 * 3000e-8;  // kNm²

fs::path writeCantilever(const fs::path& folder, double force) {
  JobBuilder b(folder, "WSPORNIK", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  b.node(0, 0, 0);
  b.node(kLength, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Siła"), 2, 0, 0, static_cast<float>(-force));
  EXPECT_TRUE(b.write().isOk());
  return folder / "WSPORNIK";
}

// What show_results printed of the one scheme: the largest displacement
// (mm) and the vertical reaction (kN).
struct Shown {
  bool printed = false;
  double displacement = 0;
  double reaction = 0;
};

Shown shownIn(const std::string& text) {
  Shown shown;
  const std::size_t moved = text.find("największe przemieszczenie ");
  const std::size_t reactions = text.find("reakcje ");
  if (moved == std::string::npos || reactions == std::string::npos) return shown;
  double x = 0, y = 0;
  shown.printed =
      std::sscanf(text.c_str() + moved, "największe przemieszczenie %lf", &shown.displacement) == 1 &&
      std::sscanf(text.c_str() + reactions, "reakcje X %lf Y %lf Z %lf", &x, &y, &shown.reaction) == 3;
  return shown;
}

// The tip sinks by P L³ / (3 EI); the clamp carries P upwards. Printed to
// a thousandth.
bool showsRun(const Shown& shown, double force) {
  const double tip = force * kLength * kLength * kLength / (3 * kEI) * 1000;
  return shown.printed && std::fabs(shown.displacement - tip) < 0.002 && std::fabs(shown.reaction - force) < 0.002;
}

constexpr double kOldForce = 10, kNewForce = 20;

// Printed numbers that are neither run's.
bool isMix(const Shown& shown) {
  return shown.printed && !showsRun(shown, kOldForce) && !showsRun(shown, kNewForce);
}

// solve_job stopped before the step-th step of a file set.
pid_t startHeldSolver(int step, const fs::path& job, const fs::path& output) {
  return startHeld(TARVO_SOLVE_JOB_PROGRAM, "TARVO_HOLD_AT_SET_STEP", std::to_string(step), job, output);
}

// The job as the solver finds it, in `before`: prepared for the new load,
// with the results of the earlier run, which its header vouches for.
void writeJobWithOldResults(const fs::path& root, const fs::path& before, const fs::path& logs) {
  const fs::path older = root / "older";
  for (const fs::path& f : {older, before, logs}) fs::create_directories(f);
  const fs::path oldJob = writeCantilever(older, kOldForce);
  const fs::path newJob = writeCantilever(before, kNewForce);
  for (const fs::path& job : {oldJob, newJob}) {
    ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, logs / "prepared"), 0)
        << textOf(logs / "prepared");
    ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, logs / "solved"), 0)
        << textOf(logs / "solved");
  }
  for (std::string_view extension : kRunResultExtensions) {
    const std::string name = "WSPORNIK." + std::string(extension);
    fs::remove(before / name);
    if (fs::exists(older / name)) fs::copy_file(older / name, before / name);
  }
  ASSERT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", newJob.string()}, logs / "old"), 0) << textOf(logs / "old");
  ASSERT_TRUE(showsRun(shownIn(textOf(logs / "old")), kOldForce)) << textOf(logs / "old");
}

TEST(HeldCommit, ShowResultsDuringTheSolversCommitGivesOneRunWholeOrWaits) {
  TempFolder root;
  const fs::path before = root / "before", work = root / "work", logs = root / "logs";
  writeJobWithOldResults(root.path(), before, logs);
  if (HasFatalFailure()) return;

  const fs::path job = work / "WSPORNIK";
  int held = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("held before step " + std::to_string(step));
    ASSERT_LT(step, 60);
    fs::remove_all(work);
    fs::copy(before, work, fs::copy_options::recursive);
    Reaped solver{startHeldSolver(step, job, logs / "solver")};
    int status = 0;
    ASSERT_EQ(::waitpid(solver.pid, &status, WUNTRACED), solver.pid);
    if (!WIFSTOPPED(status)) {
      // Every step was held once: the run goes through untouched.
      solver.pid = 0;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << textOf(logs / "solver");
      break;
    }
    ++held;

    // Held for good: the reader waits a moment, then says the job is being
    // written and prints nothing of it.
    const int refused = runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", job.string()}, logs / "held");
    const std::string heldText = textOf(logs / "held");
    EXPECT_NE(refused, 0) << heldText;
    EXPECT_NE(heldText.find("Zadanie jest właśnie zapisywane"), std::string::npos) << heldText;
    EXPECT_FALSE(shownIn(heldText).printed) << heldText;
    EXPECT_FALSE(isMix(shownIn(heldText))) << heldText;

    // Let go while a reader waits: it reads the new run whole.
    const pid_t reader = startProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", job.string()}, logs / "waited");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(solver.pid, SIGCONT);
    const int read = waitProgram(reader);
    const std::string readText = textOf(logs / "waited");
    EXPECT_EQ(read, 0) << readText;
    EXPECT_FALSE(isMix(shownIn(readText))) << readText;
    EXPECT_TRUE(showsRun(shownIn(readText), kNewForce)) << readText;
    EXPECT_EQ(waitProgram(solver.pid), 0) << textOf(logs / "solver");
    solver.pid = 0;
  }
  // Every result file and the header are renamed, then the record goes.
  EXPECT_GE(held, 3);
  ASSERT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", job.string()}, logs / "new"), 0) << textOf(logs / "new");
  EXPECT_TRUE(showsRun(shownIn(textOf(logs / "new")), kNewForce)) << textOf(logs / "new");
}

// show_results started before the commit: it has the old displacements open
// (held just after opening them) when the solver commits the new run, whole
// (step 0) or held before one step of its sets and let go a moment after the
// reader goes on. The reader must not print the old displacements beside
// the new loads and reactions.
TEST(HeldCommit, ShowResultsThatBeganBeforeTheCommitGivesOneRunWhole) {
  TempFolder root;
  const fs::path before = root / "before", work = root / "work", logs = root / "logs";
  writeJobWithOldResults(root.path(), before, logs);
  if (HasFatalFailure()) return;

  const fs::path job = work / "WSPORNIK";
  int held = 0;
  for (int step = 0;; ++step) {
    SCOPED_TRACE("solver held before step " + std::to_string(step));
    ASSERT_LT(step, 60);
    fs::remove_all(work);
    fs::copy(before, work, fs::copy_options::recursive);
    Reaped reader{startHeld(TARVO_SHOW_RESULTS_PROGRAM, "TARVO_HOLD_AFTER_OPENING", "WSPORNIK.PRS", job,
                            logs / "reader")};
    int status = 0;
    ASSERT_EQ(::waitpid(reader.pid, &status, WUNTRACED), reader.pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << textOf(logs / "reader");

    Reaped solver{step == 0 ? startProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, logs / "solver")
                            : startHeldSolver(step, job, logs / "solver")};
    ASSERT_EQ(::waitpid(solver.pid, &status, WUNTRACED), solver.pid);
    const bool solverHeld = WIFSTOPPED(status);
    held += solverHeld;
    if (!solverHeld) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << textOf(logs / "solver");
      solver.pid = 0;
    }
    ::kill(reader.pid, SIGCONT);
    if (solverHeld) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::kill(solver.pid, SIGCONT);
      EXPECT_EQ(waitProgram(solver.pid), 0) << textOf(logs / "solver");
      solver.pid = 0;
    }
    const int read = waitProgram(reader.pid);
    reader.pid = 0;
    const std::string readText = textOf(logs / "reader");
    EXPECT_FALSE(isMix(shownIn(readText))) << readText;
    EXPECT_EQ(read, 0) << readText;
    EXPECT_TRUE(showsRun(shownIn(readText), kOldForce) || showsRun(shownIn(readText), kNewForce)) << readText;
    if (step > 0 && !solverHeld) break;  // every step was held once
  }
  EXPECT_GE(held, 3);
}

}  // namespace
}  // namespace tarvo::test
