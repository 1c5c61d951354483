// The console programs on a job folder whose file-set records came from
// elsewhere: a record that names files outside the job, that is no plain
// file or that is huge is never acted on, waited on or read whole, and the
// program goes on with the job as it stands after a warning naming it; a set
// another machine left half done is never read half.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "jobfiles/builder/job_builder.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/stable_hash.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/ended_process.h"
#include "tests/support/file_set_leftovers.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

fs::path writePortal(const fs::path& folder) {
  JobBuilder b(folder, "RAMA", ModelKind::PlaneFrame);
  b.material();
  b.section("HEB", 60, 4000);
  b.portalFrame(6, 4);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Wiatr"), 2, 20, 0, 0);
  b.header().planeInXZ = 1;
  EXPECT_TRUE(b.write().isOk());
  return folder / "RAMA";
}

// A program of the build that ends within a minute or is ended (an alarm
// outlives the exec): exit status, or -signal.
int runBounded(const char* program, const std::vector<std::string>& arguments, const fs::path& output) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::alarm(60);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  return waitProgram(child);
}

std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) what += " " + textOf(entry.path());
    out[entry.path().filename().string()] = what;
  }
  return out;
}

std::string named(const std::string& name) { return std::to_string(name.size()) + ":" + name; }
std::string sealed(const std::string& body) { return body + "end " + hex16(stableHash64(body)) + "\n"; }

struct Tool {
  const char* program;
  std::vector<std::string> options;
};
const std::vector<Tool>& tools() {
  static const std::vector<Tool> all{{TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--"}},
                                     {TARVO_SOLVE_JOB_PROGRAM, {"--"}},
                                     {TARVO_SHOW_JOB_PROGRAM, {"--"}},
                                     {TARVO_SHOW_RESULTS_PROGRAM, {"--"}}};
  return all;
}

TEST(HostileRecords, EveryConsoleProgramGoesOnWithAWarningAndLeavesOutsideFilesAlone) {
  TempFolder root;
  const fs::path work = root / "work", outside = root / "outside", logs = root / "out.txt";
  fs::create_directories(work);
  fs::create_directories(outside);
  const fs::path job = writePortal(work);
  ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, logs), 0) << textOf(logs);
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, logs), 0) << textOf(logs);
  std::ofstream(outside / "thesis.odt") << "praca";
  std::ofstream(work / "KRATA.WEZ") << "krata";
  const pid_t dead = endedProcessId();
  const fs::path record = temporaryPathOf(work / ".zestaw", dead, 0);
  const std::string wezTemp = temporaryPathOf(work / "RAMA.WEZ", dead, 1).filename().string();

  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"an absolute name",
       [&] {
         std::ofstream(record) << sealed("tarvo file set 1\nforward\nD " + named((outside / "thesis.odt").string()) +
                                         " 0:\n");
       }},
      {"another job's file",
       [&] {
         std::ofstream(work / wezTemp) << "obce";
         std::ofstream(record) << sealed("tarvo file set 1\nforward\nR " + named("RAMA.WEZ") + " " + named(wezTemp) +
                                         " 0:\nD " + named("KRATA.WEZ") + " 0:\n");
       }},
      {"a step back to an outside file",
       [&] {
         std::ofstream(work / wezTemp) << "obce";
         std::ofstream(record) << sealed("tarvo file set 1\nback\nR " + named("RAMA.WEZ") + " " + named(wezTemp) + " " +
                                         named((outside / "thesis.odt").string()) + "\n");
       }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
      {"a 1 GB sparse file",
       [&] {
         std::ofstream(record) << "tarvo file set 2\n";
         fs::resize_file(record, std::uintmax_t{1} << 30);
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    make();
    const auto outsideBefore = snapshot(outside);
    for (const Tool& tool : tools()) {
      SCOPED_TRACE(tool.program);
      std::vector<std::string> arguments = tool.options;
      arguments.push_back(job.string());
      EXPECT_EQ(runBounded(tool.program, arguments, logs), 0) << textOf(logs);
      EXPECT_NE(textOf(logs).find("zapis zestawu plików " + record.string()), std::string::npos) << textOf(logs);
      EXPECT_EQ(snapshot(outside), outsideBefore);
      EXPECT_TRUE(fs::exists(fs::symlink_status(record)));
      EXPECT_EQ(textOf(work / "KRATA.WEZ"), "krata");
    }
    fs::remove(record);
    fs::remove(work / wezTemp);
  }
}

// A save of the header and the nodes that another machine left after its
// first rename: the programs here refuse the job, say it is being written,
// and compute nothing on the mixed model.
TEST(HostileRecords, ASetAnotherMachineLeftHalfDoneIsNotReadHalf) {
  TempFolder root;
  const fs::path work = root / "work", logs = root / "out.txt";
  fs::create_directories(work);
  const fs::path job = writePortal(work);
  ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, logs), 0) << textOf(logs);
  const std::vector<std::uint8_t> header = readBytes(work / "RAMA.OGL");
  const std::vector<std::uint8_t> nodes = readBytes(work / "RAMA.WEZ");
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1,
                           [&] {
                             FileSetCommit set;
                             set.replace(work / "RAMA.WEZ", std::vector<std::uint8_t>(nodes.begin(), nodes.end() - 1));
                             set.replace(work / "RAMA.OGL", header);
                             (void)set.commit();
                           }),
            ChildEnd::Killed);
  moveFileSetToAnotherMachine(work);
  const auto before = snapshot(work);
  for (const Tool& tool : tools()) {
    SCOPED_TRACE(tool.program);
    std::vector<std::string> arguments = tool.options;
    arguments.push_back(job.string());
    EXPECT_NE(runBounded(tool.program, arguments, logs), 0) << textOf(logs);
    EXPECT_NE(textOf(logs).find("Zadanie jest właśnie zapisywane (komputer " + anotherMachineTag()), std::string::npos)
        << textOf(logs);
    EXPECT_EQ(textOf(logs).find("Obliczono"), std::string::npos);
    EXPECT_EQ(snapshot(work), before);
  }
}

}  // namespace
}  // namespace tarvo::test
