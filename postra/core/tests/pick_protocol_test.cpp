/*
 * Exercises the pick mode of the results picture, from the start of an action to the end of the
 * mode. Starting a pick raises the flag of a pending action, mouse gestures or the tests
 * themselves supply the pick points, ZakonczDzialania dispatches a pending action, and
 * ZakonczWyborClick closes the mode, clears most flags and saves changed wall nodes and diagram
 * sides. The tests work on one hand-made state, so loops over several cases have to reset whatever
 * the previous case left in it.
 */
#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/pick_mouse.h"
#include "postra/core/state/pick_protocol.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using enum PendingAction;

// Four calculation nodes on a row of the screen, 100 pixels apart, and
// three bars joining them; no job files.
class PickProtocol : public ::testing::Test {
 protected:
  // Node and bar numbers count from one, so bar k + 1 joins nodes k + 1 and k + 2. The screen
  // points are written by hand and have to agree with the model: bar midpoints fall at x = 150,
  // 250 and 350.
  PickProtocol() {
    state.job = JobFiles(dir.path(), "PICK");
    state.model.CalcNodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    for (int k = 0; k < 3; ++k) {
      TBarRec bar;
      bar.firstNode = k + 1;
      bar.secondNode = k + 2;
      state.model.CalcBars.push_back(bar);
    }
    state.model.NodeVisible.assign(4, 1);
    state.model.BarVisible.assign(3, 1);
    ComputeBarCentres(state.model);
    state.pickTolerance = 0.01;
    state.picture.view.NodeScreenPoints = {{100, 200}, {200, 200}, {300, 200}, {400, 200}};
    state.picture.view.BarMidPoints = {{150, 200}, {250, 200}, {350, 200}};
    state.DiagramSideFlags.assign(3, 1);
    state.JobHeader.activeBarCount = 3;
    // Two schemes keep the envelope, variant 0, meaningful; with one scheme and no added variant
    // the end of the mode would switch to variant 1.
    state.JobHeader.schemeCount = 2;
  }
  void start(PendingAction action, PickTarget target = PickTarget::Nodes) {
    startPick(state, context, action, target, "Wybierz");
  }
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  ResultsView view;
  // Built from settings, ui and view, so it has to be declared after them.
  ResultsContext context{settings, ui, view, nullptr};
};

// Pairs each row with the next one and starts the later row first, which shows that the position
// in the table decides and not the order of starting. The loop stops one short of the count so
// that row + 1 is still a valid action.
TEST_F(PickProtocol, TheHigherOfTwoPendingRowsRunsAndOnlyOne) {
  for (int row = 2; row < kPendingActionCount; ++row) {
    SCOPED_TRACE(row);
    const auto higher = static_cast<PendingAction>(row), lower = static_cast<PendingAction>(row + 1);
    // A fresh pick state drops the flags of the previous pair; a flag left over from a row higher
    // in the table could win the dispatch.
    state.pick = PickState{};
    start(lower);
    start(higher);
    state.picture.view.PickPoints.assign(2, PickPoint{});
    const DispatchOutcome out = ZakonczDzialania(state, context);
    ASSERT_TRUE(out.ran.has_value());
    EXPECT_EQ(*out.ran, higher);
    EXPECT_FALSE(out.modeEnded);
    EXPECT_TRUE(state.picture.view.PickPoints.empty());
    EXPECT_TRUE(state.later.PickActive);
    ZakonczWyborClick(state, context);
    // This switch lies outside PickState, so replacing the pick state below would not reset it for
    // the next pair.
    state.picture.zoom.ZoomWindowActive = false;
    state.pick = PickState{};
  }
}

// Although a second action is pending, the fragment does not run anything yet: the dispatcher asks
// for a menu at the cursor, and the three points must survive until the user has answered it.
TEST_F(PickProtocol, FragmentAsksKeepOrRemoveAndKeepsThePicks) {
  start(Fragment);
  start(DeflectionReadout);
  state.pick.cursor = {120, 80};
  state.picture.view.PickPoints.assign(3, PickPoint{});
  const DispatchOutcome out = ZakonczDzialania(state, context);
  EXPECT_TRUE(out.keepOrRemoveMenu);
  EXPECT_FALSE(out.ran.has_value());
  EXPECT_EQ(state.picture.view.PickPoints.size(), 3u);
  EXPECT_EQ(state.pick.MenuPoint, (ScreenPoint{120, 80}));
  EXPECT_TRUE(state.later.PickActive);
}

TEST_F(PickProtocol, FinishAfterDispatchEndsTheModeAndNoFlagOnlyEmptiesThePicks) {
  start(ReactionList);
  // Asks the dispatcher to close the mode itself after the action has run, instead of waiting for
  // ZakonczWyborClick.
  state.pick.FinishAfterDispatch = true;
  DispatchOutcome out = ZakonczDzialania(state, context);
  EXPECT_EQ(out.ran, ReactionList);
  EXPECT_TRUE(out.modeEnded);
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_FALSE(state.panel.finishShown);

  start(DeflectionArrow);
  // Leaves the mode active with nothing pending, a case in which the dispatcher discards the
  // points but reports no action and stays in the mode.
  state.pick.flag(DeflectionArrow) = false;
  state.picture.view.PickPoints.assign(2, PickPoint{});
  out = ZakonczDzialania(state, context);
  EXPECT_FALSE(out.ran.has_value());
  EXPECT_FALSE(out.modeEnded);
  EXPECT_TRUE(state.picture.view.PickPoints.empty());
  EXPECT_TRUE(state.later.PickActive);

  ZakonczWyborClick(state, context);
  state.picture.view.PickPoints.assign(2, PickPoint{});
  out = ZakonczDzialania(state, context);  // outside a pick mode nothing happens
  EXPECT_EQ(state.picture.view.PickPoints.size(), 2u);
}

TEST_F(PickProtocol, EndOfTheModeKeepsRowsTwoTwentyTwoAndTwentyFour) {
  for (int row = 1; row <= kPendingActionCount; ++row) start(static_cast<PendingAction>(row));
  state.later.CoursePickActive = true;
  state.later.ChartPickActive = true;
  // Any value other than 0 would do here, since the check below is that the end of the mode sets
  // it to 0.
  state.later.InfluenceLineMode = 7;
  ZakonczWyborClick(state, context);
  for (int row = 1; row <= kPendingActionCount; ++row) {
    SCOPED_TRACE(row);
    const auto action = static_cast<PendingAction>(row);
    const bool stays = action == ZoomWindow || action == SubgradeList || action == CoursePick;
    EXPECT_EQ(state.pick.flag(action), stays);
  }
  EXPECT_TRUE(state.later.CoursePickActive);
  EXPECT_FALSE(state.later.ChartPickActive);
  EXPECT_EQ(state.later.InfluenceLineMode, 0);
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_FALSE(state.pick.PickNodes);
}

// The envelope is variant 0. It gives way to variant 1 when schemes and added variants together
// make one: 1 + 0 switches, while 2 + 0 and 1 + 1 stay at 0. A shown variant 1 is left alone.
TEST_F(PickProtocol, AnEnvelopeOfOneVariantReturnsToVariantOne) {
  struct Case {
    std::int32_t schemes, added, shown, after;
  };
  for (const Case c : {Case{1, 0, 0, 1}, Case{2, 0, 0, 0}, Case{1, 1, 0, 0}, Case{1, 0, 1, 1}}) {
    state.JobHeader.schemeCount = c.schemes;
    state.JobHeader.addedVariantCount = c.added;
    state.variants.CurrentVariant[0] = c.shown;
    ZakonczWyborClick(state, context);
    EXPECT_EQ(state.variants.CurrentVariant[0], c.after);
  }
}

TEST_F(PickProtocol, WallNodesAndDiagramSidesReachTheirFilesOnlyWhenTheyChanged) {
  start(ReactionReadout);
  ZakonczWyborClick(state, context);
  EXPECT_FALSE(state.job.exists("SSC"));
  EXPECT_FALSE(state.job.exists("ZKB"));

  state.WallNodes = {3, 1, 4};
  start(DiagramFlip, PickTarget::Bars);
  state.later.selectionTool = static_cast<int>(SelectionTool::Window);
  // The midpoint of bar 1 at x = 150 lies exactly on the left edge and is not taken, and that of
  // bar 3 at x = 350 lies beyond the right edge at 320.
  state.picture.view.PickRect = {150, 150, 320, 250};  // the midpoint of bar 2 only
  EXPECT_EQ(ZakonczDzialania(state, context).ran, DiagramFlip);
  EXPECT_EQ(state.DiagramSideFlags, (std::vector<std::int8_t>{1, -1, 1}));
  EXPECT_FALSE(state.job.exists("ZKB"));  // only at the end of the mode
  ZakonczWyborClick(state, context);
  // One signed byte per bar, so the flipped side -1 appears as 0xFF.
  EXPECT_EQ(readBytes(state.job.path("ZKB")), (std::vector<std::uint8_t>{1, 0xFF, 1}));
  // Wall nodes are stored as four-byte integers with the low byte first: 3, 1, 4, in the order of
  // the list and not sorted.
  EXPECT_EQ(readBytes(state.job.path("SSC")),
            (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_FALSE(state.pick.flag(DiagramFlip));

  // Old read-outs skip wall entries that name no calculation node.
  ASSERT_TRUE(state.job.typed(files::kSSC).rewrite({{2}, {0}, {5}, {4}}).isOk());
  ASSERT_TRUE(readWallNodes(state));
  // The model has four calculation nodes, so 0 and 5 fall outside 1 to 4 and are dropped; the rest
  // keep their order.
  EXPECT_EQ(state.WallNodes, (std::vector<std::int32_t>{2, 4}));
}

TEST_F(PickProtocol, AFailedWriteIsShownAndTheModeStillEnds) {
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // The write depends on a rename, so failing the first one means SSC never appears under its
  // name.
  fs.failNth(FileOperation::Rename, 1);
  // Without a change to the wall nodes no write would be attempted and the injected failure would
  // never be met.
  state.WallNodes = {1};
  start(ReactionReadout);
  ZakonczWyborClick(state, context);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_FALSE(state.job.exists("SSC"));
}

// The flip leads back to exactly the sides the deleted file held. If the removal did not also
// renew what later changes are compared with, the end of the mode would see no difference and
// leave ZKB missing.
TEST_F(PickProtocol, RemovedChangesThenAFlipWriteTheSidesAgain) {
  state.DiagramSideFlags = {-1, -1, 1};
  ASSERT_TRUE(state.job.typed(files::kZKB).rewrite({{-1}, {-1}, {1}}).isOk());
  RemoveDiagramSideChanges(state, context);
  EXPECT_FALSE(state.job.exists("ZKB"));
  EXPECT_EQ(state.DiagramSideFlags, (std::vector<std::int8_t>{1, 1, 1}));
  start(DiagramFlip, PickTarget::Bars);
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  // Two node hits along the row: the segment holds nodes 1 to 3, bars 1 and 2.
  for (ScreenPoint at : {ScreenPoint{101, 201}, ScreenPoint{299, 199}}) {
    pictureMouseDown(state, context, PickButton::Left, at);
    pictureMouseUp(state, context, at);
  }
  ZakonczWyborClick(state, context);
  EXPECT_EQ(readBytes(state.job.path("ZKB")), (std::vector<std::uint8_t>{0xFF, 0xFF, 1}));
}

// One gesture: a button pressed and released at one point.
struct Gesture {
  PickButton button;
  ScreenPoint at;
};

TEST_F(PickProtocol, StoppingRulesOfTheTools) {
  constexpr ScreenPoint n1{100, 200}, n2{200, 200}, n3{300, 200}, n4{400, 200}, empty{250, 50};
  constexpr PickButton L = PickButton::Left, R = PickButton::Right;
  // One row of the table: a tool and action, the gestures made with them, and what must be true
  // once the last gesture is over.
  struct Case {
    const char* name;
    SelectionTool tool;
    PendingAction action;
    bool chart;
    std::vector<Gesture> gestures;
    int dispatches;      // dispatcher runs
    bool ended;          // the mode ended
    std::size_t points;  // pick points left at the end
  };
  // The rows differ in what completes a pick. Segment needs two hits, arc and plane three, a
  // window finishes at every release, and polyline and polygon wait for the right button, except
  // that a fragment polyline stops at its fourth point. There the four points remain because the
  // menu is still open.
  const Case cases[] = {
      {"segment: empty click adds nothing", SelectionTool::Segment, ForceReadout, false,
       {{L, empty}, {L, n1}}, 0, false, 1},
      {"segment: two hits", SelectionTool::Segment, ForceReadout, false, {{L, empty}, {L, n1}, {L, n2}}, 1, false, 0},
      {"polyline in a fragment: fourth point", SelectionTool::Polyline, Fragment, false,
       {{L, n1}, {L, n2}, {L, n3}, {L, n4}}, 1, false, 4},
      {"polyline elsewhere waits for the right button", SelectionTool::Polyline, ForceReadout, false,
       {{L, n1}, {L, n2}, {L, n3}, {L, n4}}, 0, false, 4},
      {"polyline: right button dispatches and ends", SelectionTool::Polyline, ForceReadout, false,
       {{L, n1}, {L, n2}, {R, empty}}, 1, true, 0},
      {"polyline in a chart pick: the mode continues", SelectionTool::Polyline, ChartPick, true,
       {{L, n1}, {L, n2}, {R, empty}}, 1, false, 0},
      {"arc: three points", SelectionTool::Arc, ForceReadout, false, {{L, n1}, {L, n2}, {L, n3}}, 1, false, 0},
      {"plane: three points", SelectionTool::Plane, ForceReadout, false, {{L, n1}, {L, n2}}, 0, false, 2},
      {"polygon: free points, right button", SelectionTool::Polygon, ForceReadout, false,
       {{L, empty}, {L, n1}, {L, {10, 10}}, {R, empty}}, 1, false, 0},
      {"window: each release", SelectionTool::Window, ForceReadout, false, {{L, n1}, {L, empty}}, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.pick = PickState{};
    state.picture.view.PickPoints.clear();
    state.later.ChartPickActive = c.chart;
    start(c.action);
    SetSelectionMode(state, static_cast<int>(c.tool));
    int dispatches = 0;
    bool ended = false;
    for (const Gesture& g : c.gestures) {
      MouseOutcome down = pictureMouseDown(state, context, g.button, g.at);
      dispatches += down.dispatched;
      ended = ended || down.modeEnded;
      // The right button does its work on the press, so no release is sent.
      if (g.button == PickButton::Right) continue;
      MouseOutcome up = pictureMouseUp(state, context, g.at);
      // A release that opens the keep-or-remove menu is counted in the branch below instead, so
      // that it adds one dispatch and not two.
      dispatches += up.dispatched && !up.dispatch.keepOrRemoveMenu;
      if (up.dispatch.keepOrRemoveMenu) {
        ++dispatches;
        EXPECT_EQ(up.popup, PickPopup::KeepOrRemove);
      }
    }
    EXPECT_EQ(dispatches, c.dispatches);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(ended, !state.later.PickActive);
    EXPECT_EQ(state.picture.view.PickPoints.size(), c.points);
    // Ends modes that outlived their gestures, and comes after the checks because they read the
    // points and the active flag.
    ZakonczWyborClick(state, context);
  }
}

TEST_F(PickProtocol, RightButtonOpensTheToolMenuOrTheWallMenu) {
  start(ReactionReadout);
  EXPECT_EQ(pictureMouseDown(state, context, PickButton::Right, {5, 5}).popup, PickPopup::Selection);
  state.pick.wallAverages = true;
  // Wall averages replace the tool menu, but with no wall nodes there is nothing to offer and no
  // menu opens.
  EXPECT_EQ(pictureMouseDown(state, context, PickButton::Right, {5, 5}).popup, PickPopup::None);
  state.WallNodes = {2, 3};
  EXPECT_EQ(pictureMouseDown(state, context, PickButton::Right, {5, 5}).popup, PickPopup::Walls);
  continueLastWall(state);
  // Continuing the last wall puts its final node, 3, in as the first pick point, so the next wall
  // starts where that one ended.
  ASSERT_EQ(state.picture.view.PickPoints.size(), 1u);
  EXPECT_EQ(state.picture.view.PickPoints[0].number, 3);
  EXPECT_EQ(state.picture.view.PickPoints[0].screen, (ScreenPoint{300, 200}));
}

// Dragging the view and zooming with Ctrl alone show the outline while the
// gesture lasts; its end brings the whole picture back.
TEST_F(PickProtocol, ADragAndACtrlWheelZoomShowTheOutlineUntilTheyEnd) {
  // Held by reference, so the checks below see the flags as each gesture changes them. No pick
  // mode has been started, which is why the left press begins a pan.
  const PictureModes& modes = state.drawing.modes;
  (void)pictureMouseDown(state, context, PickButton::Left, {10, 10});
  ASSERT_TRUE(state.pick.panning);
  (void)pictureMouseMove(state, context, false, {10, 10}, 800, 600);
  EXPECT_FALSE(modes.OutlineOnly);  // a click without a move
  (void)pictureMouseMove(state, context, false, {30, 15}, 800, 600);
  EXPECT_TRUE(modes.OutlineOnly);
  EXPECT_TRUE(pictureMouseUp(state, context, {30, 15}).repaint);
  EXPECT_FALSE(modes.OutlineOnly);

  wheelZoom(state, ui, {50, 50}, 120, WheelKeys::CtrlAlone);
  EXPECT_TRUE(modes.wheelZoomOutline);
  wheelZoom(state, ui, {50, 50}, 120, WheelKeys::Other);
  EXPECT_FALSE(modes.wheelZoomOutline);
  wheelZoom(state, ui, {50, 50}, -120, WheelKeys::CtrlAlone);
  endWheelZoomOutline(state);
  EXPECT_FALSE(modes.wheelZoomOutline);
}

}  // namespace
}  // namespace tarvo::test
