#include "vavez/core/job_opening.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "platform/core/file_set_commit.h"
#include "platform/core/stable_hash.h"
#include "tests/support/commit_on_opening.h"
#include "tests/support/ended_process.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/file_set_leftovers.h"
#include "tests/support/killed_child.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/model_writers.h"
#include "vavez/core/undo_snapshots.h"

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

// A start killed while it rewrote a file leaves "<job>.<EXT>.tmp<pid>-<n>-<machine>"
// beside the job, or beside a step-back snapshot in its folder: the next
// opening of the job clears those of ended processes of this machine. One of
// a running process (this one), another job's, and one that another machine
// sharing the folder (or an older version, without a machine) is writing
// this moment stay.
TEST_F(Opening, TemporariesOfEndedRunsAreClearedWhenTheJobOpens) {
  const pid_t ended = endedProcessId();
  ASSERT_GT(ended, 0);
  const std::string gone = std::to_string(ended);
  const std::filesystem::path undo = undoFolder(JobFiles(folder_.path(), "RAMA"));
  std::filesystem::create_directories(undo);
  const std::vector<std::filesystem::path> leftovers = {
      temporaryPathOf(folder_ / "RAMA.OGL", ended, 0), temporaryPathOf(folder_ / "rama.wez", ended, 3),
      temporaryPathOf(undo / "$W$.000", ended, 1), temporaryPathOf(undo / "$JW$.000", ended, 2)};
  const std::vector<std::filesystem::path> kept = {
      temporaryPathOf(folder_ / "RAMA.OGL", ::getpid(), 0), temporaryPathOf(folder_ / "MOST.OGL", ended, 0),
      temporaryPathOf(undo / "$W$.000", ::getpid(), 4), undo / ("$B$.000.tmp" + gone + "-5-" + anotherMachineTag()),
      undo / ("$W$.000.tmp" + gone + "-6")};
  for (const auto& file : leftovers) writeBytes(file, {1, 2});
  for (const auto& file : kept) writeBytes(file, {1, 2});
  ModelStore store(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui;
  ASSERT_EQ(open(store, ui), OpenOutcome::Opened);
  EXPECT_TRUE(ui.messages().empty());
  for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// A record of a file set that names a file outside the job (a job folder
// copied from someone else): the editor opens the job as it stands, tells
// the record, and the outside file stays as it was.
TEST_F(Opening, ARecordNamingAnOutsideFileIsToldAndNeverActedOn) {
  TempFolder outside;
  writeBytes(outside / "thesis.odt", {7, 7});
  const std::string victim = (outside / "thesis.odt").string();
  const std::string body = "tarvo file set 1\nforward\nD " + std::to_string(victim.size()) + ":" + victim + " 0:\n";
  const std::filesystem::path record = temporaryPathOf(folder_ / ".zestaw", endedProcessId(), 0);
  const std::string text = body + "end " + hex16(stableHash64(body)) + "\n";
  writeBytes(record, std::vector<std::uint8_t>(text.begin(), text.end()));
  ModelStore store(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui;
  ASSERT_EQ(open(store, ui), OpenOutcome::Opened);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_NE(ui.messages()[0].text.find(record.string()), std::string::npos) << ui.messages()[0].text;
  EXPECT_EQ(readBytes(outside / "thesis.odt"), (std::vector<std::uint8_t>{7, 7}));
  EXPECT_TRUE(std::filesystem::exists(record));
  EXPECT_EQ(store.NodeTable().size(), 2u);
}

// A save another machine left after its first rename keeps the job closed
// with the reason, rather than loading a model of two saves.
TEST_F(Opening, ASaveAnotherMachineLeftHalfDoneKeepsTheJobClosed) {
  const JobFiles job(folder_.path(), "RAMA");
  const std::vector<std::uint8_t> header = readBytes(job.path("OGL"));
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1,
                           [&] {
                             FileSetCommit set;
                             set.replace(job.path("WEZ"), std::vector<std::uint8_t>(40, 0));
                             set.replace(job.path("OGL"), header);
                             (void)set.commit();
                           }),
            ChildEnd::Killed);
  moveFileSetToAnotherMachine(folder_.path());
  ModelStore store(job);
  ScriptedUserInterface ui;
  EXPECT_EQ(open(store, ui), OpenOutcome::NoSuchJob);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].text.find("Zadanie jest właśnie zapisywane (komputer " + anotherMachineTag()),
            std::string::npos)
      << ui.messages()[0].text;
}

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

// A timed copy taken over an older one, killed after each of its renames
// (files staged, the older copy moved aside, the newer moved in): the next
// start offers one whole copy, the older (three nodes) or the newer (the
// job's two and two more).
TEST_F(Opening, ACopyKilledAtAnyOfItsRenamesIsStillOffered) {
  const JobFiles job(folder_.path(), "RAMA");
  bool newerOffered = false;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("rename " + std::to_string(n));
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) std::filesystem::remove_all(entry);
    SetUp();
    crashRamaWithACopy();
    const ChildEnd end = runKilledAfter(FileOperation::Rename, n, [&] {
      ModelStore store = openStore(job);
      ScriptedUserInterface ui;
      if (!LoadJobModel(store, ui)) return;
      store.appendNode({0, 0, 3});
      store.appendNode({0, 0, 5});
      TimedBackupState state{1, 0};
      const AutoPackGeometry geometry = autoPackGeometryOf(store);
      (void)SaveAutoPack(state, store.job, {false, true, ".ZIP"}, clock_, &geometry);
    });
    ASSERT_NE(end, ChildEnd::Failed);
    ModelStore rama(job);
    ScriptedUserInterface ui{true};
    ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text, "Odzyskać poprzedni model?");
    EXPECT_TRUE(rama.header.nodeCount == 3 || rama.header.nodeCount == 4) << rama.header.nodeCount;
    EXPECT_EQ(rama.NodeTable().size(), static_cast<std::size_t>(rama.header.nodeCount));
    newerOffered = newerOffered || rama.header.nodeCount == 4;
    if (end == ChildEnd::Finished) break;
    ASSERT_LT(n, 100);
  }
  EXPECT_TRUE(newerOffered);
}

// A save of the geometry killed after its first rename: the opening puts
// the whole set in before it reads the job, so the job opens with the saved
// third node, its header counting it, and no message.
TEST_F(Opening, ASetAKilledRunLeftGoesInBeforeTheJobIsRead) {
  const JobFiles job(folder_.path(), "RAMA");
  ModelStore store = openStore(job);
  ScriptedUserInterface loading;
  ASSERT_TRUE(LoadJobModel(store, loading));
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1, [&] {
              store.appendNode({0, 0, 3});
              FileSetCommit set;
              stageNodeFiles(store, set);
              stageJobHeader(store, set);
              (void)set.commit();
            }),
            ChildEnd::Killed);
  ModelStore rama(job);
  ScriptedUserInterface ui;
  ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(rama.header.nodeCount, 3);
  EXPECT_EQ(rama.NodeTable().size(), 3u);
}

// A preparation commits a frame of three nodes and two bars the moment the
// opening has the old two-node file read and the bar file open: the opening
// reads the job again and loads the new frame whole, and writes back no
// "repair" of new bars on old nodes.
TEST_F(Opening, ACommitDuringTheLoadingIsLoadedWhole) {
  TempFolder later;
  auto b = spaceFrameJob(later, "RAMA");
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(4, 0, 3);
  b.bar(1, 2);
  b.bar(2, 3);
  ASSERT_TRUE(b.write().isOk());
  FileSetCommit preparation;
  std::map<std::string, std::vector<std::uint8_t>> committed;
  for (const auto& entry : std::filesystem::directory_iterator(later.path())) {
    committed[entry.path().filename().string()] = readBytes(entry.path());
    preparation.replaceKeepingEmpty(folder_ / entry.path().filename().string(), readBytes(entry.path()));
  }
  CommitOnOpening commitOnOpening(".BEL", preparation);
  ScopedFileSystem use(commitOnOpening);
  ModelStore rama(JobFiles(folder_.path(), "RAMA"));
  ScriptedUserInterface ui;
  ASSERT_EQ(open(rama, ui), OpenOutcome::Opened);
  ASSERT_TRUE(commitOnOpening.committed);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  EXPECT_EQ(rama.NodeTable().size(), 3u);
  EXPECT_EQ(rama.BarTable().size(), 2u);
  for (const char* name : {"RAMA.WEZ", "RAMA.BEL"}) EXPECT_EQ(readBytes(folder_ / name), committed.at(name)) << name;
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

// A job cut short in its node and its bar file is answered with the one
// message of a destroyed job, which names the first fault; the messages of
// a job that loads with a repair are all shown.
TEST_F(Opening, DamagedJobGivesOneMessageNamingItsFirstFault) {
  auto b = spaceFrameJob(folder_, "LUK");
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(8, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  ASSERT_TRUE(b.write().isOk());
  const auto nodes = readBytes(b.job().path("WEZ"));
  const auto bars = readBytes(b.job().path("BEL"));
  ASSERT_EQ(nodes.size(), 3 * TNodeRec::kSize);

  // One node more than the header counts: loaded, with its message.
  auto more = nodes;
  more.insert(more.end(), nodes.begin(), nodes.begin() + TNodeRec::kSize);
  writeBytes(b.job().path("WEZ"), more);
  {
    ModelStore store(b.job());
    ScriptedUserInterface ui;
    EXPECT_EQ(open(store, ui), OpenOutcome::Opened);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
    EXPECT_EQ(ui.messages()[0].text, "Zmieniono liczbę węzłów");
    EXPECT_EQ(ui.messages()[0].secondLine, "LUK.WEZ, rekord 4");
  }

  // Record 2 of the nodes and the last bar cut short.
  ASSERT_TRUE(b.write().isOk());
  writeBytes(b.job().path("WEZ"), std::vector(nodes.begin(), nodes.begin() + TNodeRec::kSize + 5));
  writeBytes(b.job().path("BEL"), std::vector(bars.begin(), bars.end() - 1));
  ModelStore store(b.job());
  ScriptedUserInterface ui;
  EXPECT_EQ(open(store, ui), OpenOutcome::Destroyed);
  ASSERT_EQ(ui.messages().size(), 1u) << ui.messages()[0].text << " / " << ui.messages().back().text;
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Zadanie zniszczone");
  EXPECT_EQ(ui.messages()[0].secondLine, "LUK.WEZ, rekord 2");
}

// A job whose header cannot be written back is not destroyed: the opening
// says it cannot be written and why, and leaves every file as it was. A name
// that leaves no room for the temporary of a save is refused at once.
TEST_F(Opening, JobThatCannotBeWrittenIsNotCalledDestroyed) {
  // RAMA under a name one byte too long; its files' own names still fit.
  const std::string longName(kLongestJobName + 1, 'R');
  for (const auto& file : listJobFileSet(JobFiles(folder_.path(), "RAMA")))
    std::filesystem::rename(file, folder_.path() / (longName + file.extension().string()));
  struct Case {
    const char* name;
    std::string job;
    std::function<void(FaultInjectingFileSystem&)> fault;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"read-only folder", "MOST", [this](FaultInjectingFileSystem& fs) { fs.makeReadOnly(folder_.path()); },
       "brak uprawnień"},
      {"full disk", "MOST", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(0); }, "brak miejsca na dysku"},
      {"long name", longName, [](FaultInjectingFileSystem&) {}, "Za długa nazwa zadania"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = folderContents(folder_.path());
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    c.fault(fs);
    ModelStore store(JobFiles(folder_.path(), c.job));
    ScriptedUserInterface ui;
    EXPECT_EQ(open(store, ui), OpenOutcome::NotWritable);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
    EXPECT_EQ(ui.messages()[0].text, kJobNotWritten);
    EXPECT_NE(ui.messages()[0].secondLine.find(c.reason), std::string::npos) << ui.messages()[0].secondLine;
    EXPECT_EQ(folderContents(folder_.path()), before);
  }
}

}  // namespace
}  // namespace tarvo::test
