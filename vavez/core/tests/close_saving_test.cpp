/*
 * Checks what happens to a model when the editor closes: which steps run, in what order, and what
 * stays on the disk when one of them fails. The fixture writes a small space frame and loads it,
 * and the services passed to SaveModelOnClose only log their names, so the log shows the order of
 * the steps while the model files are really written. The order matters because the backup copy
 * and the undo files may go only after the model has been saved.
 */
#include "vavez/core/close_saving.h"

#include <gtest/gtest.h>

#include "vavez/core/element_hiding.h"
#include "vavez/core/job_loading.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

struct Calls {
  std::vector<std::string> log;
  // The callbacks hold a pointer to this object, so it must outlive the services it hands out.
  // Every set of services made here writes to the same log.
  CloseServices services() {
    CloseServices h;
    h.showProgress = [this](std::string_view p) { log.push_back(std::string(p)); };
    h.writeThumbnail = [this](ModelStore&) { log.push_back("thumbnail"); return Status::ok(); };
    h.deleteAutoPack = [this](ModelStore&) { log.push_back("autopack"); return Status::ok(); };
    h.saveCopyAs = [this](ModelStore&) { log.push_back("save copy"); return Status::ok(); };
    h.deleteUndoFiles = [this](ModelStore&) { log.push_back("undo"); return Status::ok(); };
    return h;
  }
};

class Close : public ::testing::Test {
 protected:
  // Must come first in each test, because store_ is empty until then. The name is a parameter
  // since an unnamed job takes a different path on closing, and the second bar is there to be
  // hidden.
  void open(std::string_view name) {
    auto b = spaceFrameJob(folder_, name);
    b.node(0, 0, 0);
    b.node(1, 0, 0);
    b.node(2, 0, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    ASSERT_TRUE(b.write().isOk());
    store_ = openStore(b.job());
    ScriptedUserInterface ui;
    ASSERT_TRUE(LoadJobModel(*store_, ui));
  }
  TempFolder folder_;
  std::optional<ModelStore> store_;
  Calls calls_;
};

TEST_F(Close, NoAnswerToTheQuestionCancelsBeforeAnything) {
  open("JOB");
  // The scripted false is the "no" to the closing question.
  ScriptedUserInterface ui{false};
  ASSERT_EQ(*SaveModelOnClose(*store_, ui, CloseQuestion::Ask, calls_.services()), CloseOutcome::Cancelled);
  EXPECT_EQ(ui.messages().at(0).text, "Zamknąć moduł DANE?");
  EXPECT_TRUE(calls_.log.empty());
}

TEST_F(Close, UnchangedModelWritesOnlyTheMissingThumbnail) {
  open("JOB");
  const auto before = folderContents(folder_.path());
  ScriptedUserInterface ui;
  ASSERT_EQ(*SaveModelOnClose(*store_, ui, CloseQuestion::Skip, calls_.services()), CloseOutcome::Saved);
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"Zapisanie danych o modelu", "thumbnail", "autopack", "undo"}));
  // The thumbnail callback only logs, so an unchanged model must leave the folder exactly as it
  // was.
  EXPECT_EQ(folderContents(folder_.path()), before);
}

TEST_F(Close, ChangedUnnamedModelIsWrittenAndOffersACopy) {
  open("Bez_nazwy");
  // Hiding bar 2 is the change that makes the model need writing.
  HidePickedElements(*store_, {2});
  ScriptedUserInterface ui;
  ASSERT_EQ(*SaveModelOnClose(*store_, ui, CloseQuestion::Skip, calls_.services()), CloseOutcome::Saved);
  // The copy is offered after the thumbnail and before the backup and the undo files are deleted.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"Zapisanie danych o modelu", "thumbnail", "save copy", "autopack",
                                                  "undo"}));
  // Records count from 0 and bars from 1, so index 1 is the hidden bar 2.
  EXPECT_TRUE(records<TBarRec>(store_->job, "BEL").at(1).isHidden());
  EXPECT_EQ(headerOf(store_->job).modelChanged, 1);
}

// A set that cannot be written (the disk full, a write or the first rename
// refused) leaves the job's files byte for byte, and the backup copy and the
// snapshots, the user's only way back, stay.
TEST_F(Close, FailedWriteKeepsTheBackupAndTheSnapshots) {
  // Three stages of a failing save: nothing can be written at all, one write has already
  // succeeded, and the writes have passed but the first file cannot be put in place.
  const std::vector<std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>>> faults = {
      {"disk full", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(0); }},
      {"second write", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 2); }},
      {"first rename", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Rename, 1); }},
  };
  open("JOB");
  HidePickedElements(*store_, {2});
  const auto before = folderContents(folder_.path());
  // The same store is used for all three faults, so a failed save must leave the change pending.
  // If it were forgotten, the next pass would have nothing to write and would succeed.
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    calls_.log.clear();
    FaultInjectingFileSystem fs;
    // Declared after fs and so destroyed before it, which keeps the file system in use from
    // outliving its object.
    ScopedFileSystem use(fs);
    fault(fs);
    ScriptedUserInterface ui;
    const auto outcome = SaveModelOnClose(*store_, ui, CloseQuestion::Skip, calls_.services());
    ASSERT_FALSE(outcome.isOk());
    // Proves that the fault was really met and the close did not fail for some other reason.
    EXPECT_TRUE(fs.failedAny());
    // The log ends before "autopack" and "undo", so neither deletion was reached.
    EXPECT_EQ(calls_.log, (std::vector<std::string>{"Zapisanie danych o modelu", "thumbnail"}));
    EXPECT_EQ(folderContents(folder_.path()), before);
  }
}

// The lists the editors hold in memory go out first; a list that cannot be
// written stops the close before the model's files, so the program stays
// open with nothing lost.
TEST_F(Close, ListsInMemoryAreFlushedFirstAndTheirFailureStopsTheClose) {
  open("JOB");
  HidePickedElements(*store_, {2});
  CloseServices services = calls_.services();
  Status flushed = Status::ok();
  // The status is captured by reference, so the test can turn the failure on and off without
  // building the services again.
  services.flushStructureLists = [this, &flushed] {
    calls_.log.push_back("lists");
    return flushed;
  };
  const auto before = folderContents(folder_.path());
  flushed = Status::ioError("WIE: zapis nieudany");
  ScriptedUserInterface ui;
  const auto failed = SaveModelOnClose(*store_, ui, CloseQuestion::Skip, services);
  ASSERT_FALSE(failed.isOk());
  EXPECT_EQ(failed.message(), "WIE: zapis nieudany");
  // Not even the thumbnail is made after a failed list, since the close stops there.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"Zapisanie danych o modelu", "lists"}));
  EXPECT_EQ(folderContents(folder_.path()), before);

  calls_.log.clear();
  flushed = Status::ok();
  // The same store closes normally once the lists can be written, so the failed attempt did not
  // spoil it.
  ASSERT_EQ(*SaveModelOnClose(*store_, ui, CloseQuestion::Skip, services), CloseOutcome::Saved);
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"Zapisanie danych o modelu", "lists", "thumbnail", "autopack", "undo"}));
}

}  // namespace
}  // namespace tarvo::test
