#include "vavez/core/job_opening.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

class FixedClock : public Clock {
 public:
  double nowInDays() const override { return 46000; }
};

class Opening : public ::testing::Test {
 protected:
  // Two jobs in one folder, each a two-node bar.
  void SetUp() override {
    for (const char* name : {"RAMA", "MOST"}) {
      auto b = spaceFrameJob(folder_, name);
      b.node(0, 0, 0);
      b.node(4, 0, 0);
      b.bar(1, 2);
      ASSERT_TRUE(b.write().isOk());
    }
  }
  // RAMA is edited (a third node) and its timed copy taken; then it crashes.
  void crashRamaWithACopy() {
    ModelStore store = openStore(JobFiles(folder_.path(), "RAMA"));
    ScriptedUserInterface ui;
    ASSERT_TRUE(LoadJobModel(store, ui));
    store.appendNode({0, 0, 3});
    store.header.modelChanged = 1;
    TimedBackupState state{1, 0};
    const AutoPackGeometry geometry = autoPackGeometryOf(store);
    ASSERT_TRUE(*SaveAutoPack(state, store.job, {false, true, ".ZIP"}, clock_, &geometry));
  }
  OpenOutcome open(ModelStore& store, ScriptedUserInterface& ui) {
    TimedBackupState state;
    return OpenJobModel(store, settings_, ui, state, clock_);
  }
  TempFolder folder_;
  MemorySettings settings_;
  FixedClock clock_;
};

TEST_F(Opening, AnotherJobsCopyIsNeverOffered) {
  crashRamaWithACopy();
  ModelStore most(JobFiles(folder_.path(), "MOST"));
  ScriptedUserInterface ui;
  ASSERT_EQ(open(most, ui), OpenOutcome::Opened);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(most.NodeTable().size(), 2u);
  EXPECT_TRUE(AutoPackExists(JobFiles(folder_.path(), "RAMA")));
}

TEST_F(Opening, OwnCopyIsOfferedAndRestoredOnYes) {
  crashRamaWithACopy();
  ModelStore rama(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui{true};
  ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Odzyskać poprzedni model?");
  EXPECT_EQ(rama.header.nodeCount, 3);
  EXPECT_EQ(rama.NodeTable().size(), 3u);
  EXPECT_EQ(rama.header.topMargin, 15);  // the editor's defaults applied
  EXPECT_FALSE(AutoPackExists(rama.job));
}

TEST_F(Opening, NoKeepsTheSavedModelAndDropsTheCopy) {
  crashRamaWithACopy();
  ModelStore rama(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui{false};
  ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
  EXPECT_EQ(rama.NodeTable().size(), 2u);
  EXPECT_FALSE(AutoPackExists(rama.job));
}

// A copy left behind would be offered again at the next opening and could
// bring back an older model: a copy that cannot be deleted is reported, and
// the job opens all the same.
TEST_F(Opening, ACopyThatCannotBeDeletedIsReportedAndTheJobStillOpens) {
  crashRamaWithACopy();
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.failWhen([](FileOperation operation, const std::filesystem::path& path) {
    return operation == FileOperation::Remove && path.filename() == ".RAMA.autopack";
  });
  ModelStore rama(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui{true};
  ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "Odzyskać poprzedni model?");
  EXPECT_EQ(ui.messages()[1].title, "BŁĄD");
  EXPECT_NE(ui.messages()[1].text.find(".RAMA.autopack"), std::string::npos) << ui.messages()[1].text;
  EXPECT_EQ(rama.NodeTable().size(), 3u);  // the copy was restored
  EXPECT_TRUE(AutoPackExists(rama.job));
}

TEST_F(Opening, MissingOrDestroyedJobIsReported) {
  ModelStore missing(JobFiles(folder_.path(), "BRAK"));
  ScriptedUserInterface ui;
  EXPECT_EQ(open(missing, ui), OpenOutcome::NoSuchJob);
  EXPECT_EQ(ui.messages().at(0).text, "Nie ma takiego zadania");

  std::filesystem::remove(JobFiles(folder_.path(), "MOST").path("WEZ"));
  ModelStore most(JobFiles(folder_.path(), "MOST"));
  ScriptedUserInterface ui2;
  EXPECT_EQ(open(most, ui2), OpenOutcome::Destroyed);
  EXPECT_EQ(ui2.messages().back().text, "Zadanie zniszczone");
  EXPECT_EQ(ui2.messages().back().secondLine, "Trzeba go usunąć");
}

}  // namespace
}  // namespace tarvo::test
