/*
 * Draws bars through the command on small jobs and compares the bar table, the job files and the
 * user messages with results worked out by hand. A test loads a job, starts a run, puts its
 * division or hinge settings into the shared state and then draws from node to node. The command
 * reads its input from that state and leaves its result in the store, so the checks look there and
 * not at return values. Later tests take strokes back, end the run through the pick dispatcher and
 * make file writes fail.
 */
#include "vavez/geometry/new_bars.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/node_entry.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {
namespace {

// Fixture for a drawing run. The command is built from `*state`, so each test loads its job first;
// a test that loads again in a loop also calls `begin` again, which replaces the command.
class NewBars : public GeometryJob {
 protected:
  // The properties service answers true at once, so the start goes through without a dialog; it
  // has to be in place before `StartNewBars` asks for it. A failed assertion here leaves only this
  // helper, not the test that called it.
  void begin() {
    command = std::make_unique<NewBarsCommand>(*state, window, ui);
    state->geometryServices.EditNewBarProperties = [] { return true; };
    command->StartNewBars();
    ASSERT_TRUE(state->pending.NewBarsPending);
  }
  DivisionSettings& settings() { return state->data.divisionSettings; }
  // Clicks on the two nodes and the dispatcher's call of the apply routine.
  void draw(std::int32_t from, std::int32_t to) {
    // Emptied first, so that the stroke has exactly two points, start then end. Their order gives
    // the direction of the new chain and so the numbering of its bars.
    state->view.PickPoints.clear();
    for (std::int32_t n : {from, to}) state->view.PickPoints.push_back({n, {}, at(n)});
    command->AddBarsBetweenPickedNodes();
    state->pick.PickedItems.clear();
    // Checked after every stroke, so a table left out of step shows at the stroke that caused it
    // and not at the end of the test.
    ASSERT_TRUE(tablesInStep(store()));
  }
  // Lengths of the bars from `first` on, in number order.
  std::vector<double> lengthsFrom(std::int32_t first) {
    std::vector<double> out;
    // Bar numbers start at 1 and the last one equals the count, hence `<=`. With no bars the
    // result is empty, which is what a refused division is compared with.
    for (std::int32_t b = first; b <= store().header.barCount; ++b) out.push_back(lengthOf(b));
    return out;
  }
  // Turns a bar number, from 1 to the bar count, into a table index from 0. Number 0 would wrap
  // round to a huge index.
  const TBarRec& bar(std::int32_t n) { return store().BarTable()[static_cast<std::size_t>(n - 1)]; }

  std::unique_ptr<NewBarsCommand> command;
};

// One division: the settings asked for and the lengths expected in bar order. A 0 in `firstPart`,
// `lastPart` or `maxElement` means that setting is not used, and `partCount` may differ from the
// number of `parts` that result.
struct PartsCase {
  const char* name;
  double length;
  std::int32_t partCount;
  bool equal;
  double firstPart, lastPart, maxElement;
  std::vector<double> parts;
};

TEST_F(NewBars, TheWorkedDivisionsGiveTheirParts) {
  // The minimum length is 0.1 m here. 0.25 / 3 = 0.083 m is below it, so two parts of 0.125 m are
  // made. A last part of 2 m leaves 8 m of 10 m for the other two parts, 4 m each. With at most 2
  // m, 7 m leaves a rest of 1 m that becomes a bar, while the rest of 0.05 m on 6.05 m is too
  // short and joins the last part.
  const PartsCase cases[] = {
      {"3 equal parts of 0.25 m would be too short: 2", 0.25, 3, true, 0, 0, 0, {0.125, 0.125}},
      {"first part 1 m of 5 m", 5, 2, false, 1, 0, 0, {1, 4}},
      {"first and last part 1 m, 2 parts become 3", 5, 2, false, 1, 1, 0, {1, 3, 1}},
      {"last part 2 m of 10 m in 3 parts", 10, 3, false, 0, 2, 0, {4, 4, 2}},
      {"parts of at most 2 m on 6 m", 6, 1, true, 0, 0, 2, {2, 2, 2}},
      {"parts of at most 2 m on 7 m", 7, 1, true, 0, 0, 2, {2, 2, 2, 1}},
      {"parts of at most 2 m on 6.05 m", 6.05, 1, true, 0, 0, 2, {2, 2, 2.05}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {c.length, 0, 0}}, {});
    begin();
    state->data.NewBarDivisions = c.partCount;
    settings().EqualParts = c.equal;
    settings().FirstPart = c.firstPart;
    settings().LastPart = c.lastPart;
    state->data.MaxElementLength = c.maxElement;
    draw(1, 2);
    const auto lengths = lengthsFrom(1);
    // Fatal because the loop below indexes `c.parts` by the number of bars found.
    ASSERT_EQ(lengths.size(), c.parts.size());
    // Bar 1 starts at node 1 and each next bar at the end of the one before.
    for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.parts[i], 1e-6) << i;
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(NewBars, ADividedBarHasHingesAtItsOuterEndsOnly) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {6, 0, 0}}, {});
  begin();
  state->data.NewBarDivisions = 3;
  state->data.HingesOnNewBars = true;
  // Asked for before drawing, since this call chooses the hinge type whose number the bar ends
  // will carry.
  ASSERT_TRUE(requestHingesOnNewBars(*state));
  const auto code = static_cast<std::uint8_t>(state->data.CurrentHingeType);
  // An end without a hinge has code 0, so with a code of 0 the checks of the outer ends would pass
  // even if no hinge were set.
  ASSERT_GT(code, 0);
  draw(1, 2);
  ASSERT_EQ(store().header.barCount, 3);
  EXPECT_EQ(bar(1).firstEndCode, code);
  EXPECT_EQ(bar(1).secondEndCode, 0);
  EXPECT_EQ(bar(2).firstEndCode, 0);
  EXPECT_EQ(bar(2).secondEndCode, 0);
  EXPECT_EQ(bar(3).firstEndCode, 0);
  EXPECT_EQ(bar(3).secondEndCode, code);
}

TEST_F(NewBars, PlaneFrameBarsTakeTheAxisThatIsNotAlongThem) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {});
  begin();
  // Bar 1 rises along Z, so its axis has to be X; bar 2 runs along X from the top node and takes
  // Z.
  draw(1, 2);
  draw(2, 3);
  EXPECT_EQ(bar(1).axisCode, 1) << "vertical: +X";
  EXPECT_EQ(bar(2).axisCode, 3) << "horizontal: +Z";
  EXPECT_EQ(bar(1).material, 1);
  EXPECT_EQ(bar(1).section, 1);
}

TEST_F(NewBars, ASegmentThroughTwoNodesMakesThreeBars) {
  // Nodes 3 and 4 lie within the tolerance of the segment from 1 to 2.
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {6, 0, 0}, {2, 0, 0.005}, {4, 0, -0.005}}, {});
  begin();
  draw(1, 2);
  ASSERT_EQ(store().header.barCount, 3);
  // The chain follows the order along the segment, 1-3-4-2, so each second node shows where one
  // bar ends and the next begins.
  EXPECT_EQ(bar(1).secondNode, 3);
  EXPECT_EQ(bar(2).secondNode, 4);
  EXPECT_EQ(bar(3).secondNode, 2);
}

TEST_F(NewBars, AnIntermediatePointOnABarSplitsItAndACrossingWithoutOneLeavesItWhole) {
  // Bar 1 stands at x = 3; a bar from x = 0 to 6 divided in two puts its
  // middle node on it, an undivided one only crosses it.
  for (std::int32_t parts : {2, 1}) {
    SCOPED_TRACE(parts);
    load(ModelKind::PlaneFrame, {{3, 0, -1}, {3, 0, 1}, {0, 0, 0}, {6, 0, 0}}, {{1, 2}});
    begin();
    // Four nodes are loaded, so the middle node of the divided bar, at (3, 0, 0), becomes number
    // 5.
    state->data.NewBarDivisions = parts;
    draw(3, 4);
    if (parts == 2) {
      // Bar 2 is the part the split made, 3 and 4 the new chain.
      ASSERT_EQ(store().header.barCount, 4);
      // The split bar keeps its number and its first node; only its second node moves to the new
      // one, and the rest becomes a bar of its own.
      EXPECT_EQ(bar(1).firstNode, 1);
      EXPECT_EQ(bar(1).secondNode, 5);
      EXPECT_EQ(bar(2).firstNode, 5);
      EXPECT_EQ(bar(2).secondNode, 2);
      EXPECT_EQ(bar(3).secondNode, 5);
      EXPECT_EQ(bar(4).firstNode, 5);
    } else {
      ASSERT_EQ(store().header.barCount, 2);
      EXPECT_EQ(bar(1).secondNode, 2);
    }
  }
}

TEST_F(NewBars, NodesCloserThanTheMinimumStopThePickAfterTheEarlierPairs) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2.05, 0, 0}}, {});
  begin();
  // The segment passes nodes 3 and 4 on its way to 2. From 1 to 3 is 2 m and gives a bar; from 3
  // to 4 is 0.05 m, below the minimum of 0.1 m, so the chain stops there and the bar already made
  // stays.
  draw(1, 2);
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_EQ(bar(1).secondNode, 3);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Węzły podwójne");
  EXPECT_EQ(ui.messages()[0].secondLine, "lub za blisko siebie");
}

TEST_F(NewBars, EndPartsLeavingTooShortAMiddleAskAndNoStops) {
  for (bool divide : {false, true}) {
    SCOPED_TRACE(divide);
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {5, 0, 0}}, {});
    begin();
    state->data.NewBarDivisions = 2;
    settings().EqualParts = false;
    // Both ends take 3 m of the 5 m, which leaves 5 - 3 - 3 = -1 m for the middle, the figure in
    // the question.
    settings().FirstPart = settings().LastPart = 3;
    // The answer is queued before the stroke because the question comes up inside `draw`. Yes
    // gives two parts of 2.5 m, no gives no bar at all.
    ui.addAnswer(divide);
    draw(1, 2);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "Powstanie zbyt krótki element (-1m)");
    EXPECT_EQ(ui.messages().back().secondLine, "Podzielić równo?");
    EXPECT_EQ(lengthsFrom(1), divide ? std::vector<double>({2.5, 2.5}) : std::vector<double>{});
  }
}

// Gives bar 1 a line load, a temperature increment and a subsoil element, so that splitting it has
// to change job files as well as the bar table.
void loadsOnBar1(JobBuilder& b) {
  const int s1 = b.scheme("S1");
  const int type = b.lineLoadType("q", 0, 0, -1);
  varyingLineLoad(b, s1, 1, type, 0, 1);
  b.load(kBarTemperatureFile, s1, TTemperatureIncrementRec{1, 0, 10, 20});
  TSubsoilElementRec on;
  on.bar = 1;
  on.subsoilType = 1;
  b.append("EGR", on);
}

TEST_F(NewBars, TakingBackTheLastStepUndoesADivisionWithASplitByteForByte) {
  // The new bar from x = 0 to 6 in three parts has a node at x = 2 on bar 1.
  load(ModelKind::PlaneFrame, {{2, 0, -1}, {2, 0, 1}, {0, 0, 0}, {6, 0, 0}, {0, 0, 3}}, {{1, 2}}, loadsOnBar1);
  begin();
  draw(3, 5);  // one bar first, which the step taken back must leave
  const auto bars = barTableBytes();
  const auto lib = bytesOf("LIB"), teb = bytesOf("TEB"), egr = bytesOf("EGR");
  state->data.NewBarDivisions = 3;
  // Drawn from x = 6 to x = 0, the three parts put nodes at x = 4 and x = 2, and the second of
  // these splits bar 1. The count is 2 bars before, 3 new parts and 1 from the split.
  draw(4, 3);
  ASSERT_EQ(store().header.barCount, 2 + 3 + 1);
  // Shows that the split did change these files; otherwise the comparison after the undo would
  // hold without anything being restored.
  ASSERT_NE(bytesOf("LIB"), lib);
  ASSERT_NE(bytesOf("EGR"), egr);

  // One call takes back the whole stroke, from 6 bars to 2, with the split and the records on bar
  // 1, and not just the bar with the highest number.
  command->UndoLastBar(2);
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("LIB"), lib);
  EXPECT_EQ(bytesOf("TEB"), teb);
  EXPECT_EQ(bytesOf("EGR"), egr);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzeł początkowy");
  EXPECT_TRUE(state->view.PickPoints.empty());
  EXPECT_TRUE(tablesInStep(store()));

  // The next call reaches the stroke before it and leaves only the bar that was loaded with the
  // job.
  command->UndoLastBar(1);
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(NewBars, RemovingTheLastBarHidesTheNodeItMade) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}}, {});
  begin();
  // The node's position comes from the state, and the call returns the number it got, here 2 after
  // the one loaded node.
  state->data.NewNodePoint.point = {3, 0, 0};
  const std::int32_t made = command->EditNodeOnMouseUp();
  ASSERT_EQ(made, 2);
  draw(1, 2);
  ASSERT_EQ(store().header.barCount, 1);
  command->UndoLastBar(1);
  EXPECT_EQ(store().header.barCount, 0);
  EXPECT_EQ(store().header.nodeCount, 2) << "the number stays used";
  // Index 1 is node 2. Taking the bar back clears the node's visible flag and keeps its row.
  EXPECT_EQ(store().NodeVisible()[1], 0);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(NewBars, NodeDialogsSwitchOnMAndNoMoreDialogsRepeatsTheIncrements) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}}, {});
  std::vector<std::string> opened;
  // "Współrzędne": "M" the first time, then the increments (1, 0, 2) with
  // "Nie pokazuj więcej"; "Nowy węzeł": "M".
  NodeEntryDialogs dialogs{[&] {
                             opened.push_back("Współrzędne");
                             // The title is pushed before this test, so a size of 1 means the
                             // first dialog of all. Returning false with `FullNodeDialog` changed
                             // asks for the other dialog; false with the flag unchanged, as at the
                             // end of this test, is a cancel.
                             if (opened.size() == 1) {
                               state->data.FullNodeDialog = true;
                               return false;
                             }
                             takeCoordinateEntry(state->data.NewNodePoint, {{}, {1, 0, 2}, false, false},
                                                 state->view.PickPoints.back().model);
                             state->pickData.ShowNodeEntryDialog = false;
                             return true;
                           },
                           [&] {
                             opened.push_back("Nowy węzeł");
                             state->data.FullNodeDialog = false;
                             return false;
                           }};
  // Built here and not by `begin`, because this command needs the scripted dialogs.
  command = std::make_unique<NewBarsCommand>(*state, window, ui, dialogs);
  state->geometryServices.EditNewBarProperties = [] { return true; };
  command->StartNewBars();
  // The coordinate dialog above reads the last pick point as its base, so the list must not be
  // empty. Node 1 at the origin plus (1, 0, 2) gives node 2.
  state->view.PickPoints.push_back({1, {}, at(1)});
  EXPECT_EQ(command->EditNodeOnMouseUp(), 2);
  EXPECT_EQ(opened, (std::vector<std::string>{"Współrzędne", "Nowy węzeł", "Współrzędne"}));
  EXPECT_EQ(at(2), (Vec3{1, 0, 2}));
  EXPECT_EQ(state->data.LastNodePoint, (Vec3{1, 0, 2}));
  // Without a dialog until "Zakończ": the previous point plus the increments.
  EXPECT_EQ(command->EditNodeOnMouseUp(), 3);
  EXPECT_EQ(at(3), (Vec3{2, 0, 4}));
  EXPECT_EQ(opened.size(), 3u);
  QuietPickWindow pickWindow;
  ZakonczWybor(*state, pickWindow, ui);
  EXPECT_TRUE(state->pickData.ShowNodeEntryDialog);

  // A free view has no plane: "Współrzędne" opens for "Nowy węzeł", and its
  // "Anuluj" makes no node.
  opened.clear();
  state->data.FullNodeDialog = true;
  store().header.viewProjection = 0;
  NodeEntryDialogs cancelled{[&] { opened.push_back("Współrzędne"); return false; },
                             [&] { opened.push_back("Nowy węzeł"); return false; }};
  NewBarsCommand freeView(*state, window, ui, cancelled);
  EXPECT_EQ(freeView.EditNodeOnMouseUp(), 0);
  EXPECT_EQ(opened, (std::vector<std::string>{"Współrzędne"}));
  EXPECT_EQ(store().header.nodeCount, 3);
}

TEST_F(NewBars, FinishingWritesTheJobAndOneUndoStepTakesTheWholeRunBack) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {{1, 2}});
  UndoState undo;
  state->generalServices.SaveUndoStep = [&] { return SaveUndoStep(undo, store(), ui); };
  // The first snapshot holds the job before drawing; it is the state the single step back at the
  // end has to reach.
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  const auto before = barTableBytes();
  const std::int32_t nodesBefore = store().header.nodeCount;
  begin();
  draw(2, 3);
  state->data.NewBarDivisions = 2;
  draw(3, 1);
  // One loaded bar, one undivided stroke and two halves. The middle node at (2, 0, 1.5) lies off
  // the other bars, so nothing is split.
  ASSERT_EQ(store().header.barCount, 4);
  QuietPickWindow pickWindow;
  ZakonczWybor(*state, pickWindow, ui);
  EXPECT_TRUE(state->data.barRun.journal.entries.empty()) << "\"Zakończ\" ends the run";
  EXPECT_FALSE(state->pending.NewBarsPending);

  const auto drawn = barTableBytes();
  const auto nodes = store().NodeTable();
  reload(job());
  EXPECT_EQ(barTableBytes(), drawn) << "the job reloads to the tables drawn";
  ASSERT_EQ(store().NodeTable().size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(positionOf(store().NodeTable()[i]), positionOf(nodes[i]));

  // One step is enough only if the run added a single snapshot when it ended, not one for each
  // stroke.
  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(barTableBytes(), before);
  EXPECT_EQ(store().header.nodeCount, nodesBefore);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(NewBars, TheMinimalLengthIsAskedAndWrittenToTheHeader) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}}, {});
  command = std::make_unique<NewBarsCommand>(*state, window, ui);
  window.answer = "0,25 m";
  command->SetMinimalBarLength();
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(window.requests[0].caption, "Belki");
  EXPECT_EQ(window.requests[0].label, "Długość minimalna");
  EXPECT_EQ(window.requests[0].text, "0,1000 m");
  EXPECT_FLOAT_EQ(store().header.minBarLength, 0.25f);
  // The first check reads the header in memory, this one the header in the job.
  EXPECT_FLOAT_EQ(headerOf(job()).minBarLength, 0.25f);

  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // Only writes of this file fail, and `use` goes out of scope before `fs`, which it refers to.
  // The file must keep the 0.25 of the first answer.
  fs.failWhen(writesOf("OGL"));
  window.answer = "0,5 m";
  command->SetMinimalBarLength();
  ASSERT_EQ(ui.messages().size(), 1u) << "a header that cannot be written is reported";
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_FLOAT_EQ(headerOf(job()).minBarLength, 0.25f);
}

TEST_F(NewBars, HingesOnNewBarsReleaseTheRotationsOfTheModelKind) {
  struct Case {
    // The last two places of `releases` are the rotations: a plane frame frees the last, a
    // grillage the one before it, space models both and a truss neither.
    ModelKind kind;
    std::array<std::uint8_t, 6> releases;
  };
  // A 3D object gets both rotations from either dialog: a type releasing
  // nothing would put hinges on bars that do nothing.
  const Case cases[] = {{ModelKind::PlaneFrame, {0, 0, 0, 0, 0, 1}},
                        {ModelKind::Grillage, {0, 0, 0, 0, 1, 0}},
                        {ModelKind::SpaceFrame, {0, 0, 0, 0, 1, 1}},
                        {ModelKind::Solid, {0, 0, 0, 0, 1, 1}},
                        {ModelKind::SpaceTruss, {0, 0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const THingeTypeRec t = newBarHingeTemplate(c.kind);
    EXPECT_EQ(t.hingeKind, static_cast<std::uint8_t>(HingeKind::Beam));
    EXPECT_FLOAT_EQ(t.stiffnessMultiplier, 1.0f);
    EXPECT_EQ(t.releases, c.releases);
  }
  load(ModelKind::SpaceFrame, {{0, 0, 0}}, {});
  ASSERT_TRUE(requestHingesOnNewBars(*state));
  // The second call has to find the type the first one wrote, so the number stays 1 and the file
  // keeps one record.
  ASSERT_TRUE(requestHingesOnNewBars(*state));
  EXPECT_EQ(state->data.CurrentHingeType, 1);
  EXPECT_EQ(records<THingeTypeRec>(job(), "TYG").size(), 1u) << "an equal type is reused";

  // 99 other types: a hundredth is the user's limit, not a damaged file.
  std::vector<THingeTypeRec> full(99);
  // A different distance in each record keeps the 99 types distinct from one another.
  for (std::size_t i = 0; i < full.size(); ++i) full[i].distance = 0.01f * static_cast<float>(i + 1);
  ASSERT_TRUE(job().typed(files::kTYG).rewrite(full));
  const Status refused = requestHingesOnNewBars(*state);
  EXPECT_EQ(refused.kind(), StatusKind::Invalid);
  EXPECT_EQ(refused.message(), kHingeTypesFull);
  // The earlier calls left 1 here, so the refusal has to clear it; 0 is the code of a bar end
  // without a hinge.
  EXPECT_EQ(state->data.CurrentHingeType, 0);
  EXPECT_EQ(records<THingeTypeRec>(job(), "TYG").size(), 99u);
}

}  // namespace
}  // namespace tarvo::test
