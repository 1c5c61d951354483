/*
 * Joins pairs of crossing bars and lengthens single bars on a small space frame, then compares the
 * tables in memory, the job's files and the undo counter. The fixture loads a model, saves a first
 * undo step and builds the commands; its helpers set the pick, run one command, clear the pick and
 * check that the tables agree. Since the counter stands at 1 after loading, a command that changed
 * the model leaves it at 2 and a failed one at 1. The prompts for the length are answered through
 * the window's scripted answer, and the messages are read back from the scripted user interface.
 */
#include "vavez/geometry/bar_crossing_extension.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

class CrossingExtension : public GeometryJob {
 protected:
  // May be called repeatedly within one test: the undo state and the commands are made anew for
  // each model. The first step has to be saved here, because undoing a command needs the state
  // before it to return to.
  void loadModel(const std::vector<Vec3>& nodes, const std::vector<std::pair<int, int>>& bars,
                 const std::function<void(JobBuilder&)>& more = {}) {
    load(ModelKind::SpaceFrame, nodes, bars, more);
    state->selectionServices.ApplySelectionTool = [] {};
    undo = {};
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
    commands = std::make_unique<BarCrossingExtensionCommands>(*state, window, pickWindow, ui, undo);
  }
  void join(std::vector<std::int32_t> bars) {
    state->pick.PickedItems = std::move(bars);
    commands->JoinCrossingBars();
    state->pick.PickedItems.clear();
    ASSERT_TRUE(tablesInStep(store()));
  }
  // `from` is the end where the picking segment starts; the bar grows beyond its other end.
  void extend(std::int32_t bar, std::int32_t from) {
    state->pick.PickedItems = {bar};
    state->pickData.SegmentStartNode = from;
    commands->ExtendBar();
    state->pick.PickedItems.clear();
    ASSERT_TRUE(tablesInStep(store()));
  }
  // Bars are numbered from 1, the table is indexed from 0.
  const TBarRec& bar(std::int32_t n) { return store().BarTable()[static_cast<std::size_t>(n - 1)]; }
  Vec3 from(std::int32_t b) { return at(bar(b).firstNode); }
  Vec3 to(std::int32_t b) { return at(bar(b).secondNode); }

  UndoState undo;
  QuietPickWindow pickWindow;
  std::unique_ptr<BarCrossingExtensionCommands> commands;
};

TEST_F(CrossingExtension, CrossingBarsAreSplitAtANewNodeWithTheirEndCodesAndSubsoil) {
  loadModel({{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}}, {{1, 2}, {3, 4}}, [](JobBuilder& b) {
    varyingLineLoad(b, b.scheme("S1"), 1, b.lineLoadType("q", 0, 0, -1), 0, 1);
    TSubsoilElementRec on;
    on.bar = 1;
    on.subsoilType = 1;
    b.append("EGR", on);
  });
  // Codes are set at the outer ends only, so that the checks can tell them from the codes at the
  // new node.
  store().editableBars()[0].firstEndCode = 1;
  store().editableBars()[0].secondEndCode = 2;
  store().editableBars()[1].makeCable(BarKind::CableLimited, 7);
  // The bars cross at (2, 0, 0). Each keeps its number on the part from its first node, and the
  // second parts are appended in pick order: bar 3 continues bar 1, bar 4 continues bar 2.
  join({1, 2});
  ASSERT_EQ(store().header.nodeCount, 5);
  EXPECT_EQ(at(5), (Vec3{2, 0, 0}));
  ASSERT_EQ(store().header.barCount, 4);
  EXPECT_EQ(from(1), (Vec3{0, 0, 0}));
  EXPECT_EQ(to(1), (Vec3{2, 0, 0}));
  EXPECT_EQ(from(3), (Vec3{2, 0, 0}));
  EXPECT_EQ(to(3), (Vec3{4, 0, 0}));
  EXPECT_EQ(from(2), (Vec3{2, -1, 0}));
  EXPECT_EQ(to(2), (Vec3{2, 0, 0}));
  EXPECT_EQ(from(4), (Vec3{2, 0, 0}));
  EXPECT_EQ(to(4), (Vec3{2, 1, 0}));
  EXPECT_EQ(bar(1).firstEndCode, 1);
  EXPECT_EQ(bar(3).secondEndCode, 2);
  for (std::int32_t b : {1, 2, 3, 4}) {
    const TBarRec& r = bar(b);
    // Picks whichever end of the part lies at the new node 5, as bars 1 and 2 end there while 3
    // and 4 start there.
    EXPECT_EQ(r.firstNode == 5 ? r.firstEndCode : r.secondEndCode, 0) << "no hinge at the new node, bar " << b;
  }
  EXPECT_EQ(bar(4).kind, static_cast<std::uint8_t>(BarKind::CableLimited)) << "a cable stays a cable";
  const auto egr = records<TSubsoilElementRec>(job(), "EGR");
  ASSERT_EQ(egr.size(), 2u);
  EXPECT_EQ(egr[1].bar, 3) << "N-A2 keeps A's subsoil";
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lib.size(), 2u);
  // `a` and `b` are the load's values at the bar's two ends. The load runs from 0 to 1 over 4 m,
  // so at the cut, 2 m along, both parts must meet at 0.5.
  EXPECT_FLOAT_EQ(lib[0].b, 0.5f);
  EXPECT_EQ(lib[1].bar, 3);
  EXPECT_FLOAT_EQ(lib[1].a, 0.5f);
  EXPECT_EQ(undo.undoStep, 2);
  EXPECT_EQ(records<TBarRec>(job(), "BEL").size(), 4u);

  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(store().header.barCount, 2);
  EXPECT_EQ(to(1), (Vec3{4, 0, 0}));
}

TEST_F(CrossingExtension, PairsThatDoNotCrossInsideBothAreLeftAlone) {
  struct Case {
    const char* name;
    Vec3 b1, b2;
  };
  // Bar A runs from x = 0 to x = 4 on the X axis. The bar out of the plane passes over it at
  // height 0.25, halfway up its rise of 0.5.
  const Case cases[] = {
      {"crossing the line of A at x = 5", {5, -1, 0}, {5, 1, 0}},
      {"parallel 0.005 m away", {1, 0.005, 0}, {3, 0.005, 0}},
      {"out of the plane", {2, -1, 0}, {2, 1, 0.5}},
      {"beside A, touching nothing", {2, 1, 0}, {2, 3, 0}},
      {"ending on A", {2, 1, 0}, {2, 0, 0}},
      {"starting on A", {2, 0, 0}, {2, 1, 0}},
      {"crossing at A's end", {4, -1, 0}, {4, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadModel({{0, 0, 0}, {4, 0, 0}, c.b1, c.b2}, {{1, 2}, {3, 4}});
    const auto bel = bytesOf("BEL");
    // Counted after the load, so that only the redraw of the join itself makes the difference.
    const int redraws = window.redraws;
    join({1, 2});
    EXPECT_EQ(store().header.barCount, 2);
    EXPECT_EQ(store().header.nodeCount, 4);
    EXPECT_EQ(bytesOf("BEL"), bel);
    EXPECT_EQ(window.redraws, redraws + 1) << "only the picture is redrawn";
  }
  loadModel({{0, 0, 0}, {4, 0, 0}}, {{1, 2}});
  const int redraws = window.redraws;
  join({1});
  EXPECT_EQ(window.redraws, redraws) << "one bar: not even a redraw";
}

TEST_F(CrossingExtension, ANodeAtTheCrossingIsUsed) {
  // Node 5 lies 5 mm from the exact crossing at x = 2. It is taken as the common node, so no sixth
  // node appears and both bars are led through x = 2.005.
  loadModel({{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}, {2.005, 0, 0}}, {{1, 2}, {3, 4}});
  join({1, 2});
  EXPECT_EQ(store().header.nodeCount, 5);
  EXPECT_EQ(bar(1).secondNode, 5);
  EXPECT_EQ(bar(4).firstNode, 5);
}

TEST_F(CrossingExtension, ABarIsExtendedAwayFromTheSegmentsStart) {
  loadModel({{0, 0, 0}, {4, 0, 0}}, {{1, 2}});
  store().editableBars()[0].section = 1;
  store().editableBars()[0].secondSection = 2;
  store().editableBars()[0].secondEndCode = 3;
  state->data.ExtensionLength = 1;
  // The segment starts at node 1, so the new bar goes on past node 2, from x = 4 to x = 5.
  extend(1, 1);
  ASSERT_EQ(store().header.barCount, 2);
  EXPECT_EQ(at(3), (Vec3{5, 0, 0}));
  EXPECT_EQ(from(2), (Vec3{4, 0, 0}));
  EXPECT_EQ(bar(2).section, 1);
  EXPECT_EQ(bar(2).secondSection, 2) << "a tapered bar's extension carries both sections";
  EXPECT_EQ(bar(2).firstEndCode, 0);
  EXPECT_EQ(bar(1).secondEndCode, 3) << "the hinge stays on the old bar";
  EXPECT_EQ(state->pickData.SegmentStartNode, 0);
  EXPECT_EQ(undo.undoStep, 2);
  EXPECT_EQ(records<TBarRec>(job(), "BEL").size(), 2u);

  // Starting from node 2 turns the direction round: the bar now grows past node 1, to x = -1.
  extend(1, 2);
  EXPECT_EQ(at(4), (Vec3{-1, 0, 0}));

  const auto bel = bytesOf("BEL");
  // Neither another bar's node nor 0 gives a direction, so the count stays at the three bars made
  // so far and the file keeps its bytes.
  extend(1, 3);  // node 3 is not an end of bar 1
  extend(1, 0);
  EXPECT_EQ(store().header.barCount, 3);
  EXPECT_EQ(bytesOf("BEL"), bel);
}

TEST_F(CrossingExtension, TheLengthMustExceedTheMinimumAtTheStartAndReachItLater) {
  loadModel({{0, 0, 0}, {4, 0, 0}}, {{1, 2}});
  // At the start the length has to be greater than the minimum of 0.1 m, so the minimum itself is
  // refused and the command does not become pending.
  window.answer = "0,1 m";
  commands->StartBarExtension();
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(window.requests[0].caption, "Przedłużanie");
  EXPECT_EQ(window.requests[0].label, "Długość belki");
  EXPECT_EQ(window.requests[0].text, "1 m");
  EXPECT_FALSE(state->pending.ExtendBarsPending);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Za mała długość belki");

  window.answer = "2 m";
  commands->StartBarExtension();
  EXPECT_EQ(window.requests[1].text, "0,10 m");
  EXPECT_TRUE(state->pending.ExtendBarsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz belki");
  EXPECT_EQ(window.checkedTool, static_cast<int>(SelectionTool::Segment));

  window.answer = "0,1 m";
  commands->ExtendNextBars();
  EXPECT_DOUBLE_EQ(state->data.ExtensionLength, 0.1) << "the minimum itself is accepted";
  EXPECT_EQ(ui.messages().size(), 1u);
  // Once the command runs, a length that is too short is raised to the minimum with an information
  // message, where the start gave a warning and stopped.
  window.answer = "0,05 m";
  commands->ExtendNextBars();
  EXPECT_NEAR(state->data.ExtensionLength, 0.1, 1e-7);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].title, kTitleInformation);
  EXPECT_EQ(ui.messages()[1].text, "Przyjęto długość: 0,1000m");

  // With a minimum of 0 a length of 0 would satisfy the comparison, so it has to be refused
  // separately. The length accepted before stays in force.
  store().header.minBarLength = 0;
  window.answer = "0 m";
  commands->ExtendNextBars();
  EXPECT_NEAR(state->data.ExtensionLength, 0.1, 1e-7) << "no bar of no length";
  EXPECT_EQ(ui.messages().back().text, "Za mała długość belki");

  window.answer.reset();
  commands->ExtendNextBars();
  EXPECT_FALSE(state->pending.ExtendBarsPending) << "without \"OK\" the command ends";
}

TEST_F(CrossingExtension, AJoinThatCannotBeWrittenLeavesTheTablesAndFiles) {
  loadModel({{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}}, {{1, 2}, {3, 4}});
  const auto bars = barTableBytes();
  const auto bel = bytesOf("BEL"), wez = bytesOf("WEZ");
  // Installed after the model is loaded, so that the load and the first undo step are written
  // normally.
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // Only the node file fails, yet the bar file is compared as well: a join must not leave one file
  // new and the other old.
  fs.failWhen(writesOf("WEZ"));
  join({1, 2});
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("BEL"), bel);
  EXPECT_EQ(bytesOf("WEZ"), wez);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(undo.undoStep, 1);
}

}  // namespace
}  // namespace tarvo::test
