/*
 * Checks quarter turns of bar systems and the shear mark on bars, using models of one to five bars
 * loaded through the shared job fixture. Some tests call the turning functions straight on the
 * tables. The others go through the command object: a pick is placed by hand, the command runs,
 * and the result is read from the tables, the screen state and the job files. A callback takes the
 * place of the rotation dialog and turns the bars itself. A space frame changes the tables and
 * leaves the bar file for later, while a plane frame writes at once.
 */
#include "vavez/geometry/bar_shear_turns.h"

#include <gtest/gtest.h>

#include <numbers>

#include "common/picture/view_math.h"
#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/tests/geometry_fixture.h"

namespace tarvo::test {
namespace {

class ShearTurns : public GeometryJob {
 protected:
  // The selection tool becomes a no-op, so the picks that pickAndRun places are what the command
  // sees. The dialog callback reads presses and withSection when it runs, not when it is made, so
  // a test may set them after loading the model.
  void loadModel(ModelKind kind, const std::vector<Vec3>& nodes, const std::vector<std::pair<int, int>>& bars,
                 const std::function<void(JobBuilder&)>& more = {}) {
    load(kind, nodes, bars, more);
    state->selectionServices.ApplySelectionTool = [] {};
    commands = std::make_unique<BarShearTurnCommands>(*state, window, ui, undo, [this](const std::vector<std::int32_t>& bars) {
      dialogBars = bars;
      for (int i = 0; i < presses; ++i) turnBarSystemsQuarter(store(), bars, withSection);
    });
  }
  // Bars are numbered from 1 and the table from 0, hence the minus one; n must be at least 1. The
  // reference goes into the editable table, so assigning through it changes the model under test.
  TBarRec& bar(std::int32_t n) { return store().editableBars()[static_cast<std::size_t>(n - 1)]; }
  Mat3 axesOf(std::int32_t b) {
    Mat3 axes;
    EXPECT_TRUE(GetBarLocalAxes(bar(b), store().NodeTable(), store().DirectionPoints(), axes));
    return axes;
  }
  // Clearing the picks afterwards keeps one run's bars out of the next. The closing check runs
  // after each command, so a change that touches one table and forgets those that go with it fails
  // here, even where the test looks at other fields.
  void pickAndRun(std::vector<std::int32_t> bars, const std::function<void()>& run) {
    state->pick.PickedItems = std::move(bars);
    run();
    state->pick.PickedItems.clear();
    ASSERT_TRUE(tablesInStep(store()));
  }

  UndoState undo;
  std::unique_ptr<BarShearTurnCommands> commands;
  std::vector<std::int32_t> dialogBars;
  int presses = 0;
  bool withSection = false;
};

TEST_F(ShearTurns, CollinearTouchingBarsShareADirectionPointAndBarsApartGetOneEach) {
  loadModel(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 0, 2}, {4, 0, 2}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}});
  for (std::int32_t b = 1; b <= 5; ++b) bar(b).axisCode = 3;
  // Bars 1 to 4 meet end to end along X, so one direction point can serve them together. The point
  // takes over from the axis code, which drops to 0.
  RotateBarSystems(store(), {1, 2, 3, 4}, -std::numbers::pi / 2);
  ASSERT_EQ(store().DirectionPoints().size(), 1u);
  for (std::int32_t b = 1; b <= 4; ++b) {
    EXPECT_EQ(bar(b).directionPoint, 1);
    EXPECT_EQ(bar(b).axisCode, 0);
  }
  // y' was +Z, z' = x' × y' = -Y; a quarter turn back gives y' = -z' = +Y.
  const Mat3 axes = axesOf(3);
  EXPECT_NEAR(axes.column(1).y, 1, 1e-9);

  // Bar 5 runs parallel to bar 1 but two units higher, so they cannot share a point. Two new
  // points join the one from the first turn: 1 + 2 = 3.
  RotateBarSystems(store(), {1, 5}, -std::numbers::pi / 2);
  EXPECT_EQ(store().DirectionPoints().size(), 3u) << "parallel bars apart get a point each";
  EXPECT_TRUE(BarsApart(store(), {1, 5}, 1));
  EXPECT_FALSE(BarsApart(store(), {1, 2}, 1));
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ShearTurns, AQuarterTurnUpStepsTheAxisCodeRoundTheBarsAxis) {
  loadModel(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 1, 1}}, {{1, 2}, {1, 3}, {1, 4}});
  // Bar 1 runs along X, bar 2 along Y and bar 3 along a diagonal. For the first two the turned
  // system still has a code, 2 to 3 and 4 to 6, so no direction point is made. Bar 3 counts the
  // turn in quarterTurns instead, where 3 + 1 wraps round to 0.
  bar(1).axisCode = 2;
  bar(2).axisCode = 4;
  bar(3).axisCode = 2;
  bar(3).quarterTurns = 3;
  RotateBarSystems(store(), {1, 2, 3}, std::numbers::pi / 2);
  EXPECT_EQ(bar(1).axisCode, 3);
  EXPECT_EQ(bar(2).axisCode, 6);
  EXPECT_EQ(bar(3).axisCode, 2) << "a bar along no axis keeps its code";
  EXPECT_EQ(bar(3).quarterTurns, 0);
  EXPECT_TRUE(store().DirectionPoints().empty());
}

TEST_F(ShearTurns, FourPressesBringTheSystemBackAndTheSectionCodeGoesRound) {
  loadModel(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}}, {{1, 2}});
  bar(1).axisCode = 3;
  bar(1).quarterTurns = 2;
  const Mat3 start = axesOf(1);
  std::vector<int> codes;
  // With the last argument false the section code moves on by one at each press, modulo 4: from 2
  // to 3, 0, 1 and 2 again. Starting at 2 makes the wrap fall inside the loop.
  for (int i = 0; i < 4; ++i) {
    turnBarSystemsQuarter(store(), {1}, false);
    codes.push_back(bar(1).quarterTurns);
  }
  EXPECT_EQ(codes, (std::vector<int>{3, 0, 1, 2}));
  EXPECT_FALSE(AxesDiffer(axesOf(1), start)) << "y' back where it was";
  EXPECT_NE(bar(1).directionPoint, 0) << "with a direction point instead of the axis code";

  turnBarSystemsQuarter(store(), {1}, true);
  EXPECT_EQ(bar(1).quarterTurns, 2) << "turned with the system, the section keeps its code";
}

TEST_F(ShearTurns, ASpaceFrameOpensTheDialogAndMarksTheGeometryForZakoncz) {
  loadModel(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}}, {{1, 2}});
  bar(1).axisCode = 3;
  state->flags.BarAxesRotationPending = true;
  commands->StartBarSystemRotation();
  EXPECT_EQ(state->pick.CurrentPrompt, "Obrót układu wsp.belki");
  EXPECT_TRUE(state->display.UkladyBelek);
  presses = 1;
  // The bytes are taken before the command and must match after it: the turned bar lives in the
  // table alone until the geometry is finished, and the GeometryChanged flag carries that pending
  // state.
  const auto bel = bytesOf("BEL");
  pickAndRun({1}, [&] { commands->RotateBarSystemsOfPicked(); });
  EXPECT_EQ(dialogBars, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(bar(1).quarterTurns, 1);
  EXPECT_TRUE(state->pending.GeometryChanged);
  EXPECT_EQ(store().header.modelChanged, 1);
  EXPECT_EQ(bytesOf("BEL"), bel) << "\"Zakończ\" writes the bars";
}

TEST_F(ShearTurns, APlaneFrameBarIsReversedWithItsHingeSectionsAndLoad) {
  loadModel(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}}, {{1, 2}}, [](JobBuilder& b) {
    varyingLineLoad(b, b.scheme("S1"), 1, b.lineLoadType("q", 0, 0, -1), 0.25f, 0.5f);
  });
  bar(1).firstEndCode = 4;
  bar(1).section = 1;
  bar(1).secondSection = 2;
  // In a plane frame the command swaps the bar's ends, so whatever belongs to an end has to change
  // sides with it: end codes 4 and 0, sections 1 and 2. The load's a and b swap too, 0.25 and 0.5
  // becoming 0.5 and 0.25, which keeps it in place because each is measured from its own end.
  pickAndRun({1}, [&] { commands->RotateBarSystemsOfPicked(); });
  EXPECT_EQ(bar(1).firstNode, 2);
  EXPECT_EQ(bar(1).secondNode, 1);
  EXPECT_EQ(bar(1).secondEndCode, 4) << "the hinge stays at node 1";
  EXPECT_EQ(bar(1).firstEndCode, 0);
  EXPECT_EQ(bar(1).section, 2);
  EXPECT_EQ(bar(1).secondSection, 1);
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lib.size(), 1u);
  EXPECT_FLOAT_EQ(lib[0].a, 0.5f) << "the load stays where it was";
  EXPECT_FLOAT_EQ(lib[0].b, 0.25f);
  const auto bel = records<TBarRec>(job(), "BEL");
  ASSERT_EQ(bel.size(), 1u);
  EXPECT_EQ(bel[0].firstNode, 2) << "written with its load";
}

TEST_F(ShearTurns, AReversalThatCannotBeWrittenIsTakenBack) {
  loadModel(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}}, {{1, 2}}, [](JobBuilder& b) {
    varyingLineLoad(b, b.scheme("S1"), 1, b.lineLoadType("q", 0, 0, -1), 0.25f, 0.5f);
  });
  const auto bars = barTableBytes();
  const auto lib = bytesOf("LIB");
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // The fault is armed after the model has been written, so it hits the reversal alone. Bars and
  // loads must go back together: a reversed load beside an unreversed bar would sit at the wrong
  // end.
  fs.failWhen(writesOf("BEL"));
  pickAndRun({1}, [&] { commands->RotateBarSystemsOfPicked(); });
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("LIB"), lib);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
}

TEST_F(ShearTurns, ShearIsMarkedOnAnyBarAndRemovedOnlyFromShearBars) {
  loadModel(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {{1, 2}, {2, 3}});
  // Starting from a cable with limit 9 puts a value in the shared field, so the zero expected
  // below shows that marking shear clears it. A plain bar would hold zero anyway.
  bar(1).makeCable(BarKind::CableLimited, 9);
  commands->StartShearPick(1);
  EXPECT_TRUE(state->flags.ShearOnPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz belki w których będzie uwzględnione ścinanie");
  pickAndRun({1}, [&] { commands->SetBarShear(true); });
  EXPECT_EQ(bar(1).kind, 1);
  EXPECT_FLOAT_EQ(bar(1).designLengthOrLimit, 0) << "the limit force would read as a design length";
  EXPECT_EQ(store().header.modelChanged, 1);
  EXPECT_TRUE(state->display.PokazBT);

  // With 0 the pick is narrowed to bars of kind 1. Bar 1 has just been marked and bar 2 is still
  // plain, which gives {1, 0}. After the removal bar 1 is no longer offered either, so the
  // pickable list has to be worked out again once the kinds change.
  commands->StartShearPick(0);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz belki w których nie będzie uwzględnione ścinanie");
  EXPECT_EQ(store().BarPickable(), (std::vector<std::uint8_t>{1, 0}));
  pickAndRun({1}, [&] { commands->SetBarShear(false); });
  EXPECT_EQ(bar(1).kind, 0);
  EXPECT_EQ(store().BarPickable()[0], 0);
}

}  // namespace
}  // namespace tarvo::test
