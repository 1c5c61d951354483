/*
 * Builds small jobs on disk, loads them into a model store, then hides, restores or purges bars
 * and compares the job files, the header and the tables in memory. Hiding only marks bars and can
 * be undone, while a purge removes the hidden bars with the nodes left without a bar and renumbers
 * what refers to the rest. The order is the same throughout: the builder writes the files,
 * openStore opens them, LoadJobModel fills the tables, and only then does the operation under test
 * run.
 */
#include "vavez/core/element_hiding.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/switched_records.h"
#include "vavez/core/close_saving.h"
#include "vavez/core/job_loading.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

// Reads the file of the given extension as records of type T and keeps one field of each, in file
// order. One expected list then checks the number of rows, their order and their values together.
// T has to be the record type of that file.
template <typename T, typename F>
std::vector<std::int32_t> column(const JobFiles& job, std::string_view extension, F field) {
  std::vector<std::int32_t> values;
  for (const T& r : records<T>(job, extension)) values.push_back(field(r));
  return values;
}

using Numbers = std::vector<std::int32_t>;

// Six nodes and five bars; bar 3 (hidden) is the only bar at node 4, so the
// purge removes bar 3 and node 4: bars 4, 5 become 3, 4 and nodes 5, 6
// become 4, 5.
class Purge : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = spaceFrameJob(folder_);
    // Nodes are numbered from 1 in this order, so node 4 is the one at (2,1), off the line of the
    // others.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}}) b.node(x, y, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    // A negative first node marks the bar as hidden; its absolute value is still the node number.
    b.bar(-3, 4);
    b.bar(3, 5);
    b.bar(5, 6);
    const int s = b.scheme("G");
    // One load on each bar: the load of bar 3 must go and those of bars 4 and 5 must follow their
    // bars to 3 and 4.
    for (int bar = 1; bar <= 5; ++bar) {
      TLineLoadRec l;
      l.bar = bar;
      l.type = 1;
      b.load(kBarLineLoadFile, s, l);
    }
    // The list expected from LIB after the purge holds bar 1 once, so this row must not survive
    // next to the valid load on bar 1.
    TLineLoadRec beyond;
    beyond.bar = 1;
    b.load(kBarLineLoadFile, s + 1, beyond);  // a scheme the job does not have
    b.load(kBarTemperatureFile, s, TTemperatureIncrementRec{3, 0, 1, 2});
    b.load(kBarTemperatureFile, s, TTemperatureIncrementRec{4, 0, 1, 2});
    b.load(kBarShrinkageFile, s, TShrinkageRec{5, 0, 0.1f});
    TTensioningRec t3, t5;
    t3.bar = 3;
    t5.bar = 5;
    b.load(kTensioningFile, s, t3);
    b.load(kTensioningFile, s, t5);
    // The only nodal force stands at the node that goes, which leaves its file without a row. The
    // test expects the SKU file to be gone, not empty.
    b.nodalForce(s, 4, 10, 0, 0);
    b.load(kPlateTemperatureFile, s, TTemperatureIncrementRec{7, 0, 1, 2});
    b.append("ZMB", TSwitchedBarRec{4, s});
    // The row of bar 3 goes with its bar. The row of bar 5 stays as bar 4, its nodeA moves from 6
    // to 5, and its nodeB, the purged node 4, becomes 0.
    TSubsoilElementRec e3, e5;
    e3.bar = 3;
    e3.nodeA = 4;
    e5.bar = 5;
    e5.nodeA = 6;
    e5.nodeB = 4;
    b.append("EGR", e3);
    b.append("EGR", e5);
    // These rows name subsoil elements by their position in EGR: 1 is the element of bar 3 and 2
    // that of bar 5. Once the first is gone, the second becomes element 1, so a single row with 1
    // is left.
    b.append("ZMG", TSwitchedElementRec{1, s});
    b.append("ZMG", TSwitchedElementRec{2, s});
    TImperfectionRec i4, i6;
    i4.node = 4;
    i6.node = 6;
    b.append("IMP", i4);
    b.append("IMP", i6);
    TSupportRec turned;
    turned.node = 1;
    turned.supportType = b.supportType(TSupportTypeRec{});
    // Covers each kind of reference: 6 becomes 5, the purged 4 becomes 0, 0 stays 0, and 2 lies
    // below the gap and keeps its number.
    turned.referenceNodes = {6, 4, 0, 2};
    b.support(turned);
    TSupportRec atHiddenBar = turned;
    atHiddenBar.node = 4;
    atHiddenBar.referenceNodes = {};
    b.support(atHiddenBar);
    // The link 5-6 must come out as 4-5 with its stiffness values intact. The link 1-4 loses an
    // end and is dropped whole.
    TDependentNodesRec link56, link14;
    link56.nodeA = 5;
    link56.nodeB = 6;
    link56.common = {1, 1, 0, 0, 0, 0};
    link56.stiffness = {2.5f, 3.5f, 0, 0, 0, 0};
    link14.nodeA = 1;
    link14.nodeB = 4;
    b.append("ZAL", link56);
    b.append("ZAL", link14);
    ASSERT_TRUE(b.write().isOk());
    job_ = b.job();
    store_ = openStore(*job_);
    ScriptedUserInterface ui;
    ASSERT_TRUE(LoadJobModel(*store_, ui));
    // The job has to load without a message, or a later one could not be put down to the purge.
    // The streamed text is evaluated only when the assertion fails, and then there is at least one
    // message for front() to return.
    ASSERT_TRUE(ui.messages().empty()) << texts(ui).front();
  }

  // Members are destroyed in reverse order, so the store goes before the folder its files live in.
  // The job and the store are optional because they get their values only in SetUp, once the files
  // are written.
  TempFolder folder_;
  std::optional<JobFiles> job_;
  std::optional<ModelStore> store_;
};

TEST_F(Purge, HiddenBarThreeOfFiveRenumbersEveryDependentFile) {
  const auto tepBefore = readBytes(job_->path("TEP"));
  ScriptedUserInterface ui;
  int undoSaved = 0, undoDeleted = 0;
  PurgeServices services;
  services.saveUndoStep = [&](ModelStore&) { ++undoSaved; return Status::ok(); };
  services.deleteUndoFiles = [&](ModelStore&) { ++undoDeleted; return Status::ok(); };
  auto outcome = PurgeHiddenElements(*store_, ui, PurgeQuestion::Skip, services);
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  EXPECT_EQ(*outcome, PurgeOutcome::Purged);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(undoSaved, 1);
  EXPECT_EQ(undoDeleted, 0);  // a purge without the question keeps the snapshots

  const JobFiles& j = *job_;
  // The remaining bars 1-2, 2-3, 3-5 and 5-6 become 1-2, 2-3, 3-4 and 4-5, as nodes 5 and 6 each
  // move down by one.
  EXPECT_EQ(column<TBarRec>(j, "BEL", [](auto& r) { return r.firstNode; }), (Numbers{1, 2, 3, 4}));
  EXPECT_EQ(column<TBarRec>(j, "BEL", [](auto& r) { return r.secondNode; }), (Numbers{2, 3, 4, 5}));
  EXPECT_EQ(records<TNodeRec>(j, "WEZ").size(), 5u);
  EXPECT_EQ(column<TLineLoadRec>(j, "LIB", [](auto& r) { return r.bar; }), (Numbers{1, 2, 3, 4}));
  EXPECT_EQ(column<TTemperatureIncrementRec>(j, "TEB", [](auto& r) { return r.bar; }), (Numbers{3}));
  EXPECT_EQ(column<TShrinkageRec>(j, "SKB", [](auto& r) { return r.bar; }), (Numbers{4}));
  EXPECT_EQ(column<TTensioningRec>(j, "MON", [](auto& r) { return r.bar; }), (Numbers{4}));
  EXPECT_EQ(column<TSwitchedBarRec>(j, "ZMB", [](auto& r) { return r.bar; }), (Numbers{3}));
  EXPECT_EQ(column<TSubsoilElementRec>(j, "EGR", [](auto& r) { return r.bar; }), (Numbers{4}));
  EXPECT_EQ(column<TSubsoilElementRec>(j, "EGR", [](auto& r) { return r.nodeA; }), (Numbers{5}));
  EXPECT_EQ(column<TSubsoilElementRec>(j, "EGR", [](auto& r) { return r.nodeB; }), (Numbers{0}));
  EXPECT_EQ(column<TSwitchedElementRec>(j, "ZMG", [](auto& r) { return r.element; }), (Numbers{1}));
  EXPECT_EQ(column<TImperfectionRec>(j, "IMP", [](auto& r) { return r.node; }), (Numbers{5}));
  EXPECT_FALSE(j.exists("SKU"));  // its only force stood at the purged node
  EXPECT_EQ(readBytes(j.path("TEP")), tepBefore);  // plate elements are not purged

  const auto pod = records<TSupportRec>(j, "POD");
  ASSERT_EQ(pod.size(), 1u);
  EXPECT_EQ(pod[0].referenceNodes, (std::array<std::int32_t, 4>{5, 0, 0, 2}));
  const auto zal = records<TDependentNodesRec>(j, "ZAL");
  ASSERT_EQ(zal.size(), 1u);
  EXPECT_EQ(zal[0].nodeA, 4);
  EXPECT_EQ(zal[0].nodeB, 5);
  EXPECT_EQ(zal[0].stiffness[0], 2.5f);
  EXPECT_EQ(zal[0].stiffness[1], 3.5f);

  const auto h = headerOf(j);
  EXPECT_EQ(h.nodeCount, 5);
  EXPECT_EQ(h.barCount, 4);
  EXPECT_EQ(h.supportCount, 1);
  // The tables in memory must follow the files, because the same store stays in use after the
  // purge.
  EXPECT_EQ(store_->BarTable().size(), 4u);
  EXPECT_EQ(store_->HiddenBarCount(), 0);
  EXPECT_EQ(store_->NodeVisible(), std::vector<std::uint8_t>(5, 1));
  EXPECT_EQ(store_->BarPickable(), std::vector<std::uint8_t>(4, 0));
  EXPECT_TRUE(tablesInStep(*store_));

  // The purged job opens cleanly.
  ModelStore again = openStore(j);
  ScriptedUserInterface reopen;
  ASSERT_TRUE(LoadJobModel(again, reopen));
  EXPECT_TRUE(reopen.messages().empty());
}

// The n-th write of the set fails, for every n until the purge goes
// through: each time the old file set and the tables stay as they were, no
// temporary is left, and the message names the file.
TEST_F(Purge, FailureWhileWritingLeavesTheOldFileSet) {
  const auto before = folderContents(folder_.path());
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  int failedWrites = 0;
  // The bound of 50 only keeps the loop finite. If no round got through, the bar count read from
  // the header at the end would still be 5 and the test would fail.
  for (int n = 1; n <= 50; ++n) {
    SCOPED_TRACE(n);
    fs.failNth(FileOperation::Write, n);
    ScriptedUserInterface ui;
    // Each round purges the same store again, which works only because a failed purge leaves
    // tables and files as they were.
    auto outcome = PurgeHiddenElements(*store_, ui, PurgeQuestion::Skip);
    if (outcome.isOk()) break;
    ++failedWrites;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the text and the job folder; the file name after it may vary.
    EXPECT_EQ(outcome.message().rfind("Nie można zapisać pliku " + folder_.path().string(), 0), 0u)
        << outcome.message();
    EXPECT_EQ(folderContents(folder_.path()), before);
    EXPECT_EQ(store_->BarTable().size(), 5u);
    EXPECT_EQ(store_->HiddenBarCount(), 1);
    EXPECT_TRUE(tablesInStep(*store_));
  }
  // Nodes, bars, header and at least the renumbered load, subsoil and link files.
  EXPECT_GE(failedWrites, 6);
  EXPECT_EQ(headerOf(*job_).barCount, 4);
}

TEST_F(Purge, TheQuestionCanCancelAndItsConfirmationDropsTheUndoSnapshots) {
  const auto before = folderContents(folder_.path());
  int undoDeleted = 0;
  PurgeServices services;
  services.deleteUndoFiles = [&](ModelStore&) { ++undoDeleted; return Status::ok(); };
  // The value in braces is the scripted answer to the question, here no and further down yes.
  ScriptedUserInterface no{false};
  ASSERT_EQ(*PurgeHiddenElements(*store_, no, PurgeQuestion::Ask, services), PurgeOutcome::Cancelled);
  ASSERT_EQ(no.messages().size(), 1u);
  EXPECT_EQ(no.messages()[0].title, "PYTANIE");
  EXPECT_EQ(no.messages()[0].text, "Ta opcja usuwa elementy bezpowrotnie");
  EXPECT_EQ(no.messages()[0].secondLine, "Usunąć elementy?");
  EXPECT_EQ(folderContents(folder_.path()), before);

  ScriptedUserInterface yes{true};
  ASSERT_EQ(*PurgeHiddenElements(*store_, yes, PurgeQuestion::Ask, services), PurgeOutcome::Purged);
  // The counter runs over both calls, so a value of 1 also shows that the cancelled purge deleted
  // no snapshots.
  EXPECT_EQ(undoDeleted, 1);
  EXPECT_EQ(headerOf(*job_).barCount, 4);
}

TEST(Hiding, EveryBarHiddenLeavesAJobThatOpensAndCanBeRestored) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.node(2, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));

  // Picks are bar numbers counted from 1, while the tables are indexed from 0: bar 2, restored
  // below, is BarTable()[1].
  const HideOutcome hidden = HidePickedElements(store, {1, 2});
  EXPECT_TRUE(hidden.noActiveElements);
  EXPECT_EQ(store.HiddenBarCount(), 2);
  EXPECT_EQ(store.NodeVisible(), std::vector<std::uint8_t>(3, 0));
  EXPECT_TRUE(tablesInStep(store));
  ASSERT_EQ(*SaveModelOnClose(store, ui, CloseQuestion::Skip), CloseOutcome::Saved);
  EXPECT_EQ(records<TSupportRec>(b.job(), "POD").size(), 1u);  // hiding can be undone: the support stays

  ModelStore reopened = openStore(b.job());
  ASSERT_TRUE(LoadJobModel(reopened, ui));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(reopened.HiddenBarCount(), 2);
  UnhidePickedElements(reopened, {2});
  EXPECT_EQ(reopened.HiddenBarCount(), 1);
  EXPECT_EQ(reopened.BarVisible(), (std::vector<std::uint8_t>{0, 1}));
  EXPECT_TRUE(reopened.BarTable()[1].isActive());
  EXPECT_TRUE(tablesInStep(reopened));
}

TEST(Hiding, OfTwoCoincidentBarsOnlyTheLastPickedIsRestored) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.bar(-1, 2);
  b.bar(-2, 1);  // the same bar drawn the other way round
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  // Bar 1 comes last in the pick order, so it is the one restored. Bar 2 joins the same two nodes
  // and stays hidden, which keeps two active bars from lying on each other.
  UnhidePickedElements(store, {2, 1});
  EXPECT_TRUE(store.BarTable()[1].isHidden());
  EXPECT_TRUE(store.BarTable()[0].isActive());
  EXPECT_EQ(store.HiddenBarCount(), 1);
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_TRUE(store.modelChanged());
}

}  // namespace
}  // namespace tarvo::test
