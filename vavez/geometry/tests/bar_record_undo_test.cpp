// Undo and redo over the bar commands that change the per-bar record files
// on the way: the files must follow the tables, or after "Cofnij o krok" they
// hold records of parts that are gone, or a load mirrored on a bar that runs
// the old way again.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "jobfiles/scheme_kind_files.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/bar_crossing_extension.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/bar_record_copies.h"
#include "vavez/geometry/bar_shear_turns.h"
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadFrame();
    if (HasFatalFailure()) return;
    const RecordBytes before = records();
    const auto barsBefore = barTableBytes();
    c.run();
    ASSERT_EQ(undo.undoStep, 2) << "the command wrote its own step";
    const RecordBytes after = records();
    const auto barsAfter = barTableBytes();
    EXPECT_NE(barsAfter, barsBefore);
    EXPECT_EQ(after != before, c.changesRecords);

    ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
    EXPECT_EQ(barTableBytes(), barsBefore);
    EXPECT_EQ(records(), before);
    ASSERT_TRUE(StepUndo(undo, store(), +1).isOk());
    EXPECT_EQ(barTableBytes(), barsAfter);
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
