// Runs of prepared jobs under hostile conditions: links planted in the job
// folder under the names of the solver's scratch files and logs, and runs
// killed at every kind of moment and then run again, in this process at
// chosen file operations and as the programs themselves at random moments.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/builder/job_builder.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/ended_process.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"
#include "jobfiles/console/console_job.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStoreys = 4;

// A frame of four storeys in the XZ plane, clamped at both feet, with two
// schemes of sway forces and gravity loads at the top; `kind` chooses the
// analysis.
void writePortal(JobBuilder& b, AnalysisKind kind) {
  b.material();
  b.section("HEB", 60, 4000);
  for (int k = 0; k <= kStoreys; ++k) b.node(0, 0, 3.0 * k), b.node(5, 0, 3.0 * k);
  for (int k = 1; k <= kStoreys; ++k) {
    b.bar(2 * k - 1, 2 * k + 1);
    b.bar(2 * k, 2 * k + 2);
    b.bar(2 * k + 1, 2 * k + 2);
  }
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(2, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Wiatr"), 2 * kStoreys + 1, 20, 0, -300);
  b.nodalForce(b.scheme("Wiatr i śnieg"), 2 * kStoreys + 2, -15, 0, -500);
  b.header().planeInXZ = 1;
  b.header().analysisKind = static_cast<std::uint8_t>(kind);
  b.header().staticIterationLimit = 10;
  b.header().iterationAccuracy = 0.01f;
}

// The same frame with a mass at each floor, for its natural frequencies.
void writeVibratingPortal(JobBuilder& b) {
  writePortal(b, AnalysisKind::Linear);
  for (int node = 3; node <= 2 * kStoreys + 2; ++node) b.mass(node, 2000);
  b.naturalVibration(2);
}

// How a test runs the solver: the rows of a block (header offset 168) and
// the memory the scratch stores may keep (0: every record through its file).
struct RunSetup {
  std::int32_t blockDivisor = 2;
  std::size_t memoryBudget = 0;
};

RunOutcome solve(const JobFiles& job, const RunSetup& setup = {}) {
  RecordingProgress progress;
  RunState state(job.base(), progress);
  state.header = readJobHeader(job.path("OGL")).value();
  state.header.blockDivisor = setup.blockDivisor;
  state.solve.setMemoryBudget(setup.memoryBudget);
  return runSolver(state, defaultSolverPhases());
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of the folder by name, links as the text of their target.
std::map<std::string, std::vector<std::uint8_t>> contentOf(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      const std::string target = fs::read_symlink(entry.path()).string();
      files[name] = std::vector<std::uint8_t>(target.begin(), target.end());
    } else {
      files[name] = readBytes(entry.path());
    }
  }
  return files;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) fs::copy_file(entry.path(), to / entry.path().filename());
}

// A job received as an archive may hold a link under the name of any scratch
// file or log; the run removes such links and never writes through them.
TEST(HostileRuns, PlantedLinksLeaveTheirTargetsUntouched) {
  TempFolder dir, elsewhere;
  JobBuilder statics(dir.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(statics, AnalysisKind::SecondOrder);
  prepareWritten(statics);
  JobBuilder vibration(dir.path(), "DRGANIA", ModelKind::PlaneFrame);
  writeVibratingPortal(vibration);
  prepareWritten(vibration);

  std::vector<std::string> names(kSolverScratchFileNames.begin(), kSolverScratchFileNames.end());
  for (const char* log : {"RAMA.ITE", "RAMA.ITD", "DRGANIA.ITE", "DRGANIA.ITD"}) names.push_back(log);
  auto plant = [&] {
    for (const std::string& name : names) {
      const fs::path victim = elsewhere / ("cel " + name);
      if (!fs::exists(victim)) writeBytes(victim, std::vector<std::uint8_t>(name.begin(), name.end()));
      if (!fs::is_symlink(dir / name)) {
        fs::remove(dir / name);
        fs::create_symlink(victim, dir / name);
      }
    }
  };
  const auto victims = [&] {
    plant();
    return contentOf(elsewhere.path());
  }();

  // Second-order statics through the row files of two blocks, every scratch
  // record through its file; then the natural vibration with its log. The
  // names written are recorded, to show the links stood where files went.
  FaultInjectingFileSystem recorder;
  std::set<std::string> written;
  recorder.failWhen([&](FileOperation operation, const fs::path& path) {
    if (operation == FileOperation::Write) written.insert(path.filename().string());
    return false;
  });
  {
    ScopedFileSystem use(recorder);
    const RunOutcome computed = solve(statics.job());
    ASSERT_EQ(computed.end, RunEnd::Computed) << computed.reason;
    EXPECT_FALSE(fs::is_symlink(dir / "RAMA.ITE"));
    EXPECT_GT(fs::file_size(dir / "RAMA.ITE"), 0u);
    plant();
    const RunOutcome vibrated = solve(vibration.job(), {0, 0});
    ASSERT_EQ(vibrated.end, RunEnd::Computed) << vibrated.reason;
    EXPECT_FALSE(fs::is_symlink(dir / "DRGANIA.ITD"));
    EXPECT_GT(fs::file_size(dir / "DRGANIA.ITD"), 0u);
  }

  EXPECT_EQ(contentOf(elsewhere.path()), victims);
  // The logs are written under the run's temporaries and renamed over the
  // links, which replaces a link, never its target.
  for (const char* name : {"MacBel.$$$", "MacBSW.$$$", "MacPod.$$$", "SilWez.$$$", "Korekta.$$$", "Disp.$$$",
                           "A.$$$", "B.$$$", "D.$$$", "RAMA.ITE", "DRGANIA.ITD"})
    EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                            [&](const std::string& w) { return w == name || w.starts_with(std::string(name) + ".tmp"); }))
        << name << " was not written, so its link showed nothing";
}

// The byte content of the files a computed run leaves.
std::map<std::string, std::vector<std::uint8_t>> resultsOf(const JobFiles& job) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const char* ext : {"PRS", "SWB", "SWR", "SUM", "ITE", "WES", "BES", "NUR"})
    if (job.exists(ext)) files[ext] = readBytes(job.path(ext));
  return files;
}

// Entries a finished run must not leave: temporaries and scratch files.
std::vector<std::string> leftovers(const fs::path& folder) {
  std::vector<std::string> left;
  for (const std::string& name : namesIn(folder))
    if (name.find(".tmp") != std::string::npos || name.ends_with(".$$$")) left.push_back(name);
  return left;
}

// Runs the solver in a child process that is killed the moment it asks for
// its `n`-th file operation of the kind `kind`; false when the run ended
// before that.
bool killedAtOperation(const JobFiles& job, FileOperation kind, int n) {
  const pid_t child = ::fork();
  if (child == 0) {
    FaultInjectingFileSystem watcher;
    int seen = 0;
    watcher.failWhen([&](FileOperation operation, const fs::path&) {
      if (operation == kind && ++seen == n) ::raise(SIGKILL);
      return false;
    });
    ScopedFileSystem use(watcher);
    const RunOutcome outcome = solve(job);
    ::_exit(outcome.end == RunEnd::Computed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A run killed at a write, rename or delete - a temporary written but not
// yet renamed, a result file half written, the header not yet updated -
// leaves the earlier results and header whole, and run again gives the
// results of an undisturbed run byte for byte and leaves nothing behind.
TEST(HostileRuns, RunKilledAtFileOperationsRerunsToTheSameResults) {
  TempFolder reference, snapshot;
  JobBuilder b(reference.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(b, AnalysisKind::SecondOrder);
  prepareWritten(b);
  // The snapshot holds the job computed once, so a killed run has old
  // results to spoil.
  ASSERT_EQ(solve(b.job()).end, RunEnd::Computed);
  copyFolder(reference.path(), snapshot.path());

  FaultInjectingFileSystem counter;
  {
    ScopedFileSystem use(counter);
    ASSERT_EQ(solve(b.job()).end, RunEnd::Computed);
  }
  const auto expected = resultsOf(b.job());

  // Every rename (each one ends a whole-file write whose temporary is then
  // complete) and writes and deletes spread over the run.
  struct KillPoint {
    FileOperation kind;
    int n;
  };
  std::vector<KillPoint> points;
  for (const auto& [kind, spread] : {std::pair{FileOperation::Rename, 0}, std::pair{FileOperation::Write, 9},
                                     std::pair{FileOperation::Remove, 5}}) {
    const int count = counter.count(kind);
    ASSERT_GT(count, spread);
    if (spread == 0)
      for (int n = 1; n <= count; ++n) points.push_back({kind, n});
    else
      for (int i = 0; i < spread; ++i) points.push_back({kind, 1 + i * (count - 1) / (spread - 1)});
  }

  int temporariesLeft = 0;
  for (const KillPoint& point : points) {
    SCOPED_TRACE("killed at operation " + std::to_string(point.n) + " of kind " +
                 std::to_string(static_cast<int>(point.kind)));
    TempFolder work;
    copyFolder(snapshot.path(), work.path());
    const JobFiles job(work.path(), "RAMA");
    ASSERT_TRUE(killedAtOperation(job, point.kind, point.n));

    for (const std::string& name : namesIn(work.path())) temporariesLeft += name.find(".tmp") != std::string::npos;
    // The earlier run computed the same job: its results and a current
    // header still stand, whenever the kill came.
    EXPECT_EQ(readJobHeader(job.path("OGL")).value().modelChanged, 0);
    EXPECT_EQ(resultsOf(job), expected);

    const RunOutcome rerun = solve(job);
    ASSERT_EQ(rerun.end, RunEnd::Computed) << rerun.reason;
    EXPECT_EQ(resultsOf(job), expected);
    EXPECT_EQ(leftovers(work.path()), std::vector<std::string>{});
    EXPECT_EQ(readJobHeader(job.path("OGL")).value().modelChanged, 0);
  }
  EXPECT_GT(temporariesLeft, 0) << "no kill fell between a temporary and its rename";
}

// Entries named like the job's temporaries that are not its own leftovers -
// a folder with files in it, a link to a file outside - are passed over with
// a line in the output, and the run computes; a real leftover of a killed run
// of this machine still goes, and the link's target is never touched.
TEST(HostileRuns, EntriesNamedLikeTemporariesDoNotStopTheRun) {
  TempFolder work, elsewhere, logs;
  JobBuilder b(work.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(b, AnalysisKind::Linear);
  prepareWritten(b);
  const fs::path folder = work / "RAMA.OGL.tmp999986-0";
  fs::create_directory(folder);
  writeBytes(folder / "RAMA.OGL", {1});
  writeBytes(elsewhere / "victim", {2});
  const pid_t ended = endedProcessId();
  ASSERT_GT(ended, 0);
  const fs::path link = temporaryPathOf(work / "RAMA.WEZ", ended, 0);
  fs::create_symlink(elsewhere / "victim", link);
  const fs::path leftover = temporaryPathOf(work / "RAMA.BEL", ended, 1);
  writeBytes(leftover, {3});

  const std::string base = b.job().base().string();
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {base}, logs / "run"), 0) << textOf(logs / "run");
  const std::string output = textOf(logs / "run");
  EXPECT_NE(output.find("Pozostawiono " + folder.string()), std::string::npos) << output;
  EXPECT_NE(output.find("Pozostawiono " + link.string()), std::string::npos) << output;
  EXPECT_EQ(readBytes(folder / "RAMA.OGL"), std::vector<std::uint8_t>{1});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readBytes(elsewhere / "victim"), std::vector<std::uint8_t>{2});
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(readJobHeader(b.job().path("OGL")).value().modelChanged, 0);
}

// The programs themselves: solve_job killed after delays spread over an
// undisturbed run (drawn afresh each time, the seed in the trace), then
// show_results on what the kill left (the earlier results, whole), then
// solve_job again.
TEST(HostileRuns, SolveJobKilledAtRandomMomentsRerunsAndShowResultsFindsWholeResults) {
  TempFolder reference, snapshot, logs;
  JobBuilder b(reference.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(b, AnalysisKind::SecondOrder);
  b.header().blockDivisor = 2;
  prepareWritten(b);
  const std::string base = b.job().base().string();
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {base}, logs / "first"), 0) << textOf(logs / "first");
  copyFolder(reference.path(), snapshot.path());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {base}, logs / "reference"), 0);
  const auto undisturbed = std::chrono::steady_clock::now() - started;
  const auto expected = resultsOf(b.job());
  ASSERT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {base}, logs / "shown"), 0) << textOf(logs / "shown");

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0.0, 1.1);
  int killed = 0;
  for (int i = 0; i < 8; ++i) {
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(undisturbed * share(random));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " µs");
    TempFolder work;
    copyFolder(snapshot.path(), work.path());
    const JobFiles job(work.path(), "RAMA");
    const std::string path = job.base().string();
    const pid_t solver = startProgram(TARVO_SOLVE_JOB_PROGRAM, {path}, logs / "killed");
    std::this_thread::sleep_for(delay);
    ::kill(solver, SIGKILL);
    if (waitProgram(solver) != -SIGKILL) continue;  // it had finished
    ++killed;

    EXPECT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {path}, logs / "shown"), 0) << textOf(logs / "shown");
    EXPECT_EQ(resultsOf(job), expected);
    ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {path}, logs / "rerun"), 0) << textOf(logs / "rerun");
    EXPECT_EQ(resultsOf(job), expected);
    EXPECT_EQ(leftovers(work.path()), std::vector<std::string>{});
    EXPECT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {path}, logs / "shown"), 0);
  }
  std::printf("killed %d times\n", killed);
  EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace tarvo::test
