#include "platform/core/file_set_commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "tests/support/fault_injecting_file_system.h"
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
    EXPECT_TRUE(finishUnfinishedFileSets(folder_.path()).isOk());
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

}  // namespace
}  // namespace tarvo::test
