// Sections on their bars: the completion of an assignment with the
// direction dialog, variable sections divided, design lengths and chain
// links of jointed timber bars, turning sections, and the y′ axis set
// towards a global axis or a node.

#include "vavez/properties/section_orientation.h"

#include <gtest/gtest.h>

#include <numbers>

#include "common/picture/view_math.h"
#include "jobfiles/scheme_kind_files.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/properties/tests/section_fixture.h"

namespace tarvo::test {
namespace {

// timberKind is what makes the section timber for the commands; the area and moment are ordinary
// values.
TSectionRec timberSection() {
  TSectionRec r = typedSection("Klejone", 120, 9000);
  r.timberKind = 1;
  return r;
}

TSectionRec variableSection() {
  TSectionRec r = typedSection("Zbieżny", 30, 2000);
  r.varying = 1;
  r.slope = 5;
  return r;
}

// Does by hand what a user would do with the mouse: PickedItems is filled directly and the
// function that completes the pick is called, so no drawing or hit testing takes part.
class Orientation : public SectionTest {
 protected:
  // Bars along X `spacing` m long; section 1 on every bar, section 2 is the
  // one assigned.
  void loadWith(int bars, const TSectionRec& assigned, ModelKind kind, double spacing = 1) {
    nodes.clear();
    for (int i = 0; i <= bars; ++i) nodes.push_back({i * spacing, 0, 0});
    load(bars, {typedSection("Stały", 10, 100), assigned}, kind);
    // The services belong to the state that load() has just replaced, so they are set again after
    // each load. The selection tool has nothing to do here.
    state->selectionServices.ApplySelectionTool = [] {};
    // Dividing goes through the real command, so a variable section really adds nodes and bars to
    // the store. It shares `undo` with the orientation context.
    state->geometryServices.DivideBars = [this](bool picked) {
      SelectionWindow quiet;
      BarDivisionCommand(*state, quiet, window.pick, ui, undo).DivideBars(picked);
    };
  }
  SectionOrientationContext orientation() { return {*state, window, ui, settings, &undo}; }
  // The assignment of section 2 started from the menu, then one pick.
  void assign(std::vector<std::int32_t> bars) {
    auto c = context();
    // The menu is used only when section 2 is not current yet, so a second assign() goes on with
    // the running command as another pick would. Setting CurrentSection to 0 forces a new start.
    if (state->data.CurrentSection != 2) ChooseSectionFromMenu(c, 2);
    state->pick.PickedItems = std::move(bars);
    auto o = orientation();
    FinishSectionDirectionPick(o);
  }
  // The record in memory, open to change; filedBar() gives a copy of what BEL holds on disk. Bars
  // are numbered from 1 in both.
  TBarRec& bar(std::int32_t n) { return state->store.editableBars()[static_cast<std::size_t>(n - 1)]; }
  TBarRec filedBar(std::int32_t n) const { return records<TBarRec>(job(), "BEL").at(static_cast<std::size_t>(n - 1)); }

  UndoState undo;
};

TEST_F(Orientation, TheDirectionDialogOpensOnlyInSpaceFramesOrForVariableSections) {
  struct Case {
    const char* name;
    ModelKind kind;
    TSectionRec section;
    bool opens;
    bool variableCaption, axisShown, lengthShown;
  };
  // A space frame or a variable section is enough to open the dialog. The axis is offered in space
  // frames, the length for variable and timber sections.
  const Case cases[] = {
      {"plane frame, constant section", ModelKind::PlaneFrame, typedSection("B", 5, 50), false, false, false, false},
      {"space frame, constant section", ModelKind::SpaceFrame, typedSection("B", 5, 50), true, false, true, false},
      {"plane frame, variable section", ModelKind::PlaneFrame, variableSection(), true, true, false, true},
      {"space frame, timber section", ModelKind::SpaceFrame, timberSection(), true, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The index in the table gives the names K0 to K3, so the cases keep separate files in one
    // folder.
    jobName = std::string("K") + std::to_string(&k - cases);
    loadWith(2, k.section, k.kind);
    // The window outlives the cases, so requests of the case before would spoil the count.
    window.directionRequests.clear();
    window.directionAnswer = SectionDirectionAnswer{true, 0, 0, 1};
    assign({1});
    ASSERT_EQ(window.directionRequests.size(), k.opens ? 1u : 0u);
    EXPECT_EQ(filedBar(1).section, 2) << "assigned and written";
    EXPECT_EQ(filedBar(2).section, 1);
    if (!k.opens) continue;
    const SectionDirectionRequest& r = window.directionRequests[0];
    EXPECT_EQ(r.variableCaption, k.variableCaption);
    EXPECT_EQ(r.axisShown, k.axisShown);
    EXPECT_EQ(r.lengthShown, k.lengthShown);
  }
}

TEST_F(Orientation, NotAskingAgainHoldsForLaterPicksAndAssignments) {
  loadWith(3, typedSection("B", 5, 50), ModelKind::SpaceFrame);
  bar(1).directionPoint = 0;
  // The first value, false, asks for no further dialog; the second is the axis code that has to
  // reach bar 1 and then bar 2.
  window.directionAnswer = SectionDirectionAnswer{false, 2, 0, 1};
  assign({1});
  EXPECT_EQ(window.directionRequests.size(), 1u);
  EXPECT_EQ(filedBar(1).axisCode, 2);
  assign({2});
  EXPECT_EQ(window.directionRequests.size(), 1u) << "no second dialog";
  EXPECT_EQ(filedBar(2).axisCode, 2) << "the axis of the last answer";
  ZakonczWybor(*state, window.pick, ui);
  // Makes assign() choose the section from the menu again, so the third bar belongs to a new
  // assignment and not to a later pick of the first.
  state->data.CurrentSection = 0;
  assign({3});
  EXPECT_EQ(window.directionRequests.size(), 1u) << "nor in a later assignment";
  EXPECT_EQ(filedBar(3).section, 2);
}

TEST_F(Orientation, CancelledDirectionAssignsNothing) {
  loadWith(2, typedSection("B", 5, 50), ModelKind::SpaceFrame);
  window.directionAnswer.reset();
  assign({1});
  // The file still has section 1: the cancelled dialog comes before anything is written, and the
  // pending flag lets the user pick again.
  EXPECT_EQ(filedBar(1).section, 1);
  EXPECT_TRUE(state->flags.SectionPending) << "the command stays";
  EXPECT_FALSE(state->overlays.SectionOrientationShown);
}

TEST_F(Orientation, JointedTimberBarsGetDesignLengthsAndChainLinks) {
  // Three collinear bars of 2.5 m in a row.
  loadWith(3, timberSection(), ModelKind::SpaceFrame, 2.5);
  // The third value is the design length. The dialog offers 3 × 2.5 = 7.5 m, and the 6.5 m
  // answered must win over it.
  window.directionAnswer = SectionDirectionAnswer{true, 0, 6.5, 1};
  assign({1, 2, 3});
  ASSERT_EQ(window.directionRequests.size(), 1u);
  ASSERT_TRUE(window.directionRequests[0].timber);
  EXPECT_DOUBLE_EQ(*window.directionRequests[0].length, 7.5) << "the length of the chain";
  EXPECT_EQ(state->data.TimberDesignLength, 6.5);
  struct Links {
    int previous, next;
  };
  // Each bar names its neighbours in the chain, and 0 stands where the chain ends.
  const Links expected[] = {{0, 2}, {1, 3}, {2, 0}};
  for (std::int32_t b = 1; b <= 3; ++b) {
    SCOPED_TRACE(b);
    const TBarRec r = filedBar(b);
    EXPECT_FLOAT_EQ(r.designLengthOrLimit, 6.5f);
    // Despite their names, these two fields hold the previous and the next bar: bar 3 has 2 here,
    // not 1, the first bar of the chain.
    EXPECT_EQ(r.memberFirstBar, expected[b - 1].previous);
    EXPECT_EQ(r.memberLastBar, expected[b - 1].next);
    EXPECT_EQ(r.section, 2);
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Orientation, ATimberBarHingedAtBothEndsTakesItsOwnLength) {
  loadWith(2, timberSection(), ModelKind::SpaceFrame, 2.5);
  // Two non-zero end codes make bar 1 stand alone, so it takes its own 2.5 m instead of the 4 m
  // answered. Bar 2 has one and takes the 4 m.
  bar(1).firstEndCode = 1;
  bar(1).secondEndCode = 3;
  bar(2).firstEndCode = 1;  // one hinge: the length given
  window.directionAnswer = SectionDirectionAnswer{true, 0, 4, 1};
  assign({1, 2});
  EXPECT_FLOAT_EQ(filedBar(1).designLengthOrLimit, 2.5f);
  EXPECT_EQ(filedBar(1).memberLastBar, 0) << "a bar of its own length is no link of a chain";
  EXPECT_FLOAT_EQ(filedBar(2).designLengthOrLimit, 4.f);
  // Links are kept by each bar for itself: bar 2 still names bar 1 as its previous bar although
  // bar 1 names no next one.
  EXPECT_EQ(filedBar(2).memberFirstBar, 1);
}

TEST_F(Orientation, ATimberSectionInAPlaneFrameGetsNoDesignLength) {
  loadWith(2, timberSection(), ModelKind::PlaneFrame, 2.5);
  // No answer is prepared because no dialog may open. The section is assigned all the same, with
  // length and links left at 0.
  assign({1, 2});
  EXPECT_TRUE(window.directionRequests.empty());
  EXPECT_EQ(filedBar(1).section, 2);
  EXPECT_EQ(filedBar(1).designLengthOrLimit, 0);
  EXPECT_EQ(filedBar(2).memberFirstBar, 0);
}

TEST_F(Orientation, ChainLinksBeyondSixteenBitsAreLeftOutWithOneWarning) {
  loadWith(1, timberSection(), ModelKind::SpaceFrame, 2);
  ModelStore& store = state->store;
  // Bars along X up to number 32769.
  while (store.header.barCount < kMaxLinkedBar + 2) {
    const std::int32_t last = store.header.nodeCount;
    TNodeRec end = store.node(last);
    end.x += 2;
    const std::int32_t next = store.appendNode(end);
    TBarRec b;
    b.firstNode = last;
    b.secondNode = next;
    b.material = 1;
    b.section = 1;
    store.appendBar(b);
  }
  window.directionAnswer = SectionDirectionAnswer{true, 0, 5, 1};
  // These are bars 32766 to 32769, two on each side of the last number that a signed 16-bit link
  // can hold.
  assign({kMaxLinkedBar - 1, kMaxLinkedBar, kMaxLinkedBar + 1, kMaxLinkedBar + 2});
  const auto bel = records<TBarRec>(job(), "BEL");
  const auto filed = [&bel](std::int32_t b) { return bel.at(static_cast<std::size_t>(b - 1)); };
  // The limit concerns links alone, so the design length must reach all four bars.
  for (std::int32_t b = kMaxLinkedBar - 1; b <= kMaxLinkedBar + 2; ++b) EXPECT_FLOAT_EQ(filed(b).designLengthOrLimit, 5.f);
  EXPECT_EQ(filed(kMaxLinkedBar - 1).memberLastBar, kMaxLinkedBar);
  EXPECT_EQ(filed(kMaxLinkedBar).memberFirstBar, kMaxLinkedBar - 1);
  EXPECT_EQ(filed(kMaxLinkedBar).memberLastBar, 0) << "32768 does not fit";
  // Bar 32768 can name 32767 but not 32769, so what counts is the number being stored and not the
  // number of the bar that stores it.
  EXPECT_EQ(filed(kMaxLinkedBar + 1).memberFirstBar, kMaxLinkedBar);
  EXPECT_EQ(filed(kMaxLinkedBar + 1).memberLastBar, 0);
  EXPECT_EQ(filed(kMaxLinkedBar + 2).memberFirstBar, 0);
  ASSERT_EQ(ui.messages().size(), 1u) << "once per pick";
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Belki o numerach powyżej 32767");
  EXPECT_EQ(ui.messages()[0].secondLine, "nie zostały połączone");
}

TEST_F(Orientation, AVariableSectionDividesItsBarsAndPicksTheParts) {
  loadWith(1, variableSection(), ModelKind::PlaneFrame, 5);
  window.directionAnswer = SectionDirectionAnswer{true, 0, 2, 1};
  auto c = context();
  ChooseSectionFromMenu(c, 2);
  state->pick.PickedItems = {1};
  // The segment's nodes have to be known before the pick is completed, which is why this test does
  // not go through assign(). The first of them becomes the taper point.
  state->pickData.SegmentStartNode = 1;
  state->pickData.SegmentEndNode = 2;
  auto o = orientation();
  FinishSectionDirectionPick(o);
  EXPECT_EQ(state->data.MaxElementLength, 2);
  // 5 m with parts of about 2 m: Trunc(2.5) + 1 = 3 parts of 5/3 m.
  const auto bel = records<TBarRec>(job(), "BEL");
  ASSERT_EQ(bel.size(), 3u);
  const auto wez = records<TNodeRec>(job(), "WEZ");
  ASSERT_EQ(wez.size(), 4u);
  // New nodes follow the old ones: nodes 1 and 2 stay at 0 and 5 m, and nodes 3 and 4 lie between
  // them.
  EXPECT_NEAR(wez[2].x, 5.0 / 3, 1e-12);
  EXPECT_NEAR(wez[3].x, 10.0 / 3, 1e-12);
  for (const TBarRec& b : bel) {
    EXPECT_EQ(b.section, 2);
    EXPECT_EQ(b.taperPoint, 1) << "the one taper point";
  }
  const auto kiz = records<TDirectionPointRec>(job(), "KIZ");
  ASSERT_EQ(kiz.size(), 1u);
  EXPECT_EQ(kiz[0].x, 0) << "at the segment's first node";
  // Only bar 1 was picked; its two new parts join the pick.
  EXPECT_EQ(state->pick.PickedItems, (std::vector<std::int32_t>{1, 2, 3}));
  ZakonczWybor(*state, window.pick, ui);
  EXPECT_EQ(state->data.MaxElementLength, 0) << "\"Zakończ\" ends the limit";
}

TEST_F(Orientation, AQuarterTurnFourTimesComesBack) {
  loadWith(2, typedSection("B", 5, 50), ModelKind::SpaceFrame);
  // Starting from 1 rather than 0 makes the count pass from 3 to 0 on the way, so the wrap is
  // tested too.
  bar(1).quarterTurns = 1;
  state->data.CurrentSection = state->data.ShownSection = 1;
  // The constant is an angle in radians: -π/6 is -30°, and the dialog gets it with the sign
  // changed, 30.
  state->data.CurrentSectionRecord.furtherConstants128[2] = -std::numbers::pi / 6;
  auto o = orientation();
  StartSectionRotation(o);
  EXPECT_TRUE(state->flags.SectionRotationPending);
  EXPECT_TRUE(state->pending.GeometryChanged);
  EXPECT_EQ(state->pick.CurrentPrompt, "Obracanie przekroju");
  EXPECT_EQ(state->data.SectionBars, (std::vector<std::int32_t>{1, 2}));
  std::vector<int> codes;
  // The quarter turns are made while the dialog is open, and each code is read at once, since
  // after four turns the bar looks as it did at the start.
  window.onTurn = [&](const SectionTurnRequest& r) {
    for (int i = 0; i < 4; ++i) {
      r.turnQuarter(false);
      codes.push_back(bar(1).quarterTurns);
    }
  };
  state->pick.PickedItems = {1};
  RotatePickedSections(o);
  ASSERT_EQ(window.turnRequests.size(), 1u);
  EXPECT_EQ(window.turnRequests[0].angleDegrees, 30) << "the principal axes' angle, turned back";
  EXPECT_TRUE(window.turnRequests[0].spatial);
  EXPECT_EQ(codes, (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(Orientation, TurningWithTheSystemStepsTheAxisCode) {
  loadWith(1, typedSection("B", 5, 50), ModelKind::SpaceFrame);
  // Code 3 is +Z, so one step along the row below leads to −Y, code 5.
  bar(1).axisCode = 3;
  bar(1).quarterTurns = 2;
  // Along X: +Y → +Z → −Y → −Z.
  turnSectionsQuarter(state->store, {1}, true);
  EXPECT_EQ(bar(1).axisCode, 5);
  EXPECT_EQ(bar(1).quarterTurns, 0);
}

class Reversal : public Orientation {
 protected:
  void SetUp() override {
    // Set before loadWith() because load() calls it while the job is being built. The load needs
    // its type and scheme in the job first, and both calls return the values used here.
    customise = [](JobBuilder& b) {
      TLineLoadRec load;
      load.bar = 1;
      load.type = b.lineLoadType("q", 0, 0, -1);
      load.a = 0.2f;
      load.b = 0.6f;
      b.load(kBarLineLoadFile, b.scheme("S1"), load);
    };
    loadWith(2, typedSection("B", 5, 50), ModelKind::PlaneFrame, 4);
    // The end code is set in memory after loading, so finding it in BEL later also shows that the
    // reversal wrote the bar.
    bar(1).firstEndCode = 2;
    state->data.ShownSection = 1;
  }
  void reverse(int times, bool aboutZ) {
    // The arguments are captured by value; the function is kept in the window and runs later,
    // inside RotatePickedSections.
    window.onTurn = [times, aboutZ](const SectionTurnRequest& r) {
      for (int i = 0; i < times; ++i) (aboutZ ? r.reverseAboutZ : r.reverseAboutY)();
    };
    auto o = orientation();
    StartSectionRotation(o);
    state->pick.PickedItems = {1};
    RotatePickedSections(o);
  }
};

TEST_F(Reversal, AboutYKeepsTheHingeAndTheLoadWhereTheyWere) {
  reverse(1, false);
  const TBarRec b = filedBar(1);
  EXPECT_EQ(b.firstNode, 2);
  EXPECT_EQ(b.secondNode, 1);
  EXPECT_EQ(b.secondEndCode, 2) << "the hinge stays at node 1";
  EXPECT_EQ(b.firstEndCode, 0);
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lib.size(), 1u);
  // The two values trade places along with the nodes: 0.2 belonged to the end at node 1 and still
  // does, now as b.
  EXPECT_FLOAT_EQ(lib[0].a, 0.6f);
  EXPECT_FLOAT_EQ(lib[0].b, 0.2f);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Reversal, AboutYTwiceRestoresTheBar) {
  // Both reversals happen within one dialog, so the second has to work on what the first left, in
  // the bar as well as in its load.
  reverse(2, false);
  EXPECT_EQ(bar(1).firstNode, 1);
  EXPECT_EQ(bar(1).secondNode, 2);
  EXPECT_EQ(bar(1).firstEndCode, 2);
  const auto lib = records<TLineLoadRec>(job(), "LIB");
  EXPECT_FLOAT_EQ(lib.at(0).a, 0.2f);
}

TEST_F(Reversal, AboutZAlsoTurnsTheSystemHalfRound) {
  bar(1).axisCode = 3;
  reverse(1, true);
  EXPECT_EQ(bar(1).firstNode, 2);
  // The resulting axis is checked, not the codes, because axis code, quarter turns and bar
  // direction together decide it. Column 1, counted from 0, is y′.
  Mat3 axes;
  ASSERT_TRUE(GetBarLocalAxes(bar(1), state->store.NodeTable(), state->store.DirectionPoints(), axes));
  // Reversed, y′ stays +Z; half a turn about x′ = −X makes it −Z.
  EXPECT_NEAR(axes.column(1).z, -1, 1e-9);
}

class AxisDirection : public Orientation {
 protected:
  void SetUp() override {
    // A column, a beam on it and a bar along Y.
    nodes = {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 5, 3}};
    // load() is called directly because loadWith() would replace these nodes with a straight row.
    // The service it would have set is therefore set below.
    load(3, {typedSection("B", 5, 50)}, ModelKind::SpaceFrame);
    for (std::int32_t b : {1, 2, 3}) {
      // The starting values differ from those the tests expect after a change, so a skipped bar
      // can be told from a changed one.
      bar(b).axisCode = 2;
      bar(b).quarterTurns = 1;
    }
    state->selectionServices.ApplySelectionTool = [] {};
    state->data.SectionBars = {1, 2, 3};
  }
};

TEST_F(AxisDirection, TowardsPlusZEveryBarButTheVerticalOne) {
  const auto bel = records<TBarRec>(job(), "BEL");
  window.axisAnswer = 3;
  auto o = orientation();
  SetSectionAxisDirection(o);
  EXPECT_EQ(state->data.SectionAxisChoice, 3);
  EXPECT_TRUE(state->flags.SectionAxisPending);
  EXPECT_FALSE(state->flags.SectionAxisNodePending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz elementy");
  EXPECT_EQ(window.undoItem, "Skala i kierunek");
  state->pick.PickedItems = {1, 2, 3};
  ApplySectionAxisToPicked(o);
  // y′ is perpendicular to its bar, so a vertical bar cannot turn it towards +Z and keeps both of
  // its values.
  EXPECT_EQ(bar(1).axisCode, 2) << "the column runs along Z";
  EXPECT_EQ(bar(1).quarterTurns, 1);
  for (std::int32_t b : {2, 3}) {
    EXPECT_EQ(bar(b).axisCode, 3);
    EXPECT_EQ(bar(b).quarterTurns, 0);
  }
  EXPECT_EQ(records<TBarRec>(job(), "BEL").size(), bel.size());
  EXPECT_EQ(records<TBarRec>(job(), "BEL")[1].axisCode, bel[1].axisCode) << "left to the save of the model";
  EXPECT_EQ(state->store.header.modelChanged, 1);
}

TEST_F(AxisDirection, ADirectionNodeGivesOnePointSharedByThePickedBars) {
  // 0 asks for a node instead of an axis, which makes two picks: first the node, then the bars.
  window.axisAnswer = 0;
  auto o = orientation();
  SetSectionAxisDirection(o);
  EXPECT_TRUE(state->flags.SectionAxisNodePending);
  EXPECT_TRUE(state->pick.PickNodes);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzeł kierunkowy");
  state->view.PickPoints = {{4, {}, {}}};
  StartSectionAxisPick(o);
  EXPECT_EQ(state->data.SectionAxisNode, 4);
  EXPECT_TRUE(state->flags.SectionAxisPending);
  EXPECT_TRUE(state->pick.PickElements);
  const std::size_t before = state->store.DirectionPoints().size();
  state->pick.PickedItems = {1, 2};
  ApplySectionAxisToPicked(o);
  // Two bars are picked but a single point is added. It takes the coordinates of node 4, and both
  // bars refer to it by its number, counted from 1.
  ASSERT_EQ(state->store.DirectionPoints().size(), before + 1);
  const TDirectionPointRec& p = state->store.DirectionPoints().back();
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(p.z, 3);
  for (std::int32_t b : {1, 2}) {
    EXPECT_EQ(bar(b).directionPoint, static_cast<std::int32_t>(before + 1));
    // The code drops from 2 to 0, leaving the direction to the point.
    EXPECT_EQ(bar(b).axisCode, 0);
  }
  ZakonczWybor(*state, window.pick, ui);
  EXPECT_EQ(state->data.SectionAxisNode, 0);
}

TEST_F(AxisDirection, CancelLeavesEverything) {
  // An empty answer is a cancelled dialog: neither of the two picks may start, and the main
  // buttons stay on.
  window.axisAnswer.reset();
  auto o = orientation();
  SetSectionAxisDirection(o);
  EXPECT_FALSE(state->flags.SectionAxisNodePending);
  EXPECT_FALSE(state->flags.SectionAxisPending);
  EXPECT_TRUE(window.mainButtons);
}

}  // namespace
}  // namespace tarvo::test
