// Calculations of one work folder at one time, as the programs themselves
// run them: two jobs computed side by side each give what their own run
// alone gives, byte for byte; a second run of the same job waits for the
// first and says so; and a disk too small for a run refuses it before it
// computes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "jobfiles/builder/job_builder.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/elements/element_phase_state.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/run/run_turns.h"
#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A plane frame of `storeys` x `bays`, clamped at every foot, with `schemes`
// schemes of sway and gravity forces at the top scaled by `load`: big
// enough that two runs overlap for most of their time.
void writeFrame(JobBuilder& b, int storeys, int bays, int schemes, double load) {
  b.material();
  b.section("HEB", 60, 4000);
  const int perRow = bays + 1;
  const auto node = [perRow](int storey, int column) { return storey * perRow + column + 1; };
  for (int k = 0; k <= storeys; ++k)
    for (int c = 0; c <= bays; ++c) b.node(5.0 * c, 0, 3.0 * k);
  for (int k = 1; k <= storeys; ++k) {
    for (int c = 0; c <= bays; ++c) b.bar(node(k - 1, c), node(k, c));
    for (int c = 0; c < bays; ++c) b.bar(node(k, c), node(k, c + 1));
  }
  for (int c = 0; c <= bays; ++c) b.rigidSupport(node(0, c), {1, 1, 1, 1, 1, 1});
  for (int s = 1; s <= schemes; ++s) {
    const std::int32_t scheme = b.scheme("Schemat " + std::to_string(s));
    b.nodalForce(scheme, node(storeys, 0), load * s, 0, -load);
    b.nodalForce(scheme, node(storeys, bays), 0, 0, -2 * load * s);
  }
  b.header().planeInXZ = 1;
}

// The result files of a computed run, whose bytes depend on nothing but
// the model (the header holds the computing time).
using Results = std::map<std::string, std::vector<std::uint8_t>>;
Results resultsOf(const JobFiles& job) {
  Results files;
  for (const char* ext : {"PRS", "SWB", "SWR", "SUM", "WES", "BES", "NUR"})
    if (job.exists(ext)) files[ext] = readBytes(job.path(ext));
  return files;
}

// Entries of the folder a run keeps only while it runs.
std::vector<std::string> runEntries(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos || name.ends_with(".$$$")) left.push_back(name);
  }
  return left;
}

void markChanged(const JobFiles& job) {
  TJobHeaderRec h = readJobHeader(job.path("OGL")).value();
  h.modelChanged = 1;
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), h));
}

bool computed(const JobFiles& job) {
  auto h = readJobHeader(job.path("OGL"));
  return h && h->modelChanged == 0;
}

// Two jobs of one folder, computed once each alone by solve_job for the
// results every later run must give.
struct TwoJobs {
  TempFolder dir;
  JobBuilder first{dir.path(), "BELKA", ModelKind::PlaneFrame};
  JobBuilder second{dir.path(), "BELKA2", ModelKind::PlaneFrame};
  Results firstAlone, secondAlone;

  explicit TwoJobs(int size) {
    writeFrame(first, size, size, 3, 10);
    writeFrame(second, size, size + 1, 3, 20);
    prepareWritten(first);
    prepareWritten(second);
    EXPECT_EQ(solveJob(first.job()), 0);
    EXPECT_EQ(solveJob(second.job()), 0);
    firstAlone = resultsOf(first.job());
    secondAlone = resultsOf(second.job());
    EXPECT_NE(firstAlone, secondAlone);
  }

  int solveJob(const JobFiles& job) {
    return runProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, dir / ("wyjście-" + job.name()));
  }
};

// The delay of pair `i` of `n`: spread from 0 to 100 ms.
std::chrono::milliseconds delayOf(int i, int n) { return std::chrono::milliseconds(100 * i / std::max(n - 1, 1)); }

// Two solve_job processes on the two jobs of one folder, started 0 to 100 ms
// apart (either first): each commits its own job's results, never the
// other's displacements or reactions, and neither refuses for a scratch
// file the other removed.
TEST(ConcurrentRuns, TwoSolveJobsOfOneFolderEachComputeTheirOwnJob) {
  TwoJobs jobs(40);
  constexpr int kPairs = 20;
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    const JobFiles& a = (i % 2 ? jobs.second : jobs.first).job();
    const JobFiles& b = (i % 2 ? jobs.first : jobs.second).job();
    const pid_t pa = startProgram(TARVO_SOLVE_JOB_PROGRAM, {a.base().string()}, jobs.dir / "wyjście-a");
    std::this_thread::sleep_for(delayOf(i, kPairs));
    const pid_t pb = startProgram(TARVO_SOLVE_JOB_PROGRAM, {b.base().string()}, jobs.dir / "wyjście-b");
    EXPECT_EQ(waitProgram(pa), 0) << textOf(jobs.dir / "wyjście-a");
    EXPECT_EQ(waitProgram(pb), 0) << textOf(jobs.dir / "wyjście-b");
    EXPECT_TRUE(resultsOf(jobs.first.job()) == jobs.firstAlone);
    EXPECT_TRUE(resultsOf(jobs.second.job()) == jobs.secondAlone);
    EXPECT_EQ(runEntries(jobs.dir.path()), std::vector<std::string>{});
  }
}

// The same with two solver windows started as the editor starts them (the
// job's name, the job's folder as working folder, the run at once): each
// window's job is computed, then the test closes the window.
TEST(ConcurrentRuns, TwoSolverWindowsOfOneFolderEachComputeTheirOwnJob) {
  TwoJobs jobs(40);
  TempFolder config;
  const fs::path settingsPath = config.path() / "setup.ini";
  SettingsFile settings(settingsPath);
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kZure, "SolBegin", false));
  ::setenv("TARVO_SETTINGS", settingsPath.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path before = fs::current_path();
  fs::current_path(jobs.dir.path());
  constexpr int kPairs = 20;
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    markChanged(jobs.first.job());
    markChanged(jobs.second.job());
    const std::string a = i % 2 ? "BELKA2" : "BELKA";
    const std::string b = i % 2 ? "BELKA" : "BELKA2";
    const pid_t pa = startProgram(TARVO_KALKOR_PROGRAM, {a}, config / "okno-a");
    std::this_thread::sleep_for(delayOf(i, kPairs));
    const pid_t pb = startProgram(TARVO_KALKOR_PROGRAM, {b}, config / "okno-b");
    // Done when both headers are computed and neither run keeps anything.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    bool done = false;
    while (!done && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = computed(jobs.first.job()) && computed(jobs.second.job()) && runEntries(jobs.dir.path()).empty();
    }
    ::kill(pa, SIGKILL);
    ::kill(pb, SIGKILL);
    (void)waitProgram(pa);
    (void)waitProgram(pb);
    ASSERT_TRUE(done) << textOf(config / "okno-a") << textOf(config / "okno-b");
    EXPECT_TRUE(resultsOf(jobs.first.job()) == jobs.firstAlone);
    EXPECT_TRUE(resultsOf(jobs.second.job()) == jobs.secondAlone);
  }
  fs::current_path(before);
}

// One job computed twice at once: the second run waits for the first (its
// console says for which job), then computes; the results are the job's
// own, never a mix. First with the turn held by the test itself, so the
// wait is certain, then two solve_job processes 0 to 100 ms apart.
TEST(ConcurrentRuns, ASecondRunOfTheSameJobWaitsForTheFirst) {
  TwoJobs jobs(12);
  const JobFiles& job = jobs.first.job();
  {
    markChanged(job);
    // Not handed to the program started below, which would hold it too.
    const int held = ::open(job.path("OGL").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const fs::path out = jobs.dir / "wyjście-czeka";
    const pid_t waiting = startProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, out);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (textOf(out).find(jobTurnWaitText(job)) == std::string::npos && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(textOf(out).find("Zadanie BELKA jest właśnie obliczane"), std::string::npos) << textOf(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(computed(job)) << "the waiting run computed nothing yet";
    ::close(held);
    EXPECT_EQ(waitProgram(waiting), 0) << textOf(out);
    EXPECT_TRUE(computed(job));
    EXPECT_TRUE(resultsOf(job) == jobs.firstAlone);
  }
  constexpr int kPairs = 10;
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE("pair " + std::to_string(i));
    const pid_t pa = startProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, jobs.dir / "wyjście-a");
    std::this_thread::sleep_for(delayOf(i, kPairs));
    const pid_t pb = startProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, jobs.dir / "wyjście-b");
    EXPECT_EQ(waitProgram(pa), 0) << textOf(jobs.dir / "wyjście-a");
    EXPECT_EQ(waitProgram(pb), 0) << textOf(jobs.dir / "wyjście-b");
    EXPECT_TRUE(resultsOf(job) == jobs.firstAlone);
    EXPECT_EQ(runEntries(jobs.dir.path()), std::vector<std::string>{});
  }
}

// A small disk: with free room swept across what the run needs (its scratch
// files and about 2 MB of results beside the old ones), the run either
// says "Za mały dysk" before it computes, the job's files untouched, or
// computes; never computed and then refused for a full disk. With the
// element records in memory and with every record through its file.
TEST(ConcurrentRuns, ASmallDiskIsToldBeforeTheRunComputes) {
  TempFolder dir;
  JobBuilder b(dir.path(), "BUDYNEK", ModelKind::PlaneFrame);
  writeFrame(b, 14, 14, 22, 10);
  prepareWritten(b);
  const auto job = b.job();
  for (const std::size_t budget : {kDefaultScratchMemoryBudget, std::size_t{0}}) {
    SCOPED_TRACE("memory for scratch records " + std::to_string(budget));
    const auto [need, scratch] = [&] {
      RecordingProgress quiet;
      RunState probe(job.base(), quiet);
      probe.header = readJobHeader(job.path("OGL")).value();
      probe.solve.setMemoryBudget(budget);
      probe.tables = ReadNodeTables(probe.job, probe.header).value();
      EXPECT_TRUE(CountElementsAndSaveHeader(probe));
      return std::pair{commitDiskNeed(probe), runScratchDiskNeed(probe)};
    }();
    ASSERT_GT(need - scratch, 2'000'000) << "about 2 MB of results";
    ASSERT_LT(need - scratch, 2'300'000);
    int refused = 0, done = 0;
    // From 2 000 KB free up to just above the need.
    const std::int64_t top = need + 64 * 1024;
    for (std::int64_t free = 2'000 * 1024; free <= top; free += (top - 2'000 * 1024) / 8) {
      SCOPED_TRACE("free " + std::to_string(free));
      FaultInjectingFileSystem disk;
      // A real disk: results written into files made to their length first
      // take no more room.
      disk.fillDiskAfter(static_cast<std::uint64_t>(free), FaultInjectingFileSystem::DiskUse::FileGrowth);
      const std::vector<std::uint8_t> headerBefore = readBytes(job.path("OGL"));
      RecordingProgress progress;
      RunOutcome out;
      {
        ScopedFileSystem use(disk);
        RunState state(job.base(), progress);
        state.header = readJobHeader(job.path("OGL")).value();
        state.solve.setMemoryBudget(budget);
        out = runSolver(state, defaultSolverPhases());
      }
      if (out.end == RunEnd::Computed) {
        ++done;
        continue;
      }
      ++refused;
      EXPECT_EQ(out.end, RunEnd::Failed);
      ASSERT_FALSE(progress.messages.empty());
      EXPECT_EQ(progress.messages.front().text, "Za mały dysk") << out.reason;
      EXPECT_EQ(disk.bytesWritten(), 0u) << "refused before anything was written";
      EXPECT_EQ(readBytes(job.path("OGL")), headerBefore);
      EXPECT_EQ(runEntries(dir.path()), std::vector<std::string>{});
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(done, 0);
  }
}

}  // namespace
}  // namespace tarvo::test
