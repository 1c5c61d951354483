#include "platform/core/file_set_commit.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/stable_hash.h"
#include "tests/support/ended_process.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/file_set_leftovers.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;

Files folderContents(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// Three files of a job and a set that rewrites the first, empties the second
// (keeping it), deletes the third and makes a fourth.
class FileSet : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(folder_ / "JOB.WEZ", {1, 1});
    writeBytes(folder_ / "JOB.KIE", {2, 2});
    writeBytes(folder_ / "JOB.BEL", {3, 3});
  }
  FileSetCommit set() const {
    FileSetCommit commit;
    commit.replace(folder_ / "JOB.WEZ", {7, 7, 7});
    commit.replaceKeepingEmpty(folder_ / "JOB.KIE", {});
    commit.replace(folder_ / "JOB.BEL", {});
    commit.replace(folder_ / "JOB.POD", {9});
    return commit;
  }
  TempFolder folder_;
};

TEST_F(FileSet, ReplacesKeepsAnEmptyFileAndDeletes) {
  const FileSetCommit commit = set();
  EXPECT_EQ(*commit.pending(folder_ / "JOB.WEZ"), (Bytes{7, 7, 7}));
  EXPECT_TRUE(commit.pending(folder_ / "JOB.BEL")->empty());
  EXPECT_EQ(commit.pending(folder_ / "JOB.OGL"), nullptr);
  ASSERT_TRUE(commit.commit().isOk());
  EXPECT_EQ(folderContents(folder_.path()),
            (Files{{"JOB.WEZ", {7, 7, 7}}, {"JOB.KIE", {}}, {"JOB.POD", {9}}}));
}

// Whatever is refused before the first rename goes through, the old files
// stay byte for byte and no temporary is left; the message names the file
// whose new content could not be written.
TEST_F(FileSet, ARefusalBeforeTheRenamesLeavesTheOldSet) {
  struct Case {
    const char* name;
    std::function<void(FaultInjectingFileSystem&)> fault;
    std::string namedFile;
  };
  const std::vector<Case> cases = {
      {"disk full", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(2); }, "JOB.WEZ"},
      {"second write", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 2); }, "JOB.POD"},
      {"first rename", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Rename, 1); }, "JOB.WEZ"},
  };
  const Files before = folderContents(folder_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    c.fault(fs);
    const Status s = set().commit();
    ASSERT_FALSE(s.isOk());
    EXPECT_NE(s.message().find((folder_ / c.namedFile).string()), std::string::npos) << s.message();
    EXPECT_EQ(folderContents(folder_.path()), before);
  }
}

// The set's files belong together: a rename refused at any point of the
// set (three replacements) or the refused deletion after them puts back
// what the earlier ones did, and leaves no temporary.
TEST_F(FileSet, ARefusedRenameOrDeletionAnywherePutsTheOldSetBack) {
  const Files before = folderContents(folder_.path());
  const std::pair<FileOperation, int> steps[] = {
      {FileOperation::Rename, 1}, {FileOperation::Rename, 2}, {FileOperation::Rename, 3}, {FileOperation::Remove, 1}};
  for (const auto& [operation, n] : steps) {
    SCOPED_TRACE((operation == FileOperation::Rename ? "rename " : "deletion ") + std::to_string(n));
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(operation, n);
    EXPECT_FALSE(set().commit().isOk());
    EXPECT_EQ(folderContents(folder_.path()), before);
  }
  ASSERT_TRUE(set().commit().isOk());
  EXPECT_EQ(folderContents(folder_.path()), (Files{{"JOB.WEZ", {7, 7, 7}}, {"JOB.KIE", {}}, {"JOB.POD", {9}}}));
}

// A temporary the caller wrote itself goes in with the set, and is removed
// when the set is refused.
TEST_F(FileSet, AnAdoptedTemporaryGoesInOrIsRemoved) {
  const auto adopt = [this] {
    const std::filesystem::path temp = temporaryPathFor(folder_ / "JOB.SWB");
    writeBytes(temp, {5, 5, 5, 5});
    FileSetCommit commit = set();
    commit.adoptWritten(folder_ / "JOB.SWB", temp);
    EXPECT_EQ(commit.pending(folder_ / "JOB.SWB"), nullptr);
    return commit;
  };
  const Files before = folderContents(folder_.path());
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Rename, 4);
    EXPECT_FALSE(adopt().commit().isOk());
  }
  EXPECT_EQ(folderContents(folder_.path()), before);
  ASSERT_TRUE(adopt().commit().isOk());
  EXPECT_EQ(folderContents(folder_.path()),
            (Files{{"JOB.WEZ", {7, 7, 7}}, {"JOB.KIE", {}}, {"JOB.POD", {9}}, {"JOB.SWB", {5, 5, 5, 5}}}));
}

// A set that must check something before its renames (a solver's results
// still belong to the model in the folder) holds the folder from its check
// to its last rename: a set of another writer begun meanwhile goes in only
// after it, never between. A failed check refuses the set whole, adopted
// temporaries included.
TEST_F(FileSet, NoOtherSetComesBetweenACheckAndItsRenames) {
  const Files before = folderContents(folder_.path());
  std::thread other;
  Files duringCheck;
  FileSetCommit checked = set();
  checked.requireBeforeRenames([&] {
    other = std::thread([this] {
      FileSetCommit next;
      next.replace(folder_ / "JOB.WEZ", {8});
      EXPECT_TRUE(next.commit().isOk());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    duringCheck = folderContents(folder_.path());
    return Status::ok();
  });
  ASSERT_TRUE(checked.commit().isOk());
  other.join();
  // The other set wrote its temporary but renamed nothing while held off.
  for (const auto& [name, bytes] : before) EXPECT_EQ(duringCheck[name], bytes) << name;
  EXPECT_EQ(folderContents(folder_.path()), (Files{{"JOB.WEZ", {8}}, {"JOB.KIE", {}}, {"JOB.POD", {9}}}));

  writeBytes(folder_ / "JOB.BEL", {3, 3});
  const Files again = folderContents(folder_.path());
  const std::filesystem::path temp = temporaryPathFor(folder_ / "JOB.SWB");
  writeBytes(temp, {5});
  FileSetCommit refused = set();
  refused.adoptWritten(folder_ / "JOB.SWB", temp);
  refused.requireBeforeRenames([] { return Status::invalid("model zmieniony"); });
  const Status s = refused.commit();
  EXPECT_EQ(s.message(), "model zmieniony");
  EXPECT_EQ(folderContents(folder_.path()), again);
}

// A set over large results keeps their old contents aside under second
// names of the same files, so nothing of them is written twice; only a disk
// without such names gets a copy. Either way the folder is flushed after the
// renames, before the record that could finish them goes.
TEST(FileSetOldContents, KeptAsideByASecondNameWhereTheDiskAllowsElseCopied) {
  constexpr std::size_t kOld = std::size_t{1} << 20;
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "second names" : "no second names");
    TempFolder folder;
    writeBytes(folder / "JOB.SWB", Bytes(kOld, 5));
    writeBytes(folder / "JOB.OGL", {1});
    const std::uint64_t oldInode = posixFileSystem().stamp(folder / "JOB.SWB")->inode;
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    if (!links) fs.refuseHardLinks();
    EXPECT_EQ(fs.makesSecondNames(folder / "JOB.OGL"), links);
    bool keptByName = false, keptByCopy = false;
    int syncsAtARename = -1, syncsAtTheRecordsEnd = -1;
    fs.failWhen([&](FileOperation operation, const std::filesystem::path& path) {
      const std::string name = path.filename().string();
      if (operation == FileOperation::Rename) {
        syncsAtARename = fs.folderSyncs();
        if (name == "JOB.SWB")
          for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().rfind("JOB.SWB.tmp", 0) != 0) continue;
            const FileStamp kept = *posixFileSystem().stamp(entry.path());
            keptByName = keptByName || kept.inode == oldInode;
            keptByCopy = keptByCopy || (kept.inode != oldInode && kept.size == kOld);
          }
      }
      if (operation == FileOperation::Remove && name.rfind(".zestaw", 0) == 0) syncsAtTheRecordsEnd = fs.folderSyncs();
      return false;
    });
    FileSetCommit commit;
    commit.replace(folder / "JOB.SWB", {7, 7, 7});
    commit.replace(folder / "JOB.OGL", {8});
    ASSERT_TRUE(commit.commit().isOk());
    EXPECT_EQ(keptByName, links);
    EXPECT_EQ(keptByCopy, !links);
    // The new contents and a record of a few hundred bytes; a copy adds the
    // old megabyte.
    if (links)
      EXPECT_LT(fs.bytesWritten(), kOld / 64);
    else
      EXPECT_GE(fs.bytesWritten(), kOld);
    EXPECT_EQ(syncsAtARename, 1);  // the names made, before the first rename
    EXPECT_EQ(syncsAtTheRecordsEnd, 2);
    EXPECT_EQ(folderContents(folder.path()), (Files{{"JOB.SWB", {7, 7, 7}}, {"JOB.OGL", {8}}}));
  }
}

// Notes every folder flush and whether it reached a folder.
class FlushWatcher : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Status syncFolder(const std::filesystem::path& folder) override {
    Status s = ForwardingFileSystem::syncFolder(folder);
    flushes.push_back({folder, s.isOk()});
    return s;
  }
  std::vector<std::pair<std::filesystem::path, bool>> flushes;
};

// The folder of a set is flushed whatever form its files' names have: a
// bare name (the job named on a command line in its folder), "./NAME" or a
// full path; a bare name's folder is the working folder, never "". So is
// the folder of a set finished at the next opening.
TEST(FileSetFolderFlush, EveryFormOfTheNameFlushesTheJobsFolder) {
  TempFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  for (const std::filesystem::path& base : {std::filesystem::path("JOB"), std::filesystem::path("./JOB"),
                                            folder.path() / "JOB"}) {
    SCOPED_TRACE(base.string());
    writeBytes(folder / "JOB.WEZ", {1});
    std::filesystem::path withExtension = base;
    withExtension += ".WEZ";
    std::filesystem::path header = base;
    header += ".OGL";
    {
      FlushWatcher watcher(posixFileSystem());
      ScopedFileSystem use(watcher);
      FileSetCommit commit;
      commit.replace(withExtension, {2});
      commit.replace(header, {3});
      ASSERT_TRUE(commit.commit().isOk());
      ASSERT_GE(watcher.flushes.size(), 2u);
      for (const auto& [flushed, reached] : watcher.flushes) {
        EXPECT_FALSE(flushed.empty());
        EXPECT_TRUE(reached) << flushed;
      }
    }
    // A set whose record stayed (its removal refused) is finished by the
    // next opening, which flushes the folder before the record goes.
    {
      FaultInjectingFileSystem refuse;
      refuse.failWhen([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Remove && path.filename().string().rfind(".zestaw", 0) == 0;
      });
      ScopedFileSystem use(refuse);
      FileSetCommit commit;
      commit.replace(withExtension, {4});
      ASSERT_TRUE(commit.commit().isOk());
    }
    FlushWatcher watcher(posixFileSystem());
    ScopedFileSystem use(watcher);
    ASSERT_TRUE(finishUnfinishedFileSets(base.parent_path()).readable());
    ASSERT_FALSE(watcher.flushes.empty()) << "a record was left to finish";
    for (const auto& [flushed, reached] : watcher.flushes) {
      EXPECT_FALSE(flushed.empty());
      EXPECT_TRUE(reached) << flushed;
    }
    EXPECT_EQ(readBytes(folder / "JOB.WEZ"), Bytes{4});
  }
  std::filesystem::current_path(before);
}

// Five files of a job that a set rewrites (four replaced, one of them made
// anew, and one deleted), committed by a process killed after each of its
// writes, renames and deletions: what the next opening finds after it has
// finished unfinished sets and cleaned stale temporaries is exactly the old
// five or exactly the new five, and nothing else.
class KilledFileSet : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(folder_ / "JOB.WEZ", {1});
    writeBytes(folder_ / "JOB.BEL", {2, 2});
    writeBytes(folder_ / "JOB.POD", {3, 3, 3});
    writeBytes(folder_ / "JOB.SKU", {4});
    old_ = folderContents(folder_.path());
  }
  void commitNew() const {
    FileSetCommit commit;
    commit.replace(folder_ / "JOB.WEZ", {11, 11});
    commit.replace(folder_ / "JOB.BEL", {12});
    commit.replace(folder_ / "JOB.POD", {});
    commit.replace(folder_ / "JOB.SKU", {14, 14, 14});
    commit.replace(folder_ / "JOB.OGL", {15});
    (void)commit.commit();
  }
  Files openAgain() const {
    const FileSetFinishing finished = finishUnfinishedFileSets(folder_.path());
    EXPECT_TRUE(finished.readable());
    EXPECT_EQ(finished.warningText(), "");
    EXPECT_TRUE(removeStaleTemporaries(folder_.path(), "").isOk());
    return folderContents(folder_.path());
  }
  static const Files& newFiles() {
    static const Files files{{"JOB.WEZ", {11, 11}}, {"JOB.BEL", {12}}, {"JOB.SKU", {14, 14, 14}}, {"JOB.OGL", {15}}};
    return files;
  }
  TempFolder folder_;
  Files old_;
};

TEST_F(KilledFileSet, TheNextOpeningFindsTheOldOrTheNewFiveFiles) {
  struct Kill {
    FileOperation operation;
    int n;
  };
  // 4 temporaries, 4 old copies and the record; 1 deletion and 4 renames.
  std::vector<Kill> kills;
  for (int n = 1; n <= 9; ++n) kills.push_back({FileOperation::Write, n});
  kills.push_back({FileOperation::Remove, 1});
  for (int n = 1; n <= 4; ++n) kills.push_back({FileOperation::Rename, n});
  kills.push_back({FileOperation::Remove, 2});  // the record
  for (const Kill& k : kills) {
    const std::string name = (k.operation == FileOperation::Write    ? "write "
                              : k.operation == FileOperation::Rename ? "rename "
                                                                      : "deletion ") +
                             std::to_string(k.n);
    SCOPED_TRACE(name);
    SetUp();
    ASSERT_EQ(runKilledAfter(k.operation, k.n, [this] { commitNew(); }), ChildEnd::Killed);
    const Files after = openAgain();
    // Once the record is written (the ninth write) the set goes in.
    const bool recorded = k.operation != FileOperation::Write || k.n == 9;
    EXPECT_EQ(after, recorded ? newFiles() : old_);
    for (const auto& [file, bytes] : folderContents(folder_.path())) std::filesystem::remove(folder_ / file);
  }
}

// The clean-up of stale temporaries with an unfinished set present leaves
// every temporary and old copy the set's record names, so finishing it later
// still puts the whole new set in.
TEST_F(KilledFileSet, CleanUpLeavesWhatAnUnfinishedSetNames) {
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 2, [this] { commitNew(); }), ChildEnd::Killed);
  const std::vector<std::filesystem::path> named = filesNamedByFileSets(folder_.path());
  ASSERT_EQ(named.size(), 4u + 4u + 4u + 1u);  // targets, temporaries, copies; the deleted file and its copy
  const Files before = folderContents(folder_.path());
  const auto cleanup = removeStaleTemporaries(folder_.path(), "");
  ASSERT_TRUE(cleanup.isOk());
  EXPECT_EQ(cleanup->removed, 0u);
  EXPECT_EQ(folderContents(folder_.path()), before);
  EXPECT_EQ(openAgain(), newFiles());
}


std::vector<std::filesystem::path> recordsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".zestaw", 0) == 0) out.push_back(entry.path());
  return out;
}

std::string textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void putText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Killed after the second rename: the deletion and two renames went in,
// two renames wait.
TEST_F(KilledFileSet, ASetOfAnotherMachineIsNotReadHalfAndLaterNeverPutOverANewerFile) {
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 2, [this] { commitNew(); }), ChildEnd::Killed);
  moveFileSetToAnotherMachine(folder_.path());
  const Files half = folderContents(folder_.path());
  const FileSetFinishing young = finishUnfinishedFileSets(folder_.path());
  EXPECT_FALSE(young.readable());
  EXPECT_NE(young.busy.message().find("Zadanie jest właśnie zapisywane (komputer " + anotherMachineTag()),
            std::string::npos)
      << young.busy.message();
  EXPECT_EQ(folderContents(folder_.path()), half);

  // Hours later the set counts as abandoned, but a file it would still
  // replace was saved meanwhile: nothing goes over it.
  ASSERT_EQ(recordsIn(folder_.path()).size(), 1u);
  makeAbandoned(recordsIn(folder_.path()).front());
  writeBytes(folder_ / "JOB.OGL", {77});
  const FileSetFinishing late = finishUnfinishedFileSets(folder_.path());
  EXPECT_TRUE(late.readable());
  ASSERT_EQ(late.warnings.size(), 1u);
  EXPECT_NE(late.warnings.front().find("JOB.OGL zmieniono"), std::string::npos) << late.warnings.front();
  EXPECT_EQ(readBytes(folder_ / "JOB.OGL"), Bytes{77});
  ASSERT_TRUE(removeStaleTemporaries(folder_.path(), "").isOk());
  // The record is set aside and keeps its temporaries for the user.
  const std::vector<std::filesystem::path> aside = recordsIn(folder_.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside.front().filename().string().rfind(".zestaw-odlozony.tmp", 0), 0u);
  EXPECT_EQ(folderContents(folder_.path()).size(), half.size() + 1);  // the saved JOB.OGL
  EXPECT_TRUE(finishUnfinishedFileSets(folder_.path()).warnings.empty());
}

// The old contents are kept under second names of the very files, so a
// file written over in place since the set began (same file, same size,
// new bytes) still counts as changed: neither the one the set would
// replace nor the one it would delete is touched.
TEST_F(KilledFileSet, AFileWrittenOverInPlaceIsNeverReplacedByALateSet) {
  for (const char* name : {"JOB.WEZ", "JOB.POD"}) {
    SCOPED_TRACE(name);
    for (const auto& [file, bytes] : folderContents(folder_.path())) std::filesystem::remove(folder_ / file);
    SetUp();
    // Killed once the record is written, before any rename or deletion.
    ASSERT_EQ(runKilledAfter(FileOperation::Write, 9, [this] { commitNew(); }), ChildEnd::Killed);
    moveFileSetToAnotherMachine(folder_.path());
    makeAbandoned(recordsIn(folder_.path()).front());
    Bytes saved = readBytes(folder_ / name);
    for (std::uint8_t& b : saved) b = 77;
    {
      std::ofstream over(folder_ / name, std::ios::binary | std::ios::in | std::ios::out);
      over.write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    }
    const FileSetFinishing late = finishUnfinishedFileSets(folder_.path());
    EXPECT_TRUE(late.readable());
    ASSERT_EQ(late.warnings.size(), 1u);
    EXPECT_NE(late.warnings.front().find(std::string(name) + " zmieniono"), std::string::npos) << late.warnings.front();
    EXPECT_EQ(readBytes(folder_ / name), saved);
    EXPECT_EQ(readBytes(folder_ / "JOB.BEL"), old_.at("JOB.BEL"));
  }
}

TEST_F(KilledFileSet, AnOldSetOfAnotherMachineUnchangedSinceGoesIn) {
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 2, [this] { commitNew(); }), ChildEnd::Killed);
  moveFileSetToAnotherMachine(folder_.path());
  // The record alone is aged: an old content kept under a second name is
  // the target itself, whose time only a change would move.
  makeAbandoned(recordsIn(folder_.path()).front());
  EXPECT_EQ(openAgain(), newFiles());
}

// A live process here holds its set: the opener waits a moment and, when
// the set does not end, does not read the job.
TEST_F(KilledFileSet, ASetOfALiveProcessIsWaitedForThenRefused) {
  const pid_t live = ::fork();
  if (live == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(live, 0);
  const std::filesystem::path record = temporaryPathOf(folder_ / ".zestaw", live, 0);
  putText(record, "tarvo file set 2\nforw");
  const FileSetFinishing busy = finishUnfinishedFileSets(folder_.path());
  EXPECT_FALSE(busy.readable());
  EXPECT_NE(busy.busy.message().find("proces " + std::to_string(live)), std::string::npos) << busy.busy.message();
  Files left = folderContents(folder_.path());
  left.erase(record.filename().string());
  EXPECT_EQ(left, old_);
  ::kill(live, SIGKILL);
  ::waitpid(live, nullptr, 0);
  // Its process gone, the record cut short stands for a set that never began.
  EXPECT_EQ(openAgain(), old_);
  EXPECT_TRUE(recordsIn(folder_.path()).empty());
}

// A record with one digit of its sum changed is not taken for one cut short:
// it and the temporaries that could still finish the set stay until the user
// decides, and the job opens with advice.
TEST_F(KilledFileSet, ADamagedRecordKeepsWhatCouldRepairTheSet) {
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 2, [this] { commitNew(); }), ChildEnd::Killed);
  const std::filesystem::path record = recordsIn(folder_.path()).front();
  const std::string good = textOf(record);
  std::string damaged = good;
  char& digit = damaged[damaged.size() - 2];
  digit = digit == '0' ? '1' : '0';
  putText(record, damaged);
  const Files half = folderContents(folder_.path());
  const FileSetFinishing finished = finishUnfinishedFileSets(folder_.path());
  EXPECT_TRUE(finished.readable());
  ASSERT_EQ(finished.warnings.size(), 1u);
  EXPECT_NE(finished.warnings.front().find("uszkodzony"), std::string::npos);
  EXPECT_NE(finished.warnings.front().find(record.string()), std::string::npos);
  ASSERT_TRUE(removeStaleTemporaries(folder_.path(), "").isOk());
  EXPECT_EQ(folderContents(folder_.path()), half);
  putText(record, good);
  EXPECT_EQ(openAgain(), newFiles());
}

// Two programs that open the job at one moment both finish the set: one
// renames, the other finds it done, and both read the whole new job.
TEST_F(KilledFileSet, TwoFinishersAtOnceBothGoOn) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    for (const auto& [file, bytes] : folderContents(folder_.path())) std::filesystem::remove(folder_ / file);
    SetUp();
    ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1, [this] { commitNew(); }), ChildEnd::Killed);
    const std::filesystem::path go = folder_.path().parent_path() / (folder_.path().filename().string() + ".go");
    std::vector<pid_t> finishers;
    for (int i = 0; i < 2; ++i) {
      const pid_t child = ::fork();
      if (child == 0) {
        while (!std::filesystem::exists(go)) {
        }
        const FileSetFinishing finished = finishUnfinishedFileSets(folder_.path());
        ::_exit(finished.readable() && finished.warnings.empty() ? 0 : 1);
      }
      finishers.push_back(child);
    }
    putText(go, "");
    for (pid_t child : finishers) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::filesystem::remove(go);
    EXPECT_EQ(openAgain(), newFiles());
  }
}


// A reader that opens the job while a live process is between the renames
// of its set (held at its second rename) waits for the set's end and reads
// the new files whole, never some of each.
TEST_F(KilledFileSet, AReaderDuringALiveCommitWaitsForItsEnd) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    int renames = 0;
    fs.failWhen([&renames](FileOperation operation, const std::filesystem::path&) {
      if (operation == FileOperation::Rename && ++renames == 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
      return false;
    });
    commitNew();
    ::_exit(0);
  }
  ASSERT_GT(writer, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (recordsIn(folder_.path()).empty() && std::chrono::steady_clock::now() < deadline) {
  }
  ASSERT_FALSE(recordsIn(folder_.path()).empty());
  const FileSetFinishing finished = finishUnfinishedFileSets(folder_.path());
  EXPECT_TRUE(finished.readable()) << finished.busy.message();
  Files read = folderContents(folder_.path());
  std::erase_if(read, [](const auto& file) { return file.first.find(".tmp") != std::string::npos; });
  EXPECT_EQ(read, newFiles());
  int status = 0;
  ::waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace tarvo::test
