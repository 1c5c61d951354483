/*
 * Splits the line loads of one scheme over several schemes and checks the job files, the editor
 * state and the solver's sums afterwards. The fixture writes a small job to a temporary folder,
 * loads it into an EditorState and drives the commands in the order they depend on: start, picks,
 * finish. DistributionMemory carries the groups from one command to the next, and a replaced
 * selection tool feeds the picks. Two further tests call writeLoadDistribution directly, without
 * an editor state. The expected numbers rest on one rule: a split into g groups moves later
 * schemes up by g - 1.
 */
#include "vavez/loads/load_distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "tests/support/editor_solved_job.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/load_distribution_files.h"
#include "vavez/loads/tests/recording_distribution_window.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo {
namespace {

using test::records;
using test::RecordingDistributionWindow;

// (scheme, bar) of every .LIB record in file order.
std::vector<std::pair<std::int32_t, std::int32_t>> lineLoads(const JobFiles& job) {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  for (const TLineLoadRec& r : records<TLineLoadRec>(job, "LIB")) out.emplace_back(r.scheme, r.bar);
  return out;
}

// A row of five bars; scheme 3 of five loads bars 1-4 with line loads
// (list order 1, 2, 3, 4), the others hold line loads and forces too.
class Distribution : public ::testing::Test {
 protected:
  // The line loads go in as (2,5), (3,1), (3,2), (3,3), (3,4), (4,1), (5,2), and the expected
  // lists below are derived from that order. One test calls this again in mid-run to get a fresh
  // job and state.
  void SetUp() override {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 6; ++i) b.node(i, 0, 0);
    for (int i = 1; i <= 5; ++i) b.bar(i, i + 1);
    for (int n = 1; n <= 5; ++n) b.scheme("S" + std::to_string(n));
    b.lineLoadType("q", 0, 0, -2);
    b.barLineLoad(2, 5, 1);
    for (int bar = 1; bar <= 4; ++bar) b.barLineLoad(3, bar, 1);
    b.barLineLoad(4, 1, 1);
    b.barLineLoad(5, 2, 1);
    b.nodalForce(2, 2, 0, 0, -1);
    b.nodalForce(4, 3, 0, 0, -4);
    b.nodalForce(5, 4, 0, 0, -5);
    // Bar 5 is switched off in scheme 3 itself and bar 4 in a later scheme, so one record has to
    // stay put while the other moves with its scheme.
    b.load(kSwitchedBarFile, 3, TSwitchedBarRec{5, 0});
    b.load(kSwitchedBarFile, 5, TSwitchedBarRec{4, 0});
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    // The recording window holds the address of raw, not the state's own address, so it follows
    // the state when SetUp replaces it.
    raw = state.get();
    state->store.header = test::headerOf(job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // The screen midpoints are set by hand, entry i for bar i + 1, so that label positions can be
    // worked out without a projection.
    state->view.BarMidPoints = {{10, 100}, {30, 100}, {50, 120}, {70, 80}, {90, 100}};
    // Stands in for the selection on screen: each call hands over the oldest queued pick and drops
    // it, or an empty selection when nothing is queued.
    state->selectionServices.ApplySelectionTool = [this] {
      state->pick.PickedItems = picks.empty() ? std::vector<std::int32_t>{} : picks.front();
      if (!picks.empty()) picks.erase(picks.begin());
    };
  }
  DistributionContext context() { return {*state, memory, window, dialogs, ui}; }
  SchemeContext schemeContext() { return {*state, window, ui}; }
  const JobFiles& job() const { return state->store.job; }
  void start() {
    auto sc = schemeContext();
    StartLoadDistribution(sc, 3);
    ASSERT_TRUE(state->pending.LoadDistributionPending);
  }
  // The bars must be queued before the command runs, because the command gets its selection
  // through the replaced tool.
  void pick(std::vector<std::int32_t> bars) {
    picks.push_back(std::move(bars));
    auto c = context();
    AssignDistributionGroup(c);
  }
  void finish() {
    auto c = context();
    FinishLoadDistribution(c);
  }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  test::RecordingLoadWindow window{&raw};
  RecordingDistributionWindow dialogs;
  DistributionMemory memory;
  std::vector<std::vector<std::int32_t>> picks;
};

// Three groups add two schemes. Old scheme 3 becomes 3, 4 and 5, old 4 becomes 6 and old 5 becomes
// 7. Groups are numbered in the order of picking, so bar 3 comes before bar 1.
TEST_F(Distribution, SchemeThreeOfFiveIntoThreeGroupsMovesTheLaterSchemesUp) {
  start();
  pick({3});     // group 1, listed after group 2's bar
  pick({1});     // group 2
  // Entry i stands for bar i + 1. Bars 1 and 3 are already taken, and bar 5 has no line load in
  // scheme 3.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{0, 1, 0, 1, 0}));
  finish();      // bars 2 and 4 are left: group 3
  // The two picks each opened a popup with their group number; the group made from the leftover
  // bars opened none.
  EXPECT_EQ(dialogs.popups, (std::vector<std::int32_t>{1, 2}));

  using P = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(lineLoads(job()), (std::vector<P>{{2, 5}, {3, 3}, {4, 1}, {5, 2}, {5, 4}, {6, 1}, {7, 2}}));
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(war.size(), 7u);
  for (int n = 3; n <= 5; ++n) {
    SCOPED_TRACE(n);
    // The three parts share group 3, the number of the scheme they came from, while the scheme
    // moved up from 4 keeps group 0.
    EXPECT_EQ(war[n - 1].group, 3);
    EXPECT_EQ(war[n - 1].attribute, static_cast<std::uint8_t>(SchemeAttribute::Variable));
    EXPECT_EQ(war[n - 1].name, "S3");
  }
  EXPECT_EQ(war[5].name, "S4");
  EXPECT_EQ(war[6].name, "S5");
  EXPECT_EQ(war[5].group, 0);
  EXPECT_EQ(test::headerOf(job()).schemeCount, 7);
  std::vector<P> forces;
  for (const auto& f : records<TNodalForceRec>(job(), "SKU")) forces.emplace_back(f.scheme, f.node);
  EXPECT_EQ(forces, (std::vector<P>{{2, 2}, {6, 3}, {7, 4}}));
  std::vector<P> off;
  for (const auto& r : records<TSwitchedBarRec>(job(), "ZMB")) off.emplace_back(r.scheme, r.bar);
  EXPECT_EQ(off, (std::vector<P>{{3, 5}, {7, 4}}));  // scheme 3's stay with the first group

  EXPECT_EQ(state->data.CurrentScheme, 0);
  EXPECT_TRUE(memory.distribution.DistributionGroups.empty());
  EXPECT_EQ(window.numberLabel, "");
}

// The empty pick in the middle must not use up a number either: the next real pick is still group
// 2.
TEST_F(Distribution, GroupLabelsStandAtTheCentreOfThePickedBars) {
  start();
  pick({3, 4});
  pick({});  // an empty pick makes no group
  pick({1, 2});
  const auto& marks = state->pickData.ReadoutMarks;
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].second, 1);
  EXPECT_EQ(marks[0].point, (ScreenPoint{60, 100}));  // x (50+70)/2, y (80+120)/2
  EXPECT_EQ(marks[1].second, 2);
  EXPECT_EQ(marks[1].point, (ScreenPoint{20, 100}));
}

// With no loaded bar left over, finishing adds no group of its own. Two groups add one scheme, so
// the count goes from 5 to 6, and old schemes 4 and 5 become 5 and 6.
TEST_F(Distribution, PickingEveryLoadedBarMakesAsManySchemesAsPicks) {
  start();
  pick({1, 2});
  pick({3, 4});
  finish();
  EXPECT_EQ(test::headerOf(job()).schemeCount, 6);
  using P = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(lineLoads(job()), (std::vector<P>{{2, 5}, {3, 1}, {3, 2}, {4, 3}, {4, 4}, {5, 1}, {6, 2}}));
}

// Without a group there is nothing to split, so finishing leaves the files byte for byte the same
// but still closes the scheme.
TEST_F(Distribution, NoPickChangesNothing) {
  const auto before = test::folderContents(folder.path());
  start();
  finish();
  EXPECT_EQ(test::folderContents(folder.path()), before);
  EXPECT_EQ(state->data.CurrentScheme, 0);
}

TEST_F(Distribution, GroupsOfADistributionLeftUnfinishedAreForgotten) {
  start();
  pick({1});
  pick({2});
  const auto before = test::folderContents(folder.path());
  state->pending.LoadDistributionPending = false;  // ended without "Zakończ"
  start();
  // Finishing right after the restart writes nothing, which shows that the picks of bars 1 and 2
  // no longer count. Had they survived, scheme 3 would be split here.
  finish();
  EXPECT_EQ(test::folderContents(folder.path()), before);
  start();
  pick({4});
  EXPECT_EQ(memory.distribution.GroupCount, 1);
  // The groups are kept by bar, entry i for bar i + 1, with 0 for a bar in no group.
  EXPECT_EQ(memory.distribution.DistributionGroups, (std::vector<std::int32_t>{0, 0, 0, 1, 0}));
}

TEST_F(Distribution, SameSchemeJoinsTheLastPickOnce) {
  start();
  pick({1});
  auto c = context();
  JoinLastDistributionGroup(c);  // after the first pick there is nothing to join
  EXPECT_EQ(memory.distribution.GroupCount, 1);
  pick({2});
  JoinLastDistributionGroup(c);
  EXPECT_EQ(memory.distribution.GroupCount, 1);
  // The label of the joined pick has to change with its group, from 2 to 1, or the screen would
  // show a group that no longer exists.
  EXPECT_EQ(state->pickData.ReadoutMarks.back().second, 1);
  pick({3});
  JoinLastDistributionGroup(c);
  JoinLastDistributionGroup(c);  // a second join of the same pick does nothing
  EXPECT_EQ(memory.distribution.GroupCount, 1);
  finish();  // bars 1-3 in scheme 3, bar 4 left for scheme 4
  using P = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(lineLoads(job()), (std::vector<P>{{2, 5}, {3, 1}, {3, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 2}}));
}

// Bar 4 goes to scheme 3, bar 2 to scheme 4, and bars 1 and 3 to scheme 5. Summing turns these
// three back into one and moves the later schemes down by two, from 7 schemes to 5.
TEST_F(Distribution, SummingTheGroupBackRestoresTheJob) {
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  const auto before = test::folderContents(folder.path());
  start();
  pick({4});
  pick({2});
  finish();
  ASSERT_EQ(test::headerOf(job()).schemeCount, 7);
  auto sc = schemeContext();
  SumDistributedSchemes(sc, 3);
  EXPECT_EQ(test::headerOf(job()).schemeCount, 5);
  // The split regroups the line loads by pick, so their order in the file is not held to the
  // original; the scheme and bar pairs are compared sorted.
  auto sorted = [](std::vector<TLineLoadRec> v) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& r : v) out.emplace_back(r.scheme, r.bar);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(sorted(records<TLineLoadRec>(job(), "LIB")), sorted(lib));
  const auto after = test::folderContents(folder.path());
  // These four files must come back byte for byte, which for WAR includes the names, groups and
  // attributes of the schemes.
  for (const char* ext : {"SKU", "ZMB", "TYL", "WAR"}) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(after.at(std::string("JOB.") + ext), before.at(std::string("JOB.") + ext));
  }
}

TEST_F(Distribution, AFailedWriteLeavesEveryFileAsItWas) {
  for (const char* ext : {"LIB", "SKU", "ZMB", "WAR", "OGL"}) {
    SCOPED_TRACE(ext);
    // Each round starts from a newly written job and state, so the result for one file does not
    // hang on the round before.
    SetUp();
    const auto before = test::folderContents(folder.path());
    start();
    pick({1});
    {
      FaultInjectingFileSystem fs;
      // The failing file system is in force for the finish alone and is gone before the folder is
      // read back for comparison.
      ScopedFileSystem use(fs);
      fs.failWhen(test::writesOf(ext));
      finish();
    }
    EXPECT_EQ(ui.messages().back().title, "BŁĄD");
    EXPECT_EQ(test::folderContents(folder.path()), before);
  }
}

// Every file that numbers schemes keeps its records pointing at the same
// loads: each record carries its old scheme number times ten as its item.
TEST(DistributionFiles, EveryKindAndStructureFileIsRenumbered) {
  test::TempFolder folder;
  JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
  for (int n = 1; n <= 4; ++n) b.scheme("S" + std::to_string(n));
  (void)forEachSchemeKindFile([&](const auto& kind) {
    using Rec = typename std::decay_t<decltype(kind)>::Record;
    // Line loads are handed to writeLoadDistribution as a separate list, empty here, so LIB is
    // left out of both passes.
    if (kind.extension == "LIB") return Status::ok();
    for (int scheme : {1, 2, 3, 4}) {
      Rec r{};
      if (kind.item) r.*kind.item = scheme * 10;
      b.load(kind, scheme, r);
    }
    return Status::ok();
  });
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();
  TJobHeaderRec header = test::headerOf(job);
  const std::vector<TLineLoadRec> none;
  const std::vector<std::int32_t> groups;
  // Scheme 2 is split into 3, so 4 schemes become 6 and old schemes 3 and 4 become 5 and 6. The
  // caller's header must be raised along with the stored one.
  ASSERT_TRUE(writeLoadDistribution(job, header, {2, 3, &none, &groups}));
  EXPECT_EQ(header.schemeCount, 6);
  EXPECT_EQ(test::headerOf(job).schemeCount, 6);
  (void)forEachSchemeKindFile([&](const auto& kind) {
    using Rec = typename std::decay_t<decltype(kind)>::Record;
    if (kind.extension == "LIB") return Status::ok();
    SCOPED_TRACE(std::string(kind.extension));
    const auto got = records<Rec>(job, kind.extension);
    std::vector<std::int32_t> schemes, items;
    for (const Rec& r : got) {
      schemes.push_back(r.*kind.scheme);
      if (kind.item) items.push_back(r.*kind.item);
    }
    EXPECT_EQ(schemes, (std::vector<std::int32_t>{1, 2, 5, 6}));
    if (kind.item) {
      EXPECT_EQ(items, (std::vector<std::int32_t>{10, 20, 30, 40}));
    }
    return Status::ok();
  });
}

// The solver applies the two halves of a line load split into two
// schemes: their sums add up to q·L, each half its own share.
TEST(DistributionFiles, SolverTakesTheSplitLoadInItsSchemes) {
  test::TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.node(0, 0, 0);
  b.node(2, 0, 0);
  b.node(5, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.material();
  b.section("IPE", 50, 3000);
  b.rigidSupport(1, {1, 1, 1, 0, 0, 0});
  b.rigidSupport(3, {0, 1, 1, 1, 0, 1});
  b.scheme("q");
  b.lineLoadType("q", 0, 0, -4);
  b.barLineLoad(1, 1, 1);
  b.barLineLoad(1, 2, 1);
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();
  TJobHeaderRec header = test::headerOf(job);
  const auto loads = records<TLineLoadRec>(job, "LIB");
  // The list goes by bar: bar 1 in group 2, bar 2 in group 1. With q = -4 the first scheme then
  // sums to -12 and the second to -8, together -20; crossing the two bars would swap the sums.
  const std::vector<std::int32_t> groups{2, 1};
  ASSERT_TRUE(writeLoadDistribution(job, header, {1, 2, &loads, &groups}));
  ASSERT_EQ(test::prepareAndSolve(job).end, RunEnd::Computed);
  const auto sums = records<TLoadSumRec>(job, "SUM");
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_NEAR(sums[0].forces[2], -4 * 3, 1e-4);  // bar 2, 3 m, in group 1
  EXPECT_NEAR(sums[1].forces[2], -4 * 2, 1e-4);  // bar 1, 2 m
  EXPECT_NEAR(sums[0].forces[2] + sums[1].forces[2], -4 * 5, 1e-4);
}

}  // namespace
}  // namespace tarvo
