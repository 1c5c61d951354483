/*
 * Divides bars into parts by count, greatest length or given first and last parts, and checks the
 * resulting nodes, bars, loads, files and undo steps. The fixture builds parallel bars, saves a
 * first undo step and creates the command with a scripted dialog. A test then fills the division
 * settings, sets the segment's nodes where direction matters, and calls the helper that picks the
 * bars and runs the division. The first part keeps the bar's number while the further parts are
 * appended at the end of the table, and the checks rely on that numbering. The last tests reach
 * the same division through the split at a distance and through the pending command with its
 * dialog.
 */
#include "vavez/geometry/bar_division.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/new_bars.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

class Division : public GeometryJob {
 protected:
  // Bars along X from the origin, of the lengths given, one after another
  // 1 m apart in Z.
  void loadBars(const std::vector<double>& lengths, const std::function<void(JobBuilder&)>& more = {}) {
    std::vector<Vec3> nodes;
    std::vector<std::pair<int, int>> bars;
    // Bar numbers follow the order of the lengths, and each bar has two nodes of its own: bar 1
    // joins nodes 1 and 2, bar 2 joins 3 and 4. Nodes made by a division are therefore numbered
    // from twice the bar count plus one.
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      nodes.push_back({0, 0, static_cast<double>(i)});
      nodes.push_back({lengths[i], 0, static_cast<double>(i)});
      bars.emplace_back(static_cast<int>(2 * i + 1), static_cast<int>(2 * i + 2));
    }
    load(ModelKind::SpaceFrame, nodes, bars, more);
    state->selectionServices.ApplySelectionTool = [] {};
    undo = {};
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
    state->data.NewBarDivisions = 2;
    // Stands in for the dialog. The edit is applied to the live settings before the answer is
    // returned, so it stays there even when the answer is false.
    command = std::make_unique<BarDivisionCommand>(*state, window, pickWindow, ui, undo, [this] {
      if (dialogEdit) dialogEdit(settings());
      return dialogAnswer;
    });
  }
  DivisionSettings& settings() { return state->data.divisionSettings; }
  // The division itself has to empty the pick; the helper only checks that it did.
  void divide(std::vector<std::int32_t> bars) {
    state->pick.PickedItems = std::move(bars);
    command->DivideBars(false);
    EXPECT_TRUE(state->pick.PickedItems.empty());
    ASSERT_TRUE(tablesInStep(store()));
  }
  const TBarRec& bar(std::int32_t n) { return store().BarTable()[static_cast<std::size_t>(n - 1)]; }
  // The lengths of the chain that starts at `first` and runs through the
  // bars appended from `from` on.
  std::vector<double> chain(std::int32_t first, std::int32_t from) {
    std::vector<double> out{lengthOf(first)};
    for (std::int32_t b = from; b <= store().header.barCount; ++b) out.push_back(lengthOf(b));
    return out;
  }

  UndoState undo;
  QuietPickWindow pickWindow;
  std::unique_ptr<BarDivisionCommand> command;
  bool dialogAnswer = true;
  std::function<void(DivisionSettings&)> dialogEdit;  // what the user changes in the dialog
};

struct DivisionCase {
  const char* name;
  double length;
  // Goes into NewBarDivisions. It gives way when a greatest part or element length is set, as in
  // the case that asks for 3 parts and gets 5.
  std::int32_t partCount;
  bool equal, extended;
  double maxPart, firstPart, lastPart, maxElement;
  // The expected lengths in order along the bar, the part that keeps the bar's number first.
  std::vector<double> parts;
};

TEST_F(Division, EachSettingGivesItsParts) {
  // In the third case the first part takes 1 m of 4.3 m. The remaining 3.3 m rounds to 3 parts of
  // at most 1 m, the rest of 0.3 m adds a fourth, and 3.3 / 4 gives 0.825. For the bar of 0.19 m,
  // two halves of 0.095 m would fall below the minimum of 0.1 m, so it stays whole.
  const DivisionCase cases[] = {
      {"default: 2 equal parts", 6, 2, true, false, 0, 0, 0, 0, {3, 3}},
      {"panel open, equal, max 1 m: 4 rounded, rest 0.3 m adds one", 4.3, 3, true, true, 1, 0, 0, 0,
       {0.86, 0.86, 0.86, 0.86, 0.86}},
      {"\"długość\", first part 1 m", 4.3, 3, false, true, 1, 1, 0, 0, {1, 0.825, 0.825, 0.825, 0.825}},
      {"first 1 m, last 0.5 m, max 1 m", 6, 2, false, true, 1, 1, 0.5, 0, {1, 1.125, 1.125, 1.125, 1.125, 0.5}},
      {"max 4 m on 10 m: 2.5 rounds to 2, the rest 2 m adds one", 10, 2, true, true, 4, 0, 0, 0,
       {10.0 / 3, 10.0 / 3, 10.0 / 3}},
      {"element length 2 m on 2.01 m: whole", 2.01, 2, true, false, 0, 0, 0, 2, {2.01}},
      {"element length 2 m on 5 m: 3 parts", 5, 2, true, false, 0, 0, 0, 2, {5.0 / 3, 5.0 / 3, 5.0 / 3}},
      {"element length 2 m on 6 m: 3 parts of 2 m, no empty fourth", 6, 2, true, false, 0, 0, 0, 2, {2, 2, 2}},
      {"element length 2 m on 6.05 m: the short rest joins, 3 parts", 6.05, 2, true, false, 0, 0, 0, 2,
       {6.05 / 3, 6.05 / 3, 6.05 / 3}},
      {"element length 2 m on 6.5 m: a fourth part", 6.5, 2, true, false, 0, 0, 0, 2, {1.625, 1.625, 1.625, 1.625}},
      {"2 equal parts of a bar under twice the minimum: whole", 0.19, 2, true, false, 0, 0, 0, 0, {0.19}},
      {"a bar under the minimum: whole", 0.05, 2, true, false, 0, 0, 0, 0, {0.05}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadBars({c.length});
    state->data.NewBarDivisions = c.partCount;
    // Starts each case from the default settings, so that a first or last part from the case
    // before cannot leak in.
    settings() = DivisionSettings{};
    settings().EqualParts = c.equal;
    settings().ExtendedDivision = c.extended;
    settings().MaxPartLength = c.maxPart;
    settings().FirstPart = c.firstPart;
    settings().LastPart = c.lastPart;
    // This limit lies outside the division settings, so resetting them does not clear it and each
    // case sets it explicitly, even to 0.
    state->data.MaxElementLength = c.maxElement;
    divide({1});
    const auto lengths = chain(1, 2);
    ASSERT_EQ(lengths.size(), c.parts.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.parts[i], 1e-6) << i;
    // Bars too short to divide are left whole without a question or a warning.
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(Division, TheFirstHalfKeepsNumberAndStartCodeTheSecondTheEndCode) {
  loadBars({6});
  store().editableBars()[0].firstEndCode = 1;
  store().editableBars()[0].secondEndCode = 102;
  // A value on an ordinary bar that must not be copied to the new part: the second half is
  // expected to have 0.
  store().editableBars()[0].designLengthOrLimit = 3;
  state->data.NewBarDivisions = 2;
  divide({1});
  ASSERT_EQ(store().header.barCount, 2);
  // Node 3 is the first free number after the bar's own two nodes.
  EXPECT_EQ(at(3), (Vec3{3, 0, 0}));
  EXPECT_EQ(bar(1).firstNode, 1);
  EXPECT_EQ(bar(1).secondNode, 3);
  EXPECT_EQ(bar(1).firstEndCode, 1);
  EXPECT_EQ(bar(1).secondEndCode, 0);
  EXPECT_FLOAT_EQ(bar(1).designLengthOrLimit, 3) << "the first part keeps what StoreBar does not write";
  EXPECT_EQ(bar(2).firstNode, 3);
  EXPECT_EQ(bar(2).secondNode, 2);
  EXPECT_EQ(bar(2).firstEndCode, 0);
  EXPECT_EQ(bar(2).secondEndCode, 102);
  EXPECT_FLOAT_EQ(bar(2).designLengthOrLimit, 0);
}

TEST_F(Division, ASegmentFromTheSecondNodeDividesFromThereAndAStaleOneIsIgnored) {
  loadBars({6, 6});
  store().editableBars()[0].secondEndCode = 2;
  state->data.NewBarDivisions = 2;
  settings().EqualParts = false;
  settings().FirstPart = 1;
  // The segment runs against the bar, from node 2 at x = 6 to node 1. The first part of 1 m is
  // therefore measured from x = 6 and ends at x = 5.
  state->pickData.SegmentStartNode = 2;
  state->pickData.SegmentEndNode = 1;
  divide({1});
  // Bar 1 keeps its number but is turned round: it now starts at the old second node, and the code
  // of that end moves with it.
  EXPECT_EQ(bar(1).firstNode, 2);
  EXPECT_EQ(bar(1).firstEndCode, 2) << "the first part starts at the segment's node with its code";
  EXPECT_EQ(at(bar(1).secondNode), (Vec3{5, 0, 0}));
  // Bar 2 was there already, so the appended part is bar 3. It runs on to the far end of the
  // segment.
  EXPECT_EQ(bar(3).secondNode, 1);

  // Nodes 1 and 2 are not ends of bar 2: its own ends are used.
  divide({2});
  EXPECT_EQ(bar(2).firstNode, 3);
  // Measured from the bar's own first node at x = 0, the part of 1 m ends at x = 1.
  EXPECT_EQ(at(bar(2).secondNode), (Vec3{1, 0, 1}));
}

TEST_F(Division, PartsThatDoNotFitAskAndNoAfterADividedBarWritesThatBar) {
  const std::vector<std::pair<const char*, bool>> answers{{"Tak", true}, {"Nie", false}};
  for (auto [name, yes] : answers) {
    SCOPED_TRACE(name);
    loadBars({6, 6}, [](JobBuilder& b) {
      const int s = b.scheme("S1");
      const int type = b.lineLoadType("q", 0, 0, -1);
      b.barLineLoad(s, 1, type);
      b.barLineLoad(s, 2, type);
    });
    // The question comes once for each bar. Bar 1 is always divided equally, and only the answer
    // for bar 2 differs between the two passes.
    ui.addAnswer(true);
    ui.addAnswer(yes);
    state->data.NewBarDivisions = 2;
    settings().EqualParts = false;
    // The first and last parts ask for 4 + 2.5 = 6.5 m of a 6 m bar, which leaves the -0.5 m
    // quoted in the message.
    settings().FirstPart = 4;
    settings().LastPart = 2.5;
    divide({1, 2});
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, kTitleQuestion);
    EXPECT_EQ(ui.messages()[0].text, "Powstanie zbyt krótki element (-0,5m)");
    EXPECT_EQ(ui.messages()[0].secondLine, "Podzielić równo?");
    EXPECT_EQ(lengthOf(1), 3) << "\"Tak\" divides equally";
    // A "Nie" for bar 2 leaves it whole but keeps the division of bar 1 already made: three bars
    // instead of four.
    EXPECT_EQ(store().header.barCount, yes ? 4 : 3);

    const auto bars = barTableBytes();
    const auto lib = records<TLineLoadRec>(job(), "LIB");
    // Reads the model again from disk, so that the comparison below is between the files and the
    // tables as they stood after the command.
    reload(job());
    EXPECT_EQ(barTableBytes(), bars) << "the bar file holds what the tables hold";
    EXPECT_EQ(store().header.nodeCount, yes ? 6 : 5);
    std::vector<std::int32_t> loaded;
    for (const auto& l : lib) loaded.push_back(l.bar);
    // The order of the records in the load file is not part of the check, only that each bar has
    // exactly one.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, yes ? (std::vector<std::int32_t>{1, 2, 3, 4}) : (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(undo.undoStep, 2) << "one undo step either way";
    // Clears the messages and answers, as the next pass expects exactly two messages again.
    ui = ScriptedUserInterface{};
  }
}

TEST_F(Division, NoOnTheFirstBarWritesNothing) {
  loadBars({6});
  const auto bel = bytesOf("BEL"), ogl = bytesOf("OGL");
  // The refusal comes before any bar has been divided, so unlike a refusal at a later bar it
  // leaves no undo step and no changed file.
  ui.addAnswer(false);
  settings().EqualParts = false;
  settings().FirstPart = 4;
  settings().LastPart = 2.5;
  divide({1});
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_EQ(bytesOf("BEL"), bel);
  EXPECT_EQ(bytesOf("OGL"), ogl);
  EXPECT_EQ(undo.undoStep, 1);
}

TEST_F(Division, AVaryingLoadIsSharedOverThePartsAndACableStaysACable) {
  loadBars({6}, [](JobBuilder& b) {
    const int s = b.scheme("S1");
    varyingLineLoad(b, s, 1, b.lineLoadType("q", 0, 0, -1), 0.2f, 0.8f);
    TSubsoilElementRec on;
    on.bar = 1;
    on.subsoilType = 1;
    b.append("EGR", on);
  });
  // The limit of 12 belongs to the cable and has to reach every part, while the design length of
  // an ordinary bar stays on the first part only.
  store().editableBars()[0].makeCable(BarKind::CableLimited, 12);
  state->data.NewBarDivisions = 3;
  divide({1});
  ASSERT_EQ(store().header.barCount, 3);
  for (std::int32_t b : {1, 2, 3}) {
    EXPECT_EQ(bar(b).kind, static_cast<std::uint8_t>(BarKind::CableLimited)) << b;
    EXPECT_FLOAT_EQ(bar(b).designLengthOrLimit, 12) << b;
  }
  // Thirds of the run 0.2..0.8: 0.2..0.4, 0.4..0.6, 0.6..0.8.
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lib.size(), 3u);
  const float ends[][2] = {{0.2f, 0.4f}, {0.4f, 0.6f}, {0.6f, 0.8f}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lib[i].bar, static_cast<std::int32_t>(i + 1));
    EXPECT_NEAR(lib[i].a, ends[i][0], 1e-6);
    EXPECT_NEAR(lib[i].b, ends[i][1], 1e-6);
  }
  const auto egr = records<TSubsoilElementRec>(job(), "EGR");
  ASSERT_EQ(egr.size(), 3u);
  // The subsoil record is repeated for each part, the last one included.
  EXPECT_EQ(egr[2].bar, 3);
}

TEST_F(Division, AVaryingLoadDividedFromTheSecondNodeStaysWhereItWas) {
  loadBars({4}, [](JobBuilder& b) {
    varyingLineLoad(b, b.scheme("S1"), 1, b.lineLoadType("q", 0, 0, -1), 0.0f, 1.0f);
  });
  state->data.NewBarDivisions = 2;
  settings().EqualParts = false;
  settings().FirstPart = 1;  // 1 m from node 2: the node at x = 3
  // Dividing from node 2 turns the bar round, so the load's end values have to change places to
  // keep the load where it was in space.
  state->pickData.SegmentStartNode = 2;
  divide({1});
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lib.size(), 2u);
  // Bar 1 now runs from x = 4 to x = 3, bar 2 from x = 3 to x = 0.
  EXPECT_NEAR(lib[0].a, 1.0, 1e-6);
  // The load grows from 0 at x = 0 to 1 at x = 4, so at the new node at x = 3 it is 3 / 4 = 0.75,
  // and both parts must meet at that value.
  EXPECT_NEAR(lib[0].b, 0.75, 1e-6);
  EXPECT_NEAR(lib[1].a, 0.75, 1e-6);
  EXPECT_NEAR(lib[1].b, 0.0, 1e-6);
}

TEST_F(Division, APendingNodalForceWritesTheFilesWithoutAnUndoStep) {
  loadBars({6});
  // While nodal forces are being placed, the division is one stage of a longer command. It writes
  // its files at once and marks the model as changed, but the undo counter stays at 1.
  state->flags.NodalForcesPending = true;
  divide({1});
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_EQ(headerOf(job()).modelChanged, 1);
  EXPECT_EQ(headerOf(job()).barCount, 2);
  EXPECT_EQ(records<TBarRec>(job(), "BEL").size(), 2u);
}

TEST_F(Division, FilesThatCannotBeWrittenLeaveTablesAndFilesAsTheyWere) {
  // Each file fails in turn. Whichever it is, the other three must hold their old bytes too, so a
  // division is written as a whole or not at all.
  for (const char* failing : {"BEL", "WEZ", "OGL", "LIB"}) {
    SCOPED_TRACE(failing);
    loadBars({6}, [](JobBuilder& b) { b.barLineLoad(b.scheme("S1"), 1, b.lineLoadType("q", 0, 0, -1)); });
    const auto bars = barTableBytes();
    const auto bel = bytesOf("BEL"), wez = bytesOf("WEZ"), ogl = bytesOf("OGL"), lib = bytesOf("LIB");
    // Lives for one pass only, so the next pass can load its model through the normal file system.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(writesOf(failing));
    divide({1});
    // Makes sure that the fault really struck; without it the test could pass because the named
    // file was never written.
    EXPECT_TRUE(fs.failedAny());
    EXPECT_EQ(barTableBytes(), bars);
    EXPECT_EQ(bytesOf("BEL"), bel);
    EXPECT_EQ(bytesOf("WEZ"), wez);
    EXPECT_EQ(bytesOf("OGL"), ogl);
    EXPECT_EQ(bytesOf("LIB"), lib);
    // The failure is reported once, and no undo step is saved for a division that did not take
    // place.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleError);
    EXPECT_EQ(undo.undoStep, 1);
    ui = ScriptedUserInterface{};
  }
}

TEST_F(Division, TheUndoStepTakesTheDivisionBack) {
  loadBars({6});
  const auto before = barTableBytes();
  divide({1});
  ASSERT_EQ(undo.undoStep, 2);
  // Besides the bars, the node made at the cut has to go, or it would remain with no bar attached.
  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(barTableBytes(), before);
  EXPECT_EQ(store().header.nodeCount, 2);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(Division, TheNodeAtADistanceSplitsTheBarThroughTheDivision) {
  loadBars({6, 6});
  NewBarsCommand bars(*state, window, ui);
  // The split does not divide by itself. It fills the division settings and calls this service,
  // which is linked here to the real command.
  state->geometryServices.DivideBars = [this](bool picked) { command->DivideBars(picked); };
  settings().NodeDistance = 2;
  // Node 2 is the end of bar 1 at x = 6, so a distance of 2 m puts the new node at x = 4. Bar 2 is
  // picked as well but stays whole: the count rises by one only.
  state->pickData.SegmentStartNode = 2;
  state->pick.PickedItems = {1, 2};
  bars.SplitBarAtDistance();
  ASSERT_EQ(store().header.barCount, 3);
  EXPECT_EQ(at(5), (Vec3{4, 0, 0}));
  EXPECT_FALSE(settings().EqualParts) << "the split leaves its values in the settings";
  EXPECT_DOUBLE_EQ(settings().FirstPart, 2);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(Division, ADistanceAlongAnAxisIsTurnedIntoOneAlongTheBar) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {3, 4, 0}}, {{1, 2}});
  state->selectionServices.ApplySelectionTool = [] {};
  command = std::make_unique<BarDivisionCommand>(*state, window, pickWindow, ui, undo);
  settings().NodeAtDistance = true;
  // Axis 1 is X. The bar is 5 m long and covers 3 m along X, so 1.5 m along X becomes 1.5 / 3 * 5
  // = 2.5 m along the bar.
  settings().MeasureAxis = 1;
  settings().EqualParts = false;
  settings().FirstPart = 1.5;  // along X: half of the bar's 3 m
  state->data.NewBarDivisions = 2;
  divide({1});
  // The converted length replaces the typed one in the settings.
  EXPECT_DOUBLE_EQ(settings().FirstPart, 2.5);
  EXPECT_NEAR(at(3).x, 1.5, 1e-9);
  EXPECT_NEAR(at(3).y, 2, 1e-9);
}

TEST_F(Division, TheCommandOpensTheDialogAndNextDivisionEndsWithoutOK) {
  loadBars({6});
  // With no count set, starting the command has to supply the default of 2 parts.
  state->data.NewBarDivisions = 0;
  command->StartBarDivision();
  EXPECT_TRUE(state->pending.DivideBarsPending);
  EXPECT_EQ(state->data.NewBarDivisions, 2);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz belki do podziału");
  EXPECT_EQ(window.checkedTool, static_cast<int>(SelectionTool::Window));
  EXPECT_EQ(store().BarPickable()[0], 1);

  // The edit takes effect when the dialog is shown again for the next bars, and the selection tool
  // changes from the window to the segment.
  dialogEdit = [](DivisionSettings& d) { d.ExtendedDivision = true; };
  command->DivideNextBars();
  EXPECT_EQ(window.checkedTool, static_cast<int>(SelectionTool::Segment)) << "the panel open picks by a segment";
  dialogAnswer = false;
  command->DivideNextBars();
  EXPECT_FALSE(state->pending.DivideBarsPending) << "no \"OK\": the command ends";

  // The dialog still answers false, so the command has to stop before it becomes pending.
  command->StartBarDivision();
  EXPECT_FALSE(state->pending.DivideBarsPending) << "\"Anuluj\" starts nothing";
}

}  // namespace
}  // namespace tarvo::test
