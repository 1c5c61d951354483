#include "platform/core/file_set_commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fault_injecting_file_system.h"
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

}  // namespace
}  // namespace tarvo::test
