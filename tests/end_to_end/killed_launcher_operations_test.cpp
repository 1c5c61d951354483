// The launcher's "Zmiana nazwy" and "Usuwanie zadań" on a job left by an
// editor that ended without closing (a step-back snapshot and a timed copy
// beside the job), killed at each of their file operations as a child
// process: the launcher's next start and then the editor's opening find the
// job whole under its old name or whole under the new one, the editor offers
// its timed copy and finds its step-back snapshot, and the other name holds
// nothing; a deletion leaves the whole job or nothing of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/core/user_interface.h"
#include "hubra/core/archiving.h"
#include "hubra/core/job_operations.h"
#include "hubra/core/start_cleanup.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/killed_child.h"
#include "tests/support/store_fixture.h"
#include "tests/support/folder_tree.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/job_opening.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using Folder = FolderTree;

// The entries alone, for a message.
std::string namesIn(const Folder& folder) {
  std::string names;
  for (const auto& entry : folder) names += entry.first + " ";
  return names;
}

std::string textsOf(const ScriptedUserInterface& ui) {
  std::string texts;
  for (const UserMessage& m : ui.messages()) texts += m.text + " / " + m.secondLine + "\n";
  return texts;
}

class FixedClock : public Clock {
 public:
  double nowInDays() const override { return 46000; }
};

constexpr int kSavedNodes = 4;   // the portal as saved
constexpr int kCopiedNodes = 5;  // with the node added after the save, in the timed copy

class KilledLauncherOperation : public ::testing::Test {
 protected:
  // PORTAL opened in the editor, a step taken, a node added and the timed
  // copy made; then the editor was killed. KRATA lies beside it.
  void SetUp() override {
    for (const char* name : {"PORTAL", "KRATA"}) {
      JobBuilder b(made_.path(), name, ModelKind::PlaneFrame);
      b.header().planeInXZ = 1;
      b.material();
      b.section("HEB", 60, 4000);
      b.portalFrame(6, 4);
      b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
      b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
      ASSERT_TRUE(b.write().isOk());
    }
    const JobFiles job(made_.path(), "PORTAL");
    ModelStore store = openStore(job);
    ScriptedUserInterface ui;
    ASSERT_TRUE(LoadJobModel(store, ui));
    ASSERT_EQ(store.header.nodeCount, kSavedNodes);
    UndoState undo;
    ASSERT_TRUE(SaveUndoStep(undo, store, ui));
    store.appendNode({0, 0, 9});
    store.header.modelChanged = 1;
    TimedBackupState backup{1, 0};
    const AutoPackGeometry geometry = autoPackGeometryOf(store);
    ASSERT_TRUE(*SaveAutoPack(backup, job, {false, true, ".ZIP"}, clock_, &geometry));
    ASSERT_TRUE(fs::is_directory(made_ / ".PORTAL.undo"));
    ASSERT_TRUE(fs::is_directory(made_ / ".PORTAL.autopack"));
    whole_ = folderTree(made_.path());
  }
  void setArchiver() {
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"SciezkaPak", "zip"}, {"ParamPak", "-q -nw"}, {"ExtPak", ".ZIP"}, {"SciezkaUnPak", "unzip"},
             {"ParamUnPak", "-o"}})
      ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, key, value));
  }
  // The folder as the editor left it, afresh.
  void lay() {
    for (const auto& entry : fs::directory_iterator(work_.path())) fs::remove_all(entry.path());
    fs::copy(made_.path(), work_.path(), fs::copy_options::recursive);
  }
  // The editor's opening of a name with no job: told so, nothing else.
  void expectNoJob(const std::string& name) {
    ModelStore store(JobFiles(work_.path(), name));
    ScriptedUserInterface ui{true};
    TimedBackupState backup;
    EXPECT_EQ(OpenJobModel(store, settings_, ui, backup, clock_), OpenOutcome::NoSuchJob) << name;
    ASSERT_EQ(ui.messages().size(), 1u) << textsOf(ui);
    EXPECT_EQ(ui.messages()[0].text, "Nie ma takiego zadania");
  }
  // The editor's opening of the job: its timed copy is offered and restored,
  // its step-back snapshot is there, and nothing is told besides.
  void expectWholeJob(const std::string& name) {
    const JobFiles job(work_.path(), name);
    EXPECT_TRUE(undoFilesLeftBehind(job)) << name;
    ModelStore store(job);
    ScriptedUserInterface ui{true};
    TimedBackupState backup;
    ASSERT_EQ(OpenJobModel(store, settings_, ui, backup, clock_), OpenOutcome::Opened) << name << textsOf(ui);
    ASSERT_EQ(ui.messages().size(), 1u) << textsOf(ui);
    EXPECT_EQ(ui.messages()[0].text, "Odzyskać poprzedni model?");
    EXPECT_EQ(store.header.nodeCount, kCopiedNodes);
    EXPECT_EQ(store.NodeTable().size(), static_cast<std::size_t>(kCopiedNodes));
    EXPECT_EQ(store.BarTable().size(), 3u);
  }

  TempFolder made_, work_;
  Folder whole_;
  MemorySettings settings_;
  FixedClock clock_;
};

std::string operationName(FileOperation operation, int n) {
  return (operation == FileOperation::Write    ? "write "
          : operation == FileOperation::Remove ? "removal "
                                               : "rename ") +
         std::to_string(n);
}

TEST_F(KilledLauncherOperation, ARenameKilledAnywhereLeavesOneWholeJobTheEditorOpens) {
  const Folder renamedWhole = renamedTree(whole_, "PORTAL", "NOWA");
  int reachedNew = 0, kills = 0;
  for (FileOperation operation : {FileOperation::Write, FileOperation::Remove, FileOperation::Rename}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(operationName(operation, n));
      ASSERT_LT(n, 200);
      lay();
      const ChildEnd end = runKilledAfter(operation, n, [this] {
        ScriptedUserInterface ui;
        (void)hubra::renameJob({settings_, ui, hubra::patientWaits()}, work_.path(), "PORTAL", "NOWA");
      });
      ASSERT_NE(end, ChildEnd::Failed);
      (void)hubra::removeLeftoversOfKilledRuns(work_.path());
      const Folder after = folderTree(work_.path());
      const bool isNew = after == renamedWhole;
      EXPECT_TRUE(after == whole_ || isNew) << namesIn(after);
      reachedNew += isNew;
      expectNoJob(isNew ? "PORTAL" : "NOWA");
      expectWholeJob(isNew ? "NOWA" : "PORTAL");
      if (end == ChildEnd::Finished) {
        EXPECT_TRUE(isNew);
        break;
      }
      ++kills;
    }
  }
  EXPECT_GT(kills, 10);
  EXPECT_GT(reachedNew, 3);
}

// With an archiver set, the job's archive goes with its new name: it is
// packed anew from the renamed files. Archives differ by their packing time,
// so they are compared by name and the rest of the folder by content.
TEST_F(KilledLauncherOperation, ARenameOfAnArchivedJobKilledAnywhereLeavesOneWholeJobWithItsArchive) {
  setArchiver();
  {
    ScriptedUserInterface ui;
    ASSERT_TRUE(hubra::packJob({settings_, ui, hubra::patientWaits()}, made_.path(), "PORTAL"));
  }
  const auto withoutArchives = [](Folder folder) {
    std::erase_if(folder, [](const auto& entry) { return entry.first.ends_with(".ZIP"); });
    return folder;
  };
  const Folder oldWhole = withoutArchives(folderTree(made_.path()));
  const Folder newWhole = renamedTree(oldWhole, "PORTAL", "NOWA");
  int reachedNew = 0;
  for (FileOperation operation : {FileOperation::Write, FileOperation::Remove, FileOperation::Rename}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(operationName(operation, n));
      ASSERT_LT(n, 200);
      lay();
      const ChildEnd end = runKilledAfter(operation, n, [this] {
        ScriptedUserInterface ui;
        (void)hubra::renameJob({settings_, ui, hubra::patientWaits()}, work_.path(), "PORTAL", "NOWA");
      });
      ASSERT_NE(end, ChildEnd::Failed);
      (void)hubra::removeLeftoversOfKilledRuns(work_.path());
      const Folder after = folderTree(work_.path());
      const bool isNew = withoutArchives(after) == newWhole;
      EXPECT_TRUE(withoutArchives(after) == oldWhole || isNew) << namesIn(after);
      const std::string kept = isNew ? "NOWA" : "PORTAL", other = isNew ? "PORTAL" : "NOWA";
      EXPECT_TRUE(after.count(kept + ".ZIP")) << namesIn(after);
      EXPECT_FALSE(after.count(other + ".ZIP")) << namesIn(after);
      // The archive holds the job's files as they are, under its name.
      ScriptedUserInterface ui;
      const auto extracted = hubra::extractArchive({settings_, ui, hubra::patientWaits()}, work_.path(), kept);
      ASSERT_TRUE(extracted.has_value()) << textsOf(ui);
      Folder packed;
      for (const std::string& name : extracted->files) packed[name] = folderTree(extracted->scratch.path())[name];
      Folder own;
      for (const auto& [path, text] : withoutArchives(after))
        if (path.starts_with(kept + ".")) own[path] = text;
      EXPECT_EQ(packed, own);
      reachedNew += isNew;
      if (end == ChildEnd::Finished) {
        EXPECT_TRUE(isNew);
        break;
      }
    }
  }
  EXPECT_GT(reachedNew, 3);
}

// "Usuwanie zadań" of the whole job, and of all but its thumbnail and
// archive (the archive holding the files): the job whole or only what the
// deletion keeps, never a header with part of its files.
TEST_F(KilledLauncherOperation, ADeletionKilledAnywhereLeavesTheWholeJobOrWhatItKeeps) {
  setArchiver();
  {
    ScriptedUserInterface ui;
    ASSERT_TRUE(hubra::packJob({settings_, ui, hubra::patientWaits()}, made_.path(), "PORTAL"));
  }
  writeBytes(made_ / "PORTAL.BMP", {1, 2, 3});
  whole_ = folderTree(made_.path());
  for (const bool keepArchive : {false, true}) {
    Folder done;
    for (const auto& [path, text] : whole_)
      if (path.find("PORTAL") == std::string::npos ||
          (keepArchive && (path == "PORTAL.ZIP" || path == "PORTAL.BMP")))
        done[path] = text;
    int kills = 0;
    for (FileOperation operation : {FileOperation::Write, FileOperation::Remove, FileOperation::Rename}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(keepArchive ? "keeping the archive, " : "") + operationName(operation, n));
        ASSERT_LT(n, 200);
        lay();
        const ChildEnd end = runKilledAfter(operation, n, [this, keepArchive] {
          ScriptedUserInterface ui;
          if (keepArchive)
            (void)hubra::deleteJobKeepingArchive({settings_, ui, hubra::patientWaits()}, work_.path(), "PORTAL");
          else
            (void)hubra::deleteWholeJob({settings_, ui, hubra::patientWaits()}, work_.path(), "PORTAL");
        });
        ASSERT_NE(end, ChildEnd::Failed);
        (void)hubra::removeLeftoversOfKilledRuns(work_.path());
        const Folder after = folderTree(work_.path());
        EXPECT_TRUE(after == whole_ || after == done) << namesIn(after);
        if (after == done)
          expectNoJob("PORTAL");
        else
          expectWholeJob("PORTAL");
        if (end == ChildEnd::Finished) {
          EXPECT_EQ(after, done) << namesIn(after);
          break;
        }
        ++kills;
      }
    }
    EXPECT_GT(kills, 5);
  }
}

}  // namespace
}  // namespace tarvo::test
