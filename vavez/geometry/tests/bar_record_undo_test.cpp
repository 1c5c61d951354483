// Undo and redo over the bar commands that change the per-bar record files
// on the way: the files must follow the tables, or after "Cofnij o krok" they
// hold records of parts that are gone, or a load mirrored on a bar that runs
// the old way again.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "jobfiles/scheme_kind_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/bar_crossing_extension.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/bar_record_copies.h"
#include "vavez/geometry/bar_shear_turns.h"
#include "vavez/geometry/new_bars.h"
#include "vavez/state/pick_dispatcher.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

using RecordBytes = std::map<std::string, std::vector<std::uint8_t>>;

class BarRecordUndo : public GeometryJob {
 protected:
  // A plane frame of two crossing bars, 4 m and 2 m, with a varying and a
  // constant line load, a temperature increment, shrinkage and subsoil.
  void loadFrame() {
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}}, {{1, 2}, {3, 4}}, [](JobBuilder& b) {
      const int s1 = b.scheme("S1"), s2 = b.scheme("S2");
      const int type = b.lineLoadType("q", 0, 0, -1);
      varyingLineLoad(b, s1, 1, type, 0.2f, 0.6f);
      b.barLineLoad(s2, 2, type);
      b.load(kBarTemperatureFile, s1, TTemperatureIncrementRec{1, 0, 10, 20});
      b.load(kBarShrinkageFile, s2, TShrinkageRec{2, 0, 0.03f});
      TSubsoilElementRec on;
      on.bar = 1;
      on.subsoilType = 2;
      b.append("EGR", on);
    });
    state->selectionServices.ApplySelectionTool = [] {};
    undo = {};
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    state->generalServices.SaveUndoStepKeepingFiles = [this](const std::vector<KeptJobFile>& before) {
      return saveStepKeepingFiles(job(), undo, [this] { return SaveUndoStep(undo, store(), ui); }, before);
    };
    ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  }
  RecordBytes records() {
    RecordBytes out;
    for (const std::string& e : perBarRecordExtensions()) out[e] = bytesOf(e);
    return out;
  }
  void pick(std::vector<std::int32_t> bars) { state->pick.PickedItems = std::move(bars); }
  void divideFirstBar() {
    state->data.NewBarDivisions = 2;
    state->data.divisionSettings.EqualParts = true;
    pick({1});
    BarDivisionCommand(*state, window, pickWindow, ui, undo).DivideBars(true);
  }
  void reverseFirstBar() {
    pick({1});
    BarShearTurnCommands(*state, window, ui, undo).RotateBarSystemsOfPicked();
  }
  // "Dodaj pręty..": a bar from node 3 to a new node at x = 1 on bar 1,
  // which splits bar 1 on the way, then "Zakończ".
  void drawBarSplittingTheFirst() {
    NewBarsCommand bars(*state, window, ui);
    state->geometryServices.EditNewBarProperties = [] { return true; };
    bars.StartNewBars();
    state->data.NewNodePoint.point = {1, 0, 0};
    const std::int32_t made = bars.EditNodeOnMouseUp();
    state->view.PickPoints.clear();
    for (std::int32_t n : {3, made}) state->view.PickPoints.push_back({n, {}, at(n)});
    bars.AddBarsBetweenPickedNodes();
    ZakonczWybor(*state, pickWindow, ui);
  }
  // A nodal force 1 m from node 1 along bar 1: the split the force pick
  // asks for, twice in one run (the second at 3 m, on the part left), then
  // "Zakończ".
  void placeForcesAtDistance() {
    state->flags.NodalForcesPending = true;
    state->geometryServices.DivideBars = [this](bool picked) {
      BarDivisionCommand(*state, window, pickWindow, ui, undo).DivideBars(picked);
    };
    DivisionSettings& d = state->data.divisionSettings;
    d.NodeAtDistance = true;
    for (std::int32_t bar : {1, 3}) {
      d.NodeDistance = bar == 1 ? 1 : 3;
      state->pickData.SegmentStartNode = 1;
      pick({bar});
      NewBarsCommand(*state, window, ui).SplitBarAtDistance();
    }
    ASSERT_EQ(store().header.barCount, 4);
    ZakonczWybor(*state, pickWindow, ui);
  }
  std::vector<std::uint8_t> nodeTableBytes() { return encodeRecords(store().NodeTable()); }

  UndoState undo;
  QuietPickWindow pickWindow;
};

TEST_F(BarRecordUndo, UndoAndRedoPutTheRecordFilesBackWithTheTables) {
  struct Case {
    const char* name;
    std::function<void()> run;
    bool changesRecords;
  };
  const std::vector<Case> cases{
      {"division", [this] { divideFirstBar(); }, true},
      {"crossing join",
       [this] {
         pick({1, 2});
         BarCrossingExtensionCommands(*state, window, pickWindow, ui, undo).JoinCrossingBars();
       },
       true},
      {"extension",
       [this] {
         state->data.ExtensionLength = 1;
         state->pickData.SegmentStartNode = 1;
         pick({1});
         BarCrossingExtensionCommands(*state, window, pickWindow, ui, undo).ExtendBar();
       },
       false},
      {"reversal", [this] { reverseFirstBar(); }, true},
      {"new bars splitting a bar", [this] { drawBarSplittingTheFirst(); }, true},
      {"forces at a distance", [this] { placeForcesAtDistance(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadFrame();
    if (HasFatalFailure()) return;
    const RecordBytes before = records();
    const auto barsBefore = barTableBytes();
    const auto nodesBefore = nodeTableBytes();
    c.run();
    if (HasFatalFailure()) return;
    ASSERT_EQ(undo.undoStep, 2) << "the command wrote its own step";
    const RecordBytes after = records();
    const auto barsAfter = barTableBytes();
    const auto nodesAfter = nodeTableBytes();
    EXPECT_NE(barsAfter, barsBefore);
    EXPECT_EQ(after != before, c.changesRecords);

    ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
    EXPECT_EQ(barTableBytes(), barsBefore);
    EXPECT_EQ(nodeTableBytes(), nodesBefore);
    EXPECT_EQ(records(), before);
    ASSERT_TRUE(StepUndo(undo, store(), +1).isOk());
    EXPECT_EQ(barTableBytes(), barsAfter);
    EXPECT_EQ(nodeTableBytes(), nodesAfter);
    EXPECT_EQ(records(), after);
    ASSERT_TRUE(DeleteUndoFiles(undo, job()));
  }
}

TEST_F(BarRecordUndo, TwoCommandsInARowAreUndoneAndRedoneOneByOne) {
  loadFrame();
  const RecordBytes start = records();
  divideFirstBar();
  const RecordBytes divided = records();
  reverseFirstBar();
  const RecordBytes reversed = records();
  ASSERT_EQ(undo.undoStep, 3);
  ASSERT_NE(divided, start);
  ASSERT_NE(reversed, divided);

  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(records(), divided);
  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(records(), start);
  ASSERT_TRUE(StepUndo(undo, store(), +1).isOk());
  EXPECT_EQ(records(), divided);
  ASSERT_TRUE(StepUndo(undo, store(), +1).isOk());
  EXPECT_EQ(records(), reversed);
}

}  // namespace
}  // namespace tarvo::test
