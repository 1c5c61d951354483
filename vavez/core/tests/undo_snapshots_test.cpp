#include "vavez/core/undo_snapshots.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "tests/support/store_fixture.h"
#include "platform/core/record_bytes.h"
#include "jobfiles/job_header.h"

namespace tarvo {
namespace {

using test::readBytes;

// A store edited through its mutators, with the files a save would write
// from its tables.
struct Model {
  explicit Model(const JobFiles& job) : store(job) {}
  ModelStore store;

  void addNode(double x, double z) { store.appendNode({x, 0, z}); }
  void addBar(int a, int b, int point = 0) {
    TBarRec bar;
    bar.firstNode = a;
    bar.secondNode = b;
    bar.directionPoint = point;
    bar.section = 1;
    bar.raw[38] = 0x5A;  // a reserved byte must come back too
    store.appendBar(bar);
  }
  void addPoint(double x, double y, double z) {
    std::vector<TDirectionPointRec> points = store.DirectionPoints();
    points.push_back({x, y, z});
    store.setDirectionPoints(std::move(points));
  }
  // The content of .WEZ, .KIE and .BEL written from the tables, and the flags.
  std::map<std::string, std::vector<std::uint8_t>> files(const JobFiles& job) const {
    EXPECT_TRUE(job.typed(files::kWEZ).rewrite(store.NodeTable()));
    EXPECT_TRUE(job.typed(files::kKIE).rewrite(store.DirectionPoints()));
    EXPECT_TRUE(job.typed(files::kBEL).rewrite(store.BarTable()));
    return {{"WEZ", readBytes(job.path("WEZ"))},
            {"KIE", readBytes(job.path("KIE"))},
            {"BEL", readBytes(job.path("BEL"))},
            {"nodeVisible", store.NodeVisible()},
            {"barVisible", store.BarVisible()},
            {"counts", {static_cast<std::uint8_t>(store.header.nodeCount), static_cast<std::uint8_t>(store.header.barCount),
                        static_cast<std::uint8_t>(store.HiddenBarCount())}}};
  }
};

class UndoSnapshots : public ::testing::Test {
 protected:
  test::TempFolder folder;
  JobFiles job{folder.path(), "RAMA"};
  UndoState state;
  ScriptedUserInterface ui;
  Model model{job};

  void save() { ASSERT_TRUE(SaveUndoStep(state, model.store, ui)); }
  UndoStepOutcome step(int delta) {
    auto outcome = StepUndo(state, model.store, delta);
    EXPECT_TRUE(outcome) << outcome.message();
    return outcome ? *outcome : UndoStepOutcome{};
  }
};

TEST(UndoNaming, StepNumbersHaveAtLeastThreeDigits) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "000"}, {7, "007"}, {42, "042"}, {999, "999"},
                                                          {1000, "1000"}, {12345, "12345"}};
  for (const auto& [step, text] : cases) EXPECT_EQ(undoStepSuffix(step), text);
  test::TempFolder folder;
  EXPECT_EQ(undoFile(JobFiles(folder.path(), "Most"), "$W$", 1000), folder / ".Most.undo" / "$W$.1000");
}

TEST(UndoNaming, StepLimitFromKroki) {
  MemorySettings settings;
  EXPECT_EQ(readUndoStepLimit(settings), 10);
  const std::vector<std::pair<std::string, int>> cases = {{"4", 4}, {"0", 10}, {"-3", 10}, {"x", 10}, {"25", 25}};
  for (const auto& [text, limit] : cases) {
    settings.RegWriteString(setup_key::kClose, "Kroki", text);
    EXPECT_EQ(readUndoStepLimit(settings), limit) << text;
  }
}

// Opening, then three geometry edits; undo walks back through every step and
// redo forward again, and after each step the files a save would write are
// byte for byte those of that step.
TEST_F(UndoSnapshots, UndoAndRedoRestoreTheExactFilesOfEveryStep) {
  std::vector<std::map<std::string, std::vector<std::uint8_t>>> expected;
  model.addNode(0, 0);
  model.addNode(0, 3);
  save();  // opening: snapshot 000, nodes only
  expected.push_back(model.files(job));
  EXPECT_EQ(model.store.header.modelChanged, 1);

  model.addNode(4, 3);
  model.addBar(1, 2);
  model.addBar(2, 3);
  save();  // 001: the first bars
  expected.push_back(model.files(job));

  model.addPoint(2, 5, 3);
  model.addBar(3, 1, 1);
  model.store.editableNodes()[2].z = 3.5;
  save();  // 002: a direction point and a moved node
  expected.push_back(model.files(job));

  model.store.hideBar(1);
  model.store.editableBars()[2].directionPoint = 0;
  model.store.setDirectionPoints({});
  save();  // 003: a hidden bar, the point gone
  expected.push_back(model.files(job));

  EXPECT_EQ(state.undoStep, 4);
  EXPECT_EQ(state.undoStepMax, 4);
  EXPECT_TRUE(std::filesystem::exists(folder / ".RAMA.undo" / "$B$.001"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.undo" / "$B$.000"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.undo" / "$K$.001"));

  for (int s = 2; s >= 0; --s) {
    model.store.header.modelChanged = 0;
    const UndoStepOutcome outcome = step(-1);
    EXPECT_TRUE(outcome.stepped);
    EXPECT_EQ(model.files(job), expected[s]) << "undo to step " << s;
    EXPECT_TRUE(test::tablesInStep(model.store)) << "undo to step " << s;
    EXPECT_EQ(model.store.NodePickable(), model.store.NodeVisible());
    EXPECT_EQ(model.store.BarPickable(), model.store.BarVisible());
    EXPECT_EQ(model.store.header.modelChanged, 1);
    EXPECT_EQ(outcome.showUndo, s > 0);
    EXPECT_TRUE(outcome.showRedo);
  }
  EXPECT_TRUE(model.store.BarTable().empty());
  EXPECT_FALSE(step(-1).stepped);  // nothing before the opening
  for (int s = 1; s <= 3; ++s) {
    const UndoStepOutcome outcome = step(+1);
    EXPECT_TRUE(outcome.stepped);
    EXPECT_EQ(model.files(job), expected[s]) << "redo to step " << s;
    EXPECT_TRUE(test::tablesInStep(model.store)) << "redo to step " << s;
    EXPECT_EQ(outcome.showRedo, s < 3);
  }
  EXPECT_FALSE(step(+1).stepped);  // nothing after the last edit
  EXPECT_EQ(state.undoStep, 4);
}

TEST_F(UndoSnapshots, UndoOfTheFirstEditShowsRedo) {
  model.addNode(0, 0);
  save();
  model.addNode(1, 0);
  save();
  EXPECT_EQ(undoMenuState(state).showUndo, true);
  const UndoStepOutcome outcome = step(-1);
  EXPECT_EQ(model.store.NodeTable().size(), 1u);
  EXPECT_EQ(model.store.header.nodeCount, 1);
  EXPECT_FALSE(outcome.showUndo);
  EXPECT_TRUE(outcome.showRedo);
  step(+1);
  EXPECT_EQ(model.store.NodeTable().size(), 2u);
}

// After undo a new edit starts a new branch: redo cannot bring back the
// abandoned model, and files of the abandoned step are not read as part of
// the new one.
TEST_F(UndoSnapshots, ANewEditAfterUndoEndsTheRedoBranch) {
  model.addNode(0, 0);
  model.addNode(0, 3);
  save();  // 000
  model.addPoint(1, 1, 1);
  model.addBar(1, 2);
  save();  // 001 with a bar and a point
  model.addNode(5, 5);
  save();  // 002
  step(-1);
  step(-1);  // back at 000: no bars, no points
  model.addNode(9, 9);
  save();  // the new 001, without bars or points
  EXPECT_EQ(state.undoStep, 2);
  EXPECT_FALSE(undoMenuState(state).showRedo);
  EXPECT_FALSE(step(+1).stepped);
  EXPECT_FALSE(std::filesystem::exists(undoFile(job, "$W$", 2)));
  EXPECT_FALSE(std::filesystem::exists(undoFile(job, "$B$", 1)));
  EXPECT_FALSE(std::filesystem::exists(undoFile(job, "$K$", 1)));

  model.addNode(7, 7);
  save();  // 002
  step(-1);  // to the new 001
  EXPECT_EQ(model.store.NodeTable().size(), 3u);
  EXPECT_TRUE(model.store.BarTable().empty());
  EXPECT_TRUE(model.store.DirectionPoints().empty());
}

TEST(UndoStore, StoreTablesStepBack) {
  test::TempFolder folder;
  ModelStore store(JobFiles(folder.path(), "RAMA"));
  UndoState state;
  ScriptedUserInterface ui;
  store.appendNode({0, 0, 0});
  ASSERT_TRUE(SaveUndoStep(state, store, ui));
  store.appendNode({1, 0, 0});
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  store.appendBar(bar);
  store.hideBar(1);
  ASSERT_TRUE(SaveUndoStep(state, store, ui));
  ASSERT_TRUE(StepUndo(state, store, -1));
  EXPECT_EQ(store.NodeTable().size(), 1u);
  EXPECT_TRUE(store.BarTable().empty());
  ASSERT_TRUE(StepUndo(state, store, +1));
  EXPECT_EQ(store.header.barCount, 1);
  EXPECT_EQ(store.HiddenBarCount(), 1);
  EXPECT_EQ(store.NodePickable(), (std::vector<std::uint8_t>{1, 1}));
  EXPECT_TRUE(test::tablesInStep(store));
}

TEST_F(UndoSnapshots, UndoWithoutBarsRestoresNodesOnly) {
  model.addNode(0, 0);
  save();
  model.store.editableNodes()[0].x = 2;
  save();
  step(-1);
  EXPECT_EQ(model.store.NodeTable()[0].x, 0);
  EXPECT_TRUE(model.store.BarTable().empty());
  EXPECT_EQ(model.store.header.barCount, 0);
}

// "Kroki" = 3: the question comes after the 3rd and the 6th snapshot; "Nie"
// keeps them, "Tak" deletes all and the next snapshot is 000 again.
TEST_F(UndoSnapshots, StepLimitAsksWhetherToDeleteOlderSnapshots) {
  state.undoStepLimit = 3;
  ui.addAnswer(false);
  ui.addAnswer(true);
  model.addNode(0, 0);
  for (int i = 0; i < 5; ++i) save();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0],
            (UserMessage{"UWAGA", "Liczba pamiętanych kroków=3", "Usunąć poprzednie?", "Tak", "Nie"}));
  EXPECT_TRUE(std::filesystem::exists(undoFile(job, "$W$", 2)));
  save();  // the 6th
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "Liczba pamiętanych kroków=6");
  EXPECT_EQ(state.undoStep, 0);
  EXPECT_EQ(state.undoStepMax, 0);
  EXPECT_FALSE(std::filesystem::exists(undoFolder(job)));
  EXPECT_FALSE(step(-1).stepped);
  save();
  EXPECT_TRUE(std::filesystem::exists(undoFile(job, "$W$", 0)));
  EXPECT_EQ(state.undoStep, 1);
}

// After undo, a new edit whose snapshot cannot be written (the disk full, a
// write, a rename or a deletion of the set refused) leaves every earlier step as it was: undo reaches the step
// before, and redo comes back to the step undo left. The redo branch beyond
// it ends, as the edit ended it.
TEST(UndoFailures, AFailedSnapshotLeavesTheEarlierStepsUsable) {
  const std::vector<std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>>> faults = {
      {"disk full", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(24); }},
      {"second write", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 2); }},
      {"second rename", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Rename, 2); }},
      {"a deletion", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Remove, 1); }},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    test::TempFolder folder;
    const JobFiles job(folder.path(), "RAMA");
    UndoState state;
    ScriptedUserInterface ui;
    Model model{job};
    const auto save = [&] { ASSERT_TRUE(SaveUndoStep(state, model.store, ui)); };
    const auto step = [&](int delta) { ASSERT_TRUE(StepUndo(state, model.store, delta)); };
    model.addNode(0, 0);
    model.addNode(0, 3);
    save();  // 000
    const auto opening = model.files(job);
    model.addBar(1, 2);
    model.addPoint(1, 1, 1);
    save();  // 001, with a bar and a point
    const auto firstEdit = model.files(job);
    model.addNode(5, 5);
    save();  // 002
    step(-1);  // back at 001; 002 is the redo branch

    // The new edit has no bars or points, so its snapshot deletes theirs.
    model.store.replaceGeometry(std::vector<TNodeRec>(model.store.NodeTable()), {});
    model.store.setDirectionPoints({});
    model.addNode(9, 9);
    {
      FaultInjectingFileSystem fs;
      ScopedFileSystem use(fs);
      fault(fs);
      EXPECT_FALSE(SaveUndoStep(state, model.store, ui));
      EXPECT_TRUE(fs.failedAny());
    }
    EXPECT_EQ(state.undoStep, 2);
    EXPECT_FALSE(undoMenuState(state).showRedo);
    step(-1);
    EXPECT_EQ(model.files(job), opening);
    step(+1);
    EXPECT_EQ(model.files(job), firstEdit);
  }
}

TEST_F(UndoSnapshots, DamagedSnapshotLeavesTheModelAlone) {
  model.addNode(0, 0);
  save();
  model.addNode(1, 1);
  save();
  std::filesystem::remove(undoFile(job, "$W$", 0));
  auto outcome = StepUndo(state, model.store, -1);
  EXPECT_FALSE(outcome);
  EXPECT_EQ(model.store.NodeTable().size(), 2u);
  EXPECT_EQ(state.undoStep, 2);
  test::writeBytes(undoFile(job, "$W$", 0), std::vector<std::uint8_t>(30, 0));  // not whole records
  EXPECT_FALSE(StepUndo(state, model.store, -1));
  EXPECT_EQ(model.store.NodeTable().size(), 2u);
}

// Two jobs of one folder keep their snapshots apart, none of them is a plain
// file of the folder, and deleting one job's snapshots leaves the other's.
TEST_F(UndoSnapshots, JobsOfOneFolderKeepTheirOwnSnapshots) {
  JobFiles other(folder.path(), "MOST");
  UndoState otherState;
  Model otherModel{other};
  otherModel.addNode(5, 5);
  ASSERT_TRUE(SaveUndoStep(otherState, otherModel.store, ui));
  model.addNode(0, 0);
  save();
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  EXPECT_TRUE(undoFilesLeftBehind(job));
  ASSERT_TRUE(DeleteUndoFiles(state, job));
  EXPECT_FALSE(undoFilesLeftBehind(job));
  EXPECT_TRUE(undoFilesLeftBehind(other));
  otherModel.store.editableNodes()[0].x = 0;
  ASSERT_TRUE(SaveUndoStep(otherState, otherModel.store, ui));
  ASSERT_TRUE(StepUndo(otherState, otherModel.store, -1));
  EXPECT_EQ(otherModel.store.NodeTable()[0].x, 5);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A command that changes job files besides the tables keeps them with its
// step; stepping puts them back, and a new edit under that number drops
// what an abandoned branch kept.
TEST_F(UndoSnapshots, KeptJobFilesComeBackWithTheirSteps) {
  auto content = [this](const char* e) {
    auto bytes = readWholeFile(job.path(e));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  };
  auto write = [this](const char* e, std::vector<std::uint8_t> bytes) {
    FileSetCommit c;
    c.replace(job.path(e), std::move(bytes));
    ASSERT_TRUE(c.commit());
  };
  model.addNode(0, 0);
  save();  // 000
  std::vector<std::uint8_t> one(TSupportRec::kSize, 1), two(2 * TSupportRec::kSize, 2);
  write("POD", one);
  // The command: the files as they were with step 000, its own with 001.
  ASSERT_TRUE(keepStepFiles(job, 0, {{"POD", one}, {"SKU", {}}}));
  model.addNode(0, 3);
  write("POD", two);
  write("SKU", {7, 7});
  save();  // 001
  ASSERT_TRUE(keepStepFiles(job, 1, {{"POD", two}, {"SKU", {7, 7}}}));

  step(-1);
  EXPECT_EQ(content("POD"), one);
  EXPECT_FALSE(job.exists("SKU")) << "kept empty: the file was not there";
  EXPECT_EQ(model.store.header.supportCount, 1);
  step(+1);
  EXPECT_EQ(content("POD"), two);
  EXPECT_EQ(content("SKU"), (std::vector<std::uint8_t>{7, 7}));
  EXPECT_EQ(model.store.header.supportCount, 2);

  step(-1);
  model.addNode(5, 5);
  save();  // a new 001 from a command that kept nothing
  EXPECT_FALSE(std::filesystem::exists(undoFile(job, "$F$POD", 1)));
  EXPECT_TRUE(DeleteUndoFiles(state, job));
  EXPECT_FALSE(std::filesystem::exists(undoFolder(job)));
}

// A bar carrying a temperature load, divided at a new node with the load on
// both halves: the job as opened is step 000, the divided one step 001, each
// with its .TEB kept, and the job's files hold the divided model.
class StepBackFiles : public UndoSnapshots {
 protected:
  using Disk = std::map<std::string, std::vector<std::uint8_t>>;
  Disk disk() const {
    return {{"WEZ", readBytes(job.path("WEZ"))}, {"BEL", readBytes(job.path("BEL"))}, {"TEB", readBytes(job.path("TEB"))},
            {"counts", {static_cast<std::uint8_t>(test::headerOf(job).nodeCount),
                        static_cast<std::uint8_t>(test::headerOf(job).barCount)}}};
  }
  // What the command writes at once: the step's geometry, loads and header.
  void writeEdit(std::vector<std::uint8_t> loads) {
    ASSERT_TRUE(job.typed(files::kWEZ).rewrite(model.store.NodeTable()));
    ASSERT_TRUE(job.typed(files::kBEL).rewrite(model.store.BarTable()));
    ASSERT_TRUE(writeJobHeader(job.path("OGL"), model.store.header));
    FileSetCommit c;
    c.replace(job.path("TEB"), std::move(loads));
    ASSERT_TRUE(c.commit());
  }
  static std::vector<std::uint8_t> temperatures(std::initializer_list<std::int32_t> bars) {
    std::vector<TTemperatureIncrementRec> records;
    for (std::int32_t bar : bars) records.push_back({bar, 1, 10, 20});
    return encodeRecords(records);
  }
  void divideUnderLoad() {
    model.addNode(0, 0);
    model.addNode(0, 6);
    model.addBar(1, 2);
    save();  // 000: the job as opened
    writeEdit(temperatures({1}));
    opened = disk();
    ASSERT_TRUE(keepStepFiles(job, 0, {{"TEB", temperatures({1})}}));
    // The bar divided at a new node 3, its load on both halves.
    model.store.editableBars()[0].secondNode = 3;
    model.addNode(0, 3);
    model.addBar(3, 2);
    save();  // 001
    writeEdit(temperatures({1, 2}));
    divided = disk();
    ASSERT_TRUE(keepStepFiles(job, 1, {{"TEB", temperatures({1, 2})}}));
  }
  Disk opened, divided;
};

// A step that kept job files writes them together with the geometry of the
// step, as one set: after every step the job's files describe that step's
// model, so an editor killed then leaves no load on a bar the files do not
// have. A refused write of the set leaves the tables, the counter and every
// file as they were.
TEST_F(StepBackFiles, AStepWritesItsKeptFilesWithItsGeometry) {
  divideUnderLoad();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("rename " + std::to_string(n) + " refused");
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Rename, n);
    EXPECT_FALSE(StepUndo(state, model.store, -1));
    EXPECT_EQ(state.undoStep, 2);
    EXPECT_EQ(model.store.header.barCount, 2);
    EXPECT_EQ(disk(), divided);
  }
  step(-1);
  EXPECT_EQ(model.store.header.barCount, 1);
  EXPECT_EQ(disk(), opened);
  step(+1);
  EXPECT_EQ(disk(), divided);
}

// The editor killed after each rename of a step back's set: once the next
// opening has finished what the kill left, the job's files are the divided
// model or the model as opened, whole.
TEST_F(StepBackFiles, AStepBackKilledAtAnyRenameReopensAsOneWholeModel) {
  bool reachedOpened = false;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed after rename " + std::to_string(n));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry);
    model = Model(job);
    state = UndoState{};
    divideUnderLoad();
    const test::ChildEnd end =
        test::runKilledAfter(FileOperation::Rename, n, [this] { (void)StepUndo(state, model.store, -1); });
    ASSERT_NE(end, test::ChildEnd::Failed);
    ASSERT_TRUE(finishUnfinishedFileSets(folder.path()).warnings.empty());
    const Disk after = disk();
    EXPECT_TRUE(after == opened || after == divided);
    reachedOpened = reachedOpened || after == opened;
    if (end == test::ChildEnd::Finished) break;
    ASSERT_LT(n, 50);
  }
  EXPECT_TRUE(reachedOpened);
}

// A step back of geometry alone is in the job's files at once too.
TEST_F(UndoSnapshots, AStepOfGeometryAloneIsWrittenAtOnce) {
  model.addNode(0, 0);
  model.addNode(4, 0);
  model.addBar(1, 2);
  save();  // 000
  model.addNode(8, 0);
  model.addBar(2, 3);
  save();  // 001
  ASSERT_TRUE(job.typed(files::kWEZ).rewrite(model.store.NodeTable()));
  step(-1);
  EXPECT_EQ(test::headerOf(job).nodeCount, 2);
  EXPECT_EQ(readBytes(job.path("WEZ")), encodeRecords(model.store.NodeTable()));
  EXPECT_EQ(readBytes(job.path("WEZ")).size(), 2 * TNodeRec::kSize);
  step(+1);
  EXPECT_EQ(readBytes(job.path("BEL")).size(), 2 * TBarRec::kSize);
}

}  // namespace
}  // namespace tarvo
