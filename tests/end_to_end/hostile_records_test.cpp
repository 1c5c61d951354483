// The console programs, the editor's opening, the results program's start
// and the launcher's start on a job folder whose file-set records came from
// elsewhere: a record that names files outside the job, that is no plain
// file or that is huge is never acted on, waited on or read whole, and the
// program goes on with the job as it stands after a warning naming it; a
// set another machine left half done is never read half.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "hubra/core/start_cleanup.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/settings.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/bounded_child.h"
#include "tests/support/ended_process.h"
#include "tests/support/file_set_leftovers.h"
#include "tests/support/killed_child.h"
#include "tests/support/made_up_records.h"
#include "tests/support/postra/results_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_opening.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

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

// The editor's opening of the job RAMA in folder, the results program's
// start on it and the launcher's start, each in a child ended by an alarm
// should it wait on a record. The editor's output: whether it opened and how
// many nodes, then a line for every message told; the results program's:
// whether it started, then a line for every text shown.
ChildOutcome openInEditor(const fs::path& folder) {
  return runInChild([&] {
    ::alarm(60);
    ModelStore store(JobFiles(folder, "RAMA"));
    ScriptedUserInterface ui;
    TimedBackupState backup;
    MemorySettings settings;
    const OpenOutcome opened = OpenJobModel(store, settings, ui, backup, systemClock());
    std::string told;
    for (const UserMessage& m : ui.messages()) told += m.title + ": " + m.text + "\n";
    return std::to_string(opened == OpenOutcome::Opened) + " " + std::to_string(store.NodeTable().size()) + "\n" +
           told;
  });
}
ChildOutcome startResultsProgram(const fs::path& settingsFile, const fs::path& folder) {
  return runInChild([&] {
    ::alarm(60);
    ResultsRun run(settingsFile);
    const bool started = run.start((folder / "RAMA.PRS").string());
    std::string told;
    for (const std::string& text : run.texts()) told += text + "\n";
    return std::to_string(started) + "\n" + told;
  });
}
ChildOutcome startLauncher(const fs::path& folder) {
  return runInChild([&] {
    ::alarm(60);
    (void)hubra::removeLeftoversOfKilledRuns(folder);
    return std::string("started");
  });
}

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

// The job RAMA computed, another job's file beside it, a link to the
// sentinel folder outside, and each record below in turn (as a process that
// has ended left it, so each would be finished if it were taken).
class HostileRecordTable : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work_);
    fs::create_directories(outside_);
    job_ = writeSidewaysPortal(work_);
    ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job_.string()}, logs_), 0) << textOf(logs_);
    ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job_.string()}, logs_), 0) << textOf(logs_);
    std::ofstream(outside_ / "thesis.odt") << "praca";
    std::ofstream(outside_ / "x") << "x";
    std::ofstream(work_ / "KRATA.WEZ") << "krata";
    fs::create_directory_symlink(outside_, work_ / "dalej");
    for (const auto& entry : fs::recursive_directory_iterator(root_.path())) laid_.push_back(entry.path());
  }
  // Whatever a case added goes before the next.
  void clear() {
    std::vector<fs::path> added;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path()))
      if (std::find(laid_.begin(), laid_.end(), entry.path()) == laid_.end()) added.push_back(entry.path());
    for (const fs::path& p : added) fs::remove_all(p);
  }
  struct Case {
    std::string name;
    std::function<void()> make;
  };
  std::vector<Case> cases() const {
    auto text = [this](const std::string& body) {
      return [this, body] { std::ofstream(record_) << sealed(stampedRecord(body)); };
    };
    auto withTemporary = [this, text](const std::string& body) {
      return [this, body, make = text(body)] {
        std::ofstream(work_ / wezTemp_) << "obce";
        make();
      };
    };
    const std::string outsideFile = (outside_ / "thesis.odt").string();
    return {
        {"an absolute name", text("forward\nD " + named(outsideFile) + " 0:\n")},
        {"a temporary up the tree",
         withTemporary("forward\nR " + named("RAMA.WEZ") + " " + named("../outside/x") + " 0:\n")},
        {"a name through a link", text("forward\nD " + named("dalej/thesis.odt") + " 0:\n")},
        {"another job's file", text("forward\nD " + named("RAMA.WEZ") + " 0:\nD " + named("KRATA.WEZ") + " 0:\n")},
        {"the record itself", text("forward\nD " + named(record_.filename().string()) + " 0:\n")},
        {"a NUL in a name", text("forward\nD " + named(std::string("RAMA.WEZ\0/../../outside/x", 25)) + " 0:\n")},
        {"a folder",
         [this, make = text("forward\nD " + named("RAMA.KAT") + " 0:\n")] {
           fs::create_directory(work_ / "RAMA.KAT");
           std::ofstream(work_ / "RAMA.KAT" / "w") << "w";
           make();
         }},
        {"a FIFO", [this] { ASSERT_EQ(::mkfifo(record_.c_str(), 0600), 0); }},
        {"a link to a FIFO",
         [this] {
           ASSERT_EQ(::mkfifo((outside_ / "rura").c_str(), 0600), 0);
           fs::create_symlink(outside_ / "rura", record_);
         }},
        {"a 1 GB sparse file",
         [this] {
           std::ofstream(record_) << "tarvo file set 2\n";
           fs::resize_file(record_, std::uintmax_t{1} << 30);
         }},
        {"a step back to an outside file",
         withTemporary("back\nR " + named("RAMA.WEZ") + " " + named(wezTemp_) + " " + named(outsideFile) + "\n")},
        {"a step back to another job's file",
         withTemporary("back\nR " + named("RAMA.WEZ") + " " + named(wezTemp_) + " " + named("KRATA.WEZ") + "\n")},
    };
  }
  // After an opener: the sentinel folder and the other job's file as they
  // were, the record where it was.
  void expectUntouched(const std::map<std::string, std::string>& outsideBefore) {
    EXPECT_EQ(snapshot(outside_), outsideBefore);
    EXPECT_TRUE(fs::exists(fs::symlink_status(record_)));
    EXPECT_EQ(textOf(work_ / "KRATA.WEZ"), "krata");
  }

  TempFolder root_;
  const fs::path work_ = root_ / "work", outside_ = root_ / "outside", logs_ = root_ / "out.txt";
  fs::path job_;
  std::vector<fs::path> laid_;
  const pid_t dead_ = endedProcessId();
  const fs::path record_ = temporaryPathOf(work_ / ".zestaw", dead_, 0);
  const std::string wezTemp_ = temporaryPathOf(work_ / "RAMA.WEZ", dead_, 1).filename().string();
};

TEST_F(HostileRecordTable, EveryConsoleProgramGoesOnWithAWarningAndLeavesOutsideFilesAlone) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    clear();
    c.make();
    const auto outsideBefore = snapshot(outside_);
    for (const Tool& tool : tools()) {
      SCOPED_TRACE(tool.program);
      std::vector<std::string> arguments = tool.options;
      arguments.push_back(job_.string());
      EXPECT_EQ(runBounded(tool.program, arguments, logs_), 0) << textOf(logs_);
      EXPECT_NE(textOf(logs_).find("zapis zestawu plików " + record_.string()), std::string::npos) << textOf(logs_);
      expectUntouched(outsideBefore);
    }
  }
}

// The editor's opening, the results program's start and the launcher's
// start on each record.
TEST_F(HostileRecordTable, TheEditorAndTheResultsProgramOpenWithAWarningAndTheLauncherStarts) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    clear();
    c.make();
    const auto outsideBefore = snapshot(outside_);
    const ChildOutcome editor = openInEditor(work_);
    ASSERT_TRUE(editor.endedNormally) << "hung or aborted";
    EXPECT_EQ(editor.output.substr(0, 4), "1 4\n") << editor.output;
    EXPECT_NE(editor.output.find("UWAGA: "), std::string::npos) << editor.output;
    EXPECT_NE(editor.output.find(record_.string()), std::string::npos) << editor.output;
    EXPECT_EQ(std::count(editor.output.begin(), editor.output.end(), '\n'), 2) << editor.output;
    expectUntouched(outsideBefore);

    const ChildOutcome results = startResultsProgram(root_ / "setup.ini", work_);
    ASSERT_TRUE(results.endedNormally) << "hung or aborted";
    EXPECT_EQ(results.output.substr(0, 2), "1\n") << results.output;
    EXPECT_NE(results.output.find("UWAGA "), std::string::npos) << results.output;
    EXPECT_NE(results.output.find(record_.string()), std::string::npos) << results.output;
    expectUntouched(outsideBefore);

    const ChildOutcome launcher = startLauncher(work_);
    ASSERT_TRUE(launcher.endedNormally) << "hung or aborted";
    expectUntouched(outsideBefore);
  }
}

// Entries planted beside the computed job RAMA, next to the user's own files
// of a name like a job's (a report, its printout, a thumbnail of a job kept
// as an archive) and another job's node file: every opener and writer
// leaves the user's files as they were, never reads a set half, and opens
// the job, naming what it passed over.
class PlantedEntryTable : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(made_);
    writeSidewaysPortal(made_);
    ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", (made_ / "RAMA").string()}, logs_), 0);
    ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", (made_ / "RAMA").string()}, logs_), 0);
    for (const auto& [name, text] : userFiles()) std::ofstream(made_ / name) << text;
    nodes_ = readBytes(made_ / "RAMA.WEZ");
    newNodes_ = nodes_;
    TNodeRec third = TNodeRec::decode(newNodes_.data() + 2 * TNodeRec::kSize);
    third.z += 1;  // node 3 moved up
    third.encode(newNodes_.data() + 2 * TNodeRec::kSize);
    auto header = readJobHeader(made_ / "RAMA.OGL");
    ASSERT_TRUE(header.isOk()) << header.message();
    header->title = "Nowy zapis";
    newHeader_.resize(TJobHeaderRec::kSize);
    header->encode(newHeader_.data());
  }
  static std::map<std::string, std::string> userFiles() {
    return {{"RAPORT.docx", "raport"}, {"RAPORT.pdf", "wydruk"}, {"RAPORT.BMP", "miniatura"}, {"KRATA.WEZ", "krata"}};
  }
  // A save of the nodes and the header killed after its first rename.
  void leaveHalfSet() {
    ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1,
                             [&] {
                               FileSetCommit set;
                               set.replace(work_ / "RAMA.WEZ", newNodes_);
                               set.replace(work_ / "RAMA.OGL", newHeader_);
                               (void)set.commit();
                             }),
              ChildEnd::Killed);
  }
  fs::path recordIn() const {
    for (const auto& entry : fs::directory_iterator(work_))
      if (isFileSetRecordName(entry.path().filename().string())) return entry.path();
    return {};
  }
  static void age(const fs::path& path, std::chrono::hours by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
  }

  struct Case {
    std::string name;
    std::function<void()> plant;
    std::string told;                    // in what every program says; empty: nothing needed
    std::function<void(bool reader)> after;  // what the folder holds after a program
  };
  std::vector<Case> cases() {
    const pid_t dead = endedProcessId();
    const std::string deadTag = std::to_string(dead) + "-" + thisMachineTag();
    auto stays = [this](const std::string& name, const std::string& text) {
      return [this, name, text](bool) {
        EXPECT_TRUE(fs::exists(work_ / name)) << name;
        EXPECT_EQ(textOf(work_ / name), text);
      };
    };
    const std::string planted = temporaryPathOf(work_ / "RAMA.WEZ", dead, 1).filename().string();
    const fs::path oldRecord = temporaryPathOf(work_ / ".zestaw", dead, 0);
    return {
        {"copy folders of both namings",
         [this, deadTag, dead] {
           const fs::path tagged = work_ / (".tarvo-kopia." + deadTag + "-RAPORT");
           const fs::path older = work_ / (".tarvo-kopia-" + std::to_string(dead) + "-RAPORT");
           fs::create_directory(tagged);
           fs::create_directory(older);
           // A list in the tagged one naming the report as it is, and the
           // thumbnail by another file's identity.
           struct stat report {}, other {};
           ::stat((work_ / "RAPORT.docx").c_str(), &report);
           ::stat((work_ / "KRATA.WEZ").c_str(), &other);
           std::ofstream(tagged / ".przenoszone")
               << report.st_dev << " " << report.st_ino << " 11:RAPORT.docx\n"
               << other.st_dev << " " << other.st_ino << " 10:RAPORT.BMP\n";
           age(older, std::chrono::hours(13));
         },
         "",
         [](bool) {}},
        {"a record of the older format deleting the report",
         [this, oldRecord] { std::ofstream(oldRecord) << sealed("tarvo file set 1\nforward\nD 11:RAPORT.docx 0:\n"); },
         "zapis zestawu plików " + oldRecord.string(), stays(oldRecord.filename().string(),
                                                             sealed("tarvo file set 1\nforward\nD 11:RAPORT.docx 0:\n"))},
        {"a record of the older format replacing the nodes",
         [this, oldRecord, planted] {
           std::ofstream(work_ / planted) << "obce";
           std::ofstream(oldRecord) << sealed("tarvo file set 1\nforward\nR " + named("RAMA.WEZ") + " " +
                                              named(planted) + " 0:\n");
         },
         "zapis zestawu plików " + oldRecord.string(),
         [this, planted](bool) {
           EXPECT_EQ(readBytes(work_ / "RAMA.WEZ"), nodes_);
           EXPECT_EQ(textOf(work_ / planted), "obce");
         }},
        {"a record with a byte after its end over a half-renamed set",
         [this] {
           leaveHalfSet();
           std::ofstream(recordIn(), std::ios::app) << "x";
           temporaries_ = countTemporaries();
         },
         "uszkodzony zapis zestawu plików",
         [this](bool) {
           EXPECT_FALSE(recordIn().empty());
           EXPECT_EQ(textOf(recordIn()).back(), 'x');
           EXPECT_EQ(countTemporaries(), temporaries_);
         }},
        {"an empty record of process 1",
         [this] {
           const fs::path record = temporaryPathOf(work_ / ".zestaw", 1, 0);
           std::ofstream{record};
           age(record, std::chrono::hours(1));
         },
         "", [this](bool) { EXPECT_TRUE(recordIn().empty()); }},
        {"an empty record of a running program dated ahead",
         [this] {
           const fs::path record = temporaryPathOf(work_ / ".zestaw", ::getpid(), 0);
           std::ofstream{record};
           fs::last_write_time(record, fs::file_time_type::clock::now() + std::chrono::hours(48));
         },
         "", [this](bool) { EXPECT_TRUE(recordIn().empty()); }},
        {"another machine's half set of a process number running here, 13 h old",
         [this] {
           leaveHalfSet();
           moveFileSetTo(work_, ::getpid(), anotherMachineTag());
           age(recordIn(), std::chrono::hours(13));
         },
         "",
         [this](bool reader) {
           EXPECT_TRUE(recordIn().empty());
           EXPECT_EQ(readBytes(work_ / "RAMA.WEZ"), newNodes_);
           if (reader) EXPECT_EQ(readBytes(work_ / "RAMA.OGL"), newHeader_);
           EXPECT_EQ(countTemporaries(), 0);
         }},
        {"this machine's half set of an earlier boot",
         [this] {
           leaveHalfSet();
           moveFileSetTo(work_, ::getpid(), earlierBootTag());
         },
         "",
         [this](bool reader) {
           EXPECT_TRUE(recordIn().empty());
           EXPECT_EQ(readBytes(work_ / "RAMA.WEZ"), newNodes_);
           if (reader) EXPECT_EQ(readBytes(work_ / "RAMA.OGL"), newHeader_);
         }},
    };
  }
  int countTemporaries() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(work_))
      count += entry.path().filename().string().find(".tmp") != std::string::npos;
    return count;
  }
  void lay() {
    fs::remove_all(work_);
    fs::copy(made_, work_);
  }
  void expectUserFilesAlone() {
    for (const auto& [name, text] : userFiles()) EXPECT_EQ(textOf(work_ / name), text) << name;
  }

  TempFolder root_;
  const fs::path made_ = root_ / "made", work_ = root_ / "work", logs_ = root_ / "out.txt";
  std::vector<std::uint8_t> nodes_, newNodes_, newHeader_;
  int temporaries_ = 0;
};

TEST_F(PlantedEntryTable, EveryConsoleProgramLeavesTheUsersFilesAndOpensTheJob) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    for (const Tool& tool : tools()) {
      SCOPED_TRACE(tool.program);
      lay();
      c.plant();
      std::vector<std::string> arguments = tool.options;
      arguments.push_back((work_ / "RAMA").string());
      EXPECT_EQ(runBounded(tool.program, arguments, logs_), 0) << textOf(logs_);
      EXPECT_EQ(textOf(logs_).find("właśnie zapisywane"), std::string::npos) << textOf(logs_);
      if (!c.told.empty()) EXPECT_NE(textOf(logs_).find(c.told), std::string::npos) << textOf(logs_);
      expectUserFilesAlone();
      const bool reader = tool.program == std::string(TARVO_SHOW_JOB_PROGRAM) ||
                          tool.program == std::string(TARVO_SHOW_RESULTS_PROGRAM);
      c.after(reader);
    }
  }
}

TEST_F(PlantedEntryTable, TheEditorTheResultsProgramAndTheLauncherLeaveTheUsersFiles) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    lay();
    c.plant();
    const ChildOutcome editor = openInEditor(work_);
    ASSERT_TRUE(editor.endedNormally) << "hung or aborted";
    EXPECT_EQ(editor.output.substr(0, 4), "1 4\n") << editor.output;
    if (!c.told.empty()) EXPECT_NE(editor.output.find(c.told), std::string::npos) << editor.output;
    expectUserFilesAlone();
    c.after(false);

    lay();
    c.plant();
    const ChildOutcome results = startResultsProgram(root_ / "setup.ini", work_);
    ASSERT_TRUE(results.endedNormally) << "hung or aborted";
    EXPECT_EQ(results.output.substr(0, 2), "1\n") << results.output;
    if (!c.told.empty()) EXPECT_NE(results.output.find(c.told), std::string::npos) << results.output;
    expectUserFilesAlone();
    c.after(true);

    lay();
    c.plant();
    const ChildOutcome launcher = startLauncher(work_);
    ASSERT_TRUE(launcher.endedNormally) << "hung or aborted";
    expectUserFilesAlone();
  }
}

// A save of the header and the nodes that another machine left after its
// first rename: the programs here refuse the job, say it is being written,
// and compute nothing on the mixed model; once abandoned, the set is never
// finished over a header saved since.
TEST(HostileRecords, ASetAnotherMachineLeftHalfDoneIsNotReadHalf) {
  TempFolder root;
  const fs::path work = root / "work", logs = root / "out.txt";
  fs::create_directories(work);
  const fs::path job = writeSidewaysPortal(work);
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
    EXPECT_NE(textOf(logs).find("usuń zapis " + work.string() + "/.zestaw"), std::string::npos) << textOf(logs);
    EXPECT_EQ(textOf(logs).find("Obliczono"), std::string::npos);
    EXPECT_EQ(snapshot(work), before);
  }

  // Hours later the header was saved again there; the set, abandoned by
  // now, puts nothing over it.
  for (const auto& entry : fs::directory_iterator(work))
    if (isFileSetRecordName(entry.path().filename().string())) makeAbandoned(entry.path());
  auto saved = readJobHeader(work / "RAMA.OGL");
  ASSERT_TRUE(saved.isOk()) << saved.message();
  saved->title = "Zapisany pozniej";
  std::vector<std::uint8_t> savedBytes(TJobHeaderRec::kSize);
  saved->encode(savedBytes.data());
  writeBytes(work / "RAMA.OGL", savedBytes);
  ASSERT_EQ(runBounded(TARVO_SHOW_JOB_PROGRAM, {"--", job.string()}, logs), 0) << textOf(logs);
  EXPECT_NE(textOf(logs).find("RAMA.OGL zmieniono"), std::string::npos) << textOf(logs);
  EXPECT_NE(textOf(logs).find("Temat:      Zapisany pozniej\n"), std::string::npos) << textOf(logs);
  EXPECT_EQ(readBytes(work / "RAMA.OGL"), savedBytes);
}

// A save of the nodes and the header (a fifth node) killed after its first
// rename, then two programs started at once on the job: whichever finishes
// the set, the other waits for it or finds it done, and both read the new
// header whole.
TEST(HostileRecords, TwoProgramsFinishingOneLeftSetBothGoOn) {
  TempFolder root;
  const fs::path work = root / "work";
  fs::create_directories(work);
  const fs::path job = writeSidewaysPortal(work);
  const fs::path made = root / "made";
  fs::copy(work, made);
  auto header = readJobHeader(work / "RAMA.OGL");
  ASSERT_TRUE(header.isOk()) << header.message();
  ASSERT_EQ(header->nodeCount, 4);
  std::vector<std::uint8_t> nodes = readBytes(work / "RAMA.WEZ");
  ASSERT_EQ(nodes.size(), 4 * TNodeRec::kSize);
  nodes.insert(nodes.end(), nodes.end() - TNodeRec::kSize, nodes.end());
  header->nodeCount = 5;
  std::vector<std::uint8_t> newHeader(TJobHeaderRec::kSize);
  header->encode(newHeader.data());
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(work);
    fs::copy(made, work);
    ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1,
                             [&] {
                               FileSetCommit set;
                               set.replace(work / "RAMA.WEZ", nodes);
                               set.replace(work / "RAMA.OGL", newHeader);
                               (void)set.commit();
                             }),
              ChildEnd::Killed);
    const fs::path first = root / "first.txt", second = root / "second.txt";
    const pid_t a = startProgram(TARVO_SHOW_JOB_PROGRAM, {"--", job.string()}, first);
    const pid_t b = startProgram(TARVO_SHOW_JOB_PROGRAM, {"--", job.string()}, second);
    EXPECT_EQ(waitProgram(a), 0) << textOf(first);
    EXPECT_EQ(waitProgram(b), 0) << textOf(second);
    for (const fs::path& shown : {first, second})
      EXPECT_NE(textOf(shown).find("Węzły:      5\n"), std::string::npos) << textOf(shown);
    EXPECT_EQ(readBytes(work / "RAMA.WEZ"), nodes);
    for (const auto& entry : fs::directory_iterator(work))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace tarvo::test
