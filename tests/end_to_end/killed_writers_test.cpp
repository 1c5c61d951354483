// What writers of a job killed half way leave beside it - a run of the
// solver (its scratch files, the marker that they are its own, its results
// under temporaries), a first timed copy (its half-filled staging folder), a
// copy under a new name (its staging folder and the files it had moved in
// without a header) - and who clears it: the readers leave all of it, the
// next writer of the job none of it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/builder/job_builder.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "platform/core/settings.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/recording_progress.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/calculation_preparation.h"
#include "vavez/core/job_copy.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/job_opening.h"
#include "vavez/core/timed_backup.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// A portal in the XZ plane clamped at both feet, pushed sideways.
void writePortal(JobBuilder& b) {
  b.material();
  b.section("HEB", 60, 4000);
  b.node(0, 0, 0), b.node(0, 0, 3), b.node(5, 0, 3), b.node(5, 0, 0);
  b.bar(1, 2), b.bar(2, 3), b.bar(3, 4);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Wiatr"), 2, 20, 0, -300);
  b.header().planeInXZ = 1;
}

RunOutcome solve(const JobFiles& job) {
  RecordingProgress progress;
  RunState state(job.base(), progress);
  state.header = readJobHeader(job.path("OGL")).value();
  state.solve.setMemoryBudget(0);  // every scratch record through its file
  return runSolver(state, defaultSolverPhases());
}

// Runs `work` in a child that is killed (SIGKILL) the moment it asks for
// the file operation `moment` picks; false when it ended before that.
bool killedAt(const std::function<bool(FileOperation, const fs::path&)>& moment, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    FaultInjectingFileSystem watcher;
    watcher.failWhen([&](FileOperation operation, const fs::path& path) {
      if (moment(operation, path)) ::raise(SIGKILL);
      return false;
    });
    ScopedFileSystem use(watcher);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool anyStartsWith(const std::vector<std::string>& names, const std::string& head) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(head); });
}

// RAMA prepared and computed, then a run, a first timed copy and a copy to
// KOPIA each killed half way; gives what they left.
std::vector<std::string> leaveKilledWriters(const TempFolder& folder) {
  JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(b);
  EXPECT_TRUE(b.write().isOk());
  const JobFiles job = b.job();
  {
    ScriptedUserInterface ui;
    auto prepared = PrepareJob(job.base(), ui);
    EXPECT_TRUE(prepared && prepared->end == PreparationEnd::Prepared);
  }
  EXPECT_EQ(solve(job).end, RunEnd::Computed);
  const std::vector<std::string> before = namesIn(folder.path());

  // The run, at the first write of its bar results: its scratch files are
  // made by then.
  EXPECT_TRUE(killedAt(
      [](FileOperation operation, const fs::path& path) {
        return operation == FileOperation::Write && path.filename().string().starts_with("RAMA.SWB.tmp");
      },
      [&] { (void)solve(job); }));

  ModelStore store = openStore(job);
  {
    ScriptedUserInterface ui;
    EXPECT_TRUE(LoadJobModel(store, ui));
  }
  const AutoPackGeometry geometry = autoPackGeometryOf(store);
  // The first timed copy, at the second file it writes.
  int staged = 0;
  EXPECT_TRUE(killedAt(
      [&](FileOperation operation, const fs::path& path) {
        return operation == FileOperation::Write && path.parent_path().filename() == ".RAMA.autopack.new" &&
               ++staged == 2;
      },
      [&] {
        TimedBackupState state{1, 0};
        (void)SaveAutoPack(state, job, {false, true, ".ZIP"}, systemClock(), &geometry);
      }));
  // The copy to KOPIA, as it moves its second file into place.
  int moved = 0;
  EXPECT_TRUE(killedAt(
      [&](FileOperation operation, const fs::path& path) {
        return operation == FileOperation::Rename && path.parent_path() == folder.path() &&
               path.filename().string().starts_with("KOPIA.") && ++moved == 2;
      },
      [&] { (void)copyJob(job, JobFiles(folder.path(), "KOPIA"), geometry); }));

  std::vector<std::string> left;
  for (const std::string& name : namesIn(folder.path()))
    if (!std::binary_search(before.begin(), before.end(), name)) left.push_back(name);
  return left;
}

TEST(KilledWriters, ReadersLeaveWhatKilledWritersLeftAndTheNextWriterClearsIt) {
  struct Writer {
    const char* name;
    std::function<void(const JobFiles&, const fs::path& logs)> write;
  };
  const std::vector<Writer> writers = {
      {"prepare_job",
       [](const JobFiles& job, const fs::path& logs) {
         EXPECT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {job.base().string()}, logs / "prepare"), 0)
             << textOf(logs / "prepare");
       }},
      {"solve_job",
       [](const JobFiles& job, const fs::path& logs) {
         EXPECT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, logs / "solve"), 0)
             << textOf(logs / "solve");
       }},
      {"the editor's opening",
       [](const JobFiles& job, const fs::path&) {
         ModelStore store(job);
         MemorySettings settings;
         ScriptedUserInterface ui;
         TimedBackupState backup;
         EXPECT_EQ(OpenJobModel(store, settings, ui, backup, systemClock()), OpenOutcome::Opened);
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    TempFolder folder, logs;
    const std::vector<std::string> left = leaveKilledWriters(folder);
    // The killed run's scratch files, in its own folder beside the job.
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const std::string& n) {
      return n.starts_with(".obliczenia.tmp") && fs::exists(folder / n / "MacBel.$$$");
    })) << ::testing::PrintToString(left);
    EXPECT_TRUE(anyStartsWith(left, "RAMA.SWB.tmp")) << ::testing::PrintToString(left);
    EXPECT_TRUE(anyStartsWith(left, ".RAMA.autopack.new")) << ::testing::PrintToString(left);
    EXPECT_TRUE(anyStartsWith(left, ".tarvo-kopia.")) << ::testing::PrintToString(left);
    EXPECT_TRUE(anyStartsWith(left, "KOPIA.")) << ::testing::PrintToString(left);

    const JobFiles job(folder.path(), "RAMA");
    const std::vector<std::string> found = namesIn(folder.path());
    (void)runProgram(TARVO_SHOW_JOB_PROGRAM, {job.base().string()}, logs / "job");
    (void)runProgram(TARVO_SHOW_RESULTS_PROGRAM, {job.base().string()}, logs / "results");
    EXPECT_EQ(namesIn(folder.path()), found) << "a reader cleared something";

    writer.write(job, logs.path());
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
    EXPECT_TRUE(job.exists("OGL"));
  }
}

}  // namespace
}  // namespace tarvo::test
