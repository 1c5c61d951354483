// "Zmiana nazwy" and "Usuwanie zadań" killed at each of their file
// operations, as a child process: the next start of the launcher (which
// finishes what the kill left and clears leftovers) finds the job whole under
// its old name or whole under the new one, its step-back and timed-copy
// folders with it; a deletion leaves the whole job or what it keeps.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hubra/core/start_cleanup.h"
#include "jobfiles/job_file_set.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/killed_child.h"
#include "tests/support/folder_tree.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using Folder = FolderTree;

class KilledJobOperation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove_all(entry.path());
    for (const char* ext : {"OGL", "WEZ", "PRD", "BMP", "ZIP"}) put("PORTAL." + std::string(ext), ext);
    put("KRATA.OGL", "inne zadanie");
    fs::create_directories(folder_ / ".PORTAL.undo");
    put(".PORTAL.undo/$W$.000", "krok");
    fs::create_directories(folder_ / ".PORTAL.autopack");
    put(".PORTAL.autopack/kopia.zip", "kopia");
    whole_ = folderTree(folder_.path());
  }
  void put(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  TempFolder folder_;
  Folder whole_;
};

TEST_F(KilledJobOperation, ARenameKilledAnywhereLeavesTheWholeJobUnderOneName) {
  // The archive is no job file: the launcher packs it anew under the new
  // name, so a rename of the files alone leaves it.
  Folder renamedWhole = renamedTree(whole_, "PORTAL", "NOWA");
  renamedWhole.erase("NOWA.ZIP");
  renamedWhole["PORTAL.ZIP"] = whole_.at("PORTAL.ZIP");
  bool reachedNew = false;
  for (FileOperation operation : {FileOperation::Write, FileOperation::Remove, FileOperation::Rename}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE((operation == FileOperation::Write ? "write " : operation == FileOperation::Remove ? "removal " : "rename ") +
                   std::to_string(n));
      SetUp();
      const ChildEnd end = runKilledAfter(operation, n, [this] {
        (void)renameJobFileSet(JobFiles(folder_.path(), "PORTAL"), JobFiles(folder_.path(), "NOWA"));
      });
      ASSERT_NE(end, ChildEnd::Failed);
      (void)hubra::removeLeftoversOfKilledRuns(folder_.path());
      const Folder after = folderTree(folder_.path());
      EXPECT_TRUE(after == whole_ || after == renamedWhole) << after.size();
      reachedNew = reachedNew || after == renamedWhole;
      if (end == ChildEnd::Finished) break;
      ASSERT_LT(n, 80);
    }
  }
  EXPECT_TRUE(reachedNew);
}

TEST_F(KilledJobOperation, ADeletionKilledAnywhereLeavesTheWholeJobOrWhatItKeeps) {
  Folder kept;
  for (const auto& [path, text] : whole_)
    if (path.rfind("PORTAL", 0) != 0 && path.rfind(".PORTAL", 0) != 0) kept[path] = text;
  Folder keptWithArchive = kept;
  keptWithArchive["PORTAL.BMP"] = whole_.at("PORTAL.BMP");
  keptWithArchive["PORTAL.ZIP"] = whole_.at("PORTAL.ZIP");
  const std::array<std::string_view, 2> archive{"BMP", "ZIP"};
  for (bool keepArchive : {false, true}) {
    const Folder done = keepArchive ? keptWithArchive : kept;
    for (FileOperation operation : {FileOperation::Write, FileOperation::Remove, FileOperation::Rename}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(keepArchive ? "keeping the archive, " : "") + "operation " +
                     std::to_string(static_cast<int>(operation)) + " " + std::to_string(n));
        SetUp();
        const ChildEnd end = runKilledAfter(operation, n, [&] {
          const JobFiles job(folder_.path(), "PORTAL");
          const std::vector<fs::path> packed{folder_ / "PORTAL.ZIP"};
          (void)(keepArchive ? deleteJobFileSetExcept(job, archive) : deleteJobFileSetWith(job, {}, packed));
        });
        ASSERT_NE(end, ChildEnd::Failed);
        (void)hubra::removeLeftoversOfKilledRuns(folder_.path());
        const Folder after = folderTree(folder_.path());
        EXPECT_TRUE(after == whole_ || after == done) << after.size();
        if (end == ChildEnd::Finished) {
          EXPECT_EQ(after, done);
          break;
        }
        ASSERT_LT(n, 80);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::test
