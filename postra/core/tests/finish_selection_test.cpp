// The end of a read-out's pick and the show menu's simple read-outs on small
// hand-made frames: the places kept, their stacking, the coordinate
// read-outs, the dimensions and the settings the menu edits.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/pick_mouse.h"
#include "postra/core/state/pick_protocol.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using Items = std::vector<std::int32_t>;
using enum PendingAction;

// A T of three bars meeting at node 2 (1.5 m long each), on an XY screen
// of 100 pixels per metre with the origin at (100, 400).
class FinishReadouts : public ::testing::Test {
 protected:
  // Builds the state by hand, with no solver run and no results file, so the pixels and metres the
  // tests compare follow directly from the numbers below.
  FinishReadouts() {
    state.job = JobFiles(dir.path(), "MALA");
    ResultsModel& m = state.model;
    // Node numbers count from 1, so node 2, where the bars meet, is CalcNodes[1]. Its pixel is
    // (100 + 150, 400 - 0) = (250, 400), the point most tests click.
    m.CalcNodes = {{0, 0, 0}, {1.5, 0, 0}, {3, 0, 0}, {1.5, 1.5, 0}};
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {2, 4}}) {
      TBarRec r;
      r.firstNode = a;
      r.secondNode = b;
      m.CalcBars.push_back(r);
    }
    // One entry per node and one per bar; a test that adds nodes must lengthen the node list too.
    m.NodeVisible.assign(4, 1);
    m.BarVisible.assign(3, 1);
    // Comes after the loop above because it works from the finished nodes and bars.
    ComputeBarCentres(m);
    // Screen y grows downwards, hence the minus: node 4 at y = 1.5 m lands at 400 - 150 = 250,
    // above node 2.
    for (const Vec3& p : m.CalcNodes)
      state.picture.view.NodeScreenPoints.push_back(
          {static_cast<int>(std::lround(100 + 100 * p.x)), static_cast<int>(std::lround(400 - 100 * p.y))});
    // Halfway between the end pixels of each bar: bar 3 runs from (250, 400) to (250, 250), so its
    // midpoint is (250, 325). Bar picks by rectangle aim at these points.
    state.picture.view.BarMidPoints = {{175, 400}, {325, 400}, {250, 325}};
    state.picture.view.FitScale = 100;
    state.settings.ClickTolerance = 3;
    state.pickTolerance = 0.01;
    state.JobHeader.setKind(ModelKind::PlaneFrame);
    state.JobHeader.nodeCount = 4;
    state.JobHeader.schemeCount = 1;
    // A single variant is current; the follow-up test below puts 0 here to stand for the envelope.
    state.variants.CurrentVariant[0] = 1;
  }
  // Starts a pick directly with a fixed prompt, without the menu commands. Tests that check a
  // prompt call the command itself instead.
  void start(PendingAction action, PickTarget target = PickTarget::Nodes) {
    startPick(state, context, action, target, "Wybierz");
  }
  // A click of the window tool at a pixel, dispatched.
  void click(ScreenPoint at) {
    // A rectangle of no width or height stands for the click. The dispatch is called directly, so
    // no mouse handler runs; tests of the two-point tools send real mouse events instead.
    state.picture.view.PickRect = {at.x, at.y, at.x, at.y};
    (void)ZakonczDzialania(state, context);
  }
  // Gives the stacking indices in the order the places were added, so a test can compare the whole
  // sequence at once.
  std::vector<std::uint8_t> stacking() const {
    std::vector<std::uint8_t> s;
    for (const TReadoutPlaceRec& p : state.later.ReadoutPlaces) s.push_back(p.stackingIndex);
    return s;
  }

  // Members are built in the order declared: the settings file needs the folder's path, and the
  // context needs the settings, the interface and the view. Moving one above what it uses would
  // hand over an object not yet constructed. Destruction runs backwards, so the folder goes last.
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  ResultsView view;
  ResultsContext context{settings, ui, view, nullptr};
};

// Follows one kind of read-out through two picks. The places outlive the pick that made them,
// while the finish count starts again, and that count decides whether an empty finish clears the
// old places.
TEST_F(FinishReadouts, ThreeReadoutsAtOneNodeStackAndSurviveTheEndOfThePick) {
  start(DeflectionReadout);
  for (int k = 0; k < 3; ++k) click({250, 400});
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 3u);
  // The index tells apart read-outs that share a place: the first gets 0 and each repeat the next
  // number.
  EXPECT_EQ(stacking(), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_TRUE(state.resultMenus.item(ResultMenu::Deflections, ModeItem::StareOdczyty).checked);
  // The picked items are used up by each dispatch, so the next click starts from an empty pick.
  EXPECT_TRUE(state.pick.PickedItems.empty());
  EXPECT_EQ(state.later.ReadoutFinishCount, 3);
  ZakonczWyborClick(state, context);
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 3u);
  // Ending the pick resets the count but keeps the three places. The zero is what lets the next
  // empty finish discard them.
  EXPECT_EQ(state.later.ReadoutFinishCount, 0);
  // The first finish after "Zakończ" that picks nothing discards them; a
  // later empty one would not.
  start(DeflectionReadout);
  // Far from the T, whose leftmost node is at (100, 400), so nothing is picked.
  click({10, 10});
  EXPECT_TRUE(state.later.ReadoutPlaces.empty());
  click({250, 400});
  // Empty again, but no longer the first finish of this pick, so the place just made at node 2
  // stays.
  click({10, 10});
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 1u);
}

// A node pick is expanded by the kind of job: a frame gets a place for each bar meeting at the
// node, a truss a single place that names no bar.
TEST_F(FinishReadouts, AForceReadoutOfANodeGivesAPlacePerBarOfAFrameAndOneOfATruss) {
  start(ForceReadout);
  click({250, 400});
  // The fields are node, bar, position and stacking index. The position stays 0 even for bar 1,
  // which has node 2 as its second end; here the node tells which end is meant. The three places
  // share node 2, so they stack 0, 1, 2.
  const std::vector<TReadoutPlaceRec> frame = {{2, 1, 0, 0}, {2, 2, 0, 1}, {2, 3, 0, 2}};
  EXPECT_EQ(state.later.ReadoutPlaces, frame);
  ZakonczWyborClick(state, context);
  // Ending a pick leaves its places, so they are removed by hand before the next kind of job is
  // tried.
  state.later.ReadoutPlaces.clear();
  state.JobHeader.setKind(ModelKind::PlaneTruss);
  start(ForceReadout);
  click({250, 400});
  EXPECT_EQ(state.later.ReadoutPlaces, (std::vector<TReadoutPlaceRec>{{2, 0, 0, 0}}));
  // Zero points of a bar read out the bars picked.
  ZakonczWyborClick(state, context);
  state.later.ReadoutPlaces.clear();
  state.later.readoutOptions.forces.mode = kZeroPointMode;
  start(ForceReadout, PickTarget::Bars);
  // Node 2 at (250, 400) also lies inside, but the pick is for bars and does not take it. Bar 3
  // stays out, its midpoint being at y = 325, above the top edge at 390.
  state.picture.view.PickRect = {150, 390, 340, 410};  // the midpoints of bars 1 and 2
  (void)ZakonczDzialania(state, context);
  // Node 0 means that the place belongs to the bar and not to one of its ends. The two bars are
  // different places, so both stack at 0.
  EXPECT_EQ(state.later.ReadoutPlaces, (std::vector<TReadoutPlaceRec>{{0, 1, 0, 0}, {0, 2, 0, 0}}));
}

TEST_F(FinishReadouts, AClickOnABarWithTheValueAtANodeMakesAPlaceAtItsEnd) {
  struct Case {
    const char* name;
    double s;
    ScreenPoint click;
    TReadoutPlaceRec place;
  };
  // The click chooses the end to measure from, and s is the distance from that end, held to the
  // bar's length. On the 1.5 m bar, s = 0.75 gives the fraction 0.75 / 1.5 = 0.5, while s = 2
  // stops at fraction 1, which is node 2. A place that falls on an end carries that node's number,
  // others carry 0.
  const Case cases[] = {
      {"s = 0 near the first end", 0, {110, 400}, {1, 1, 0, 0}},
      {"s = 0 near the second end", 0, {240, 400}, {2, 1, 1, 0}},
      {"s = 2 m on the 1.5 m bar: its end, not beyond", 2, {110, 400}, {2, 1, 1, 0}},
      {"s = 0.75 m: the middle, no node", 0.75, {110, 400}, {0, 1, 0.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Places of the previous case would otherwise remain, since the end of a pick does not remove
    // them.
    state.later.ReadoutPlaces.clear();
    state.later.readoutOptions.deflections.valueAtNode = true;
    state.later.readoutOptions.deflections.distanceFromNode = c.s;
    start(DeflectionReadout);
    click(c.click);
    EXPECT_EQ(state.later.ReadoutPlaces, (std::vector<TReadoutPlaceRec>{c.place}));
    ZakonczWyborClick(state, context);
  }
  // Without the option the place is the clicked fraction.
  state.later.ReadoutPlaces.clear();
  state.later.readoutOptions.deflections.valueAtNode = false;
  start(DeflectionReadout);
  click({130, 400});
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  // The click is 30 pixels along a bar 150 pixels long: 30 / 150 = 0.2.
  EXPECT_NEAR(state.later.ReadoutPlaces[0].position, 0.2, 1e-12);
}

// Asks for the follow-up directly, without a pick or a window, so each row depends only on the
// flag, the options, the variant and the number picked.
TEST_F(FinishReadouts, TheFullRangeOpensTheListTheReadoutAsksFor) {
  using F = ReadoutFollowUp;
  struct Case {
    const char* name;
    PendingAction action;
    TReadoutOptionsRec options;
    bool full, envelope, varZmienne;
    std::size_t picked;
    F expected;
  };
  TReadoutOptionsRec fullList;
  fullList.fullList = true;
  TReadoutOptionsRec fullReadout;
  fullReadout.mode = kFullReadoutMode;
  TReadoutOptionsRec variable;
  variable.variableVariants = true;
  const Case cases[] = {
      {"short range: nothing", DeflectionReadout, fullList, false, false, false, 1, F::None},
      {"deflections, full list", DeflectionReadout, fullList, true, false, false, 1, F::AllVariantDeflections},
      {"forces in mode 3", ForceReadout, fullReadout, true, false, false, 1, F::FullForceReadout},
      {"forces, full list", ForceReadout, fullList, true, false, false, 1, F::FullForceList},
      {"stresses, full list", StressReadout, fullList, true, false, false, 1, F::FullStressList},
      {"reactions in mode 3", ReactionReadout, fullReadout, true, false, false, 1, F::FullReactionReadout},
      {"reactions, full list", ReactionReadout, fullList, true, false, false, 1, F::ReactionValues},
      {"subgrade, full list", SubgradeReadout, fullList, true, false, false, 1, F::SubgradeValues},
      {"one place of the envelope", DeflectionReadout, variable, true, true, false, 1, F::GoverningVariants},
      {"two places of the envelope", DeflectionReadout, variable, true, true, false, 2, F::None},
      {"one place of a variant", DeflectionReadout, variable, true, false, false, 1, F::None},
      {"forces follow War.zmienne", ForceReadout, variable, true, true, true, 1, F::GoverningVariants},
      {"forces without War.zmienne", ForceReadout, variable, true, true, false, 1, F::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh pick state drops the flag of the previous row, leaving a single action pending.
    state.pick = PickState{};
    state.pick.flag(c.action) = true;
    state.options.fullMenu = c.full;
    state.variants.CurrentVariant[0] = c.envelope ? 0 : 1;
    state.later.readoutOptions = ReadoutOptionsSet{};
    // The same options go to all five kinds of read-out, so that the pending action alone decides
    // which list is expected.
    state.later.readoutOptions.deflections = state.later.readoutOptions.forces = c.options;
    state.later.readoutOptions.stresses = state.later.readoutOptions.reactions = c.options;
    state.later.readoutOptions.subgrade = c.options;
    state.later.ReadoutPlaces = {{1, 0, 0, 0}};
    // This tick matters to the force rows: they expect the governing variants only with it on,
    // whereas the deflection row with one place expects them with it off.
    state.resultMenus.item(ResultMenu::Forces, ModeItem::WarZmienne) = {true, c.varZmienne};
    EXPECT_EQ(readoutFollowUp(state, c.picked), c.expected);
  }
}

// Coordinate read-outs have a list of their own, holding node numbers in the order clicked, apart
// from the places the other read-outs use.
TEST_F(FinishReadouts, CoordinateReadoutsGatherAndARemovalTakesEveryRepeat) {
  StartCoordinateReadout(state, context);
  EXPECT_EQ(state.pick.CurrentPrompt, "Odczyt współrzędnych - wybierz węzły");
  click({250, 400});
  click({100, 400});
  click({250, 400});
  // The repeat of node 2 is kept and not merged, which gives the removal below two entries to take
  // at once.
  EXPECT_EQ(state.later.CoordinateReadouts, (Items{2, 1, 2}));
  EXPECT_TRUE(state.drawing.checks.coordinates);
  EXPECT_TRUE(state.later.ReadoutPlaces.empty());
  ZakonczWyborClick(state, context);
  StartRemoveCoordinateReadouts(state, context);
  // Only nodes that have a read-out can be picked for removal, here nodes 1 and 2.
  EXPECT_EQ(state.model.NodePickable, (std::vector<std::uint8_t>{1, 1, 0, 0}));
  click({250, 400});
  EXPECT_EQ(state.later.CoordinateReadouts, (Items{1}));
  click({400, 400});  // node 3 has no read-out: nothing to pick
  EXPECT_EQ(state.later.CoordinateReadouts, (Items{1}));
}

TEST_F(FinishReadouts, ADistanceReadoutKeepsItsTwoNodes) {
  // A leftover place of another read-out; starting the distance read-out must drop it.
  state.later.ReadoutPlaces = {{3, 0, 0, 0}};
  StartDistanceReadout(state, context);
  EXPECT_TRUE(state.later.ReadoutPlaces.empty());
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  EXPECT_EQ(state.model.NodePickable, (std::vector<std::uint8_t>{1, 1, 1, 1}));
  // The segment tool collects two separate points, so the clicks go through the mouse handlers and
  // not through the fixture's click().
  for (ScreenPoint at : {ScreenPoint{100, 400}, ScreenPoint{250, 250}}) {
    pictureMouseDown(state, context, PickButton::Left, at);
    pictureMouseUp(state, context, at);
  }
  // The place record is reused here: the second field holds the other node, 4, and not a bar.
  EXPECT_EQ(state.later.ReadoutPlaces, (std::vector<TReadoutPlaceRec>{{1, 4, 0, 0}}));
}

// A dimension of the nodes at the two screen points, placed at `place`.
void dimension(ResultsState& state, ResultsContext& context, ScreenPoint a, ScreenPoint b, ScreenPoint place) {
  // The two nodes come first, and only then does the pick wait for the place of the line; the
  // third click is read as that place.
  for (ScreenPoint at : {a, b}) {
    pictureMouseDown(state, context, PickButton::Left, at);
    pictureMouseUp(state, context, at);
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller would
  // carry on with its own checks.
  ASSERT_TRUE(state.pick.dimensionPlacing);
  EXPECT_EQ(state.pick.CurrentPrompt, "Ustal miejsce wymiaru");
  pictureMouseDown(state, context, PickButton::Left, place);
  pictureMouseUp(state, context, place);
}

TEST_F(FinishReadouts, DimensionsMeasureAlongTheirLineAndGoWhenTheirMiddleIsPicked) {
  // A YZ view: screen x is Y, screen up is Z; nodes 5 and 6 one above the
  // other, node 7 beside node 5.
  state.model.CalcNodes.insert(state.model.CalcNodes.end(), {{2, 1, 0.5}, {7, 1, 2.25}, {2, 3, 0.5}});
  // The visibility list, the node count and the screen points must grow together with the nodes,
  // as they are matched by index.
  state.model.NodeVisible.assign(7, 1);
  state.JobHeader.nodeCount = 7;
  // Same scale and origin as before, with Y across: node 6 at Y = 1, Z = 2.25 gives (100 + 100,
  // 400 - 225) = (200, 175).
  state.picture.view.NodeScreenPoints.insert(state.picture.view.NodeScreenPoints.end(),
                                             {{200, 350}, {200, 175}, {400, 350}});
  state.JobHeader.viewProjection = 1;
  StartDimension(state, context);
  EXPECT_EQ(state.pick.CurrentPrompt, "Wymiary - wybierz węzły");
  dimension(state, context, {200, 350}, {200, 175}, {250, 300});
  ASSERT_EQ(state.later.DimensionList.size(), 1u);
  // A copy, because the list grows before this record is used again and a reference into it might
  // no longer hold.
  const DimensionRec vertical = state.later.DimensionList[0];
  EXPECT_EQ(vertical.vertical, 1);
  EXPECT_EQ(vertical.projection, 1);
  EXPECT_DOUBLE_EQ(vertical.value, 1.75);   // |2.25 - 0.5| along Z
  EXPECT_DOUBLE_EQ(vertical.offset, 0.5);   // 50 pixels at 100 per metre
  EXPECT_TRUE(state.drawing.checks.userDimensions);
  // Nodes on one screen row give a horizontal line along Y.
  dimension(state, context, {200, 350}, {400, 350}, {300, 330});
  EXPECT_EQ(state.later.DimensionList[1].horizontal, 1);
  // Nodes 5 and 7 stand at Y = 1 and Y = 3, so the length along the line is |3 - 1| = 2.
  EXPECT_DOUBLE_EQ(state.later.DimensionList[1].value, 2.0);
  // Any other pair asks for the direction first.
  for (ScreenPoint at : {ScreenPoint{100, 400}, ScreenPoint{200, 175}}) {
    pictureMouseDown(state, context, PickButton::Left, at);
    pictureMouseUp(state, context, at);
  }
  // Nodes 1 and 6 share neither a screen column nor a row, so the direction cannot be told from
  // the points, and the place is not asked for until it is chosen.
  EXPECT_TRUE(dimensionDirectionOpen(state));
  chooseDimensionDirection(state, context, DimensionDirection::Horizontal);
  EXPECT_FALSE(dimensionDirectionOpen(state));
  // Placed in a view without projection, it measures nothing.
  state.JobHeader.viewProjection = 0;
  pictureMouseDown(state, context, PickButton::Left, {150, 100});
  pictureMouseUp(state, context, {150, 100});
  EXPECT_EQ(state.later.DimensionList[2].value, 0);
  ZakonczWyborClick(state, context);

  // The vertical line's middle stands at (250, 262); a rectangle round it
  // takes it, and the one of value 0 goes with it.
  EXPECT_EQ(dimensionMiddle(state, vertical), (ScreenPoint{250, 262}));
  StartRemoveDimension(state, context);
  EXPECT_EQ(state.pick.CurrentPrompt, "Usuwanie wymiarów - wybierz wielkość wymiaru");
  // The middle lies exactly on a corner of this rectangle and still counts as picked.
  state.picture.view.PickRect = {250, 262, 260, 270};
  (void)ZakonczDzialania(state, context);
  ASSERT_EQ(state.later.DimensionList.size(), 1u);
  EXPECT_EQ(state.later.DimensionList[0].horizontal, 1);
}

// Typed text is either applied whole or refused with one message. An accepted size takes effect
// and turns the hinges on; whether it also reaches the settings file depends on how small it is.
TEST_F(FinishReadouts, TheHingeIconSizeTakesAnIntegerAndStoresOnlySmallOnes) {
  EXPECT_EQ(hingeIconSizeText(state), "3");
  (void)settings.RegWriteString(setup_key::kClose, "IkonaPrg", "2");
  struct Case {
    const char* typed;
    bool accepted;
    int size;
    const char* stored;
  };
  // The order matters, as each row starts from what the one before left. The 7 is applied but the
  // file keeps its "2"; the 3 is applied and stored; the four refused entries leave both at 3.
  // Spaces round a number are ignored, so " 0 " counts as 0.
  const Case cases[] = {{"7", true, 7, "2"},   {"3", true, 3, "3"},   {"abc", false, 3, "3"},
                        {"256", false, 3, "3"}, {"-1", false, 3, "3"}, {"4,5", false, 3, "3"},
                        {" 0 ", true, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared for each row, so that a tick afterwards can only come from the size just accepted.
    state.drawing.checks.hinges = false;
    const std::size_t said = ui.messages().size();
    EXPECT_EQ(applyHingeIconSize(state, context, c.typed), c.accepted);
    EXPECT_EQ(state.settings.hingeIconSize, c.size);
    EXPECT_EQ(state.drawing.checks.hinges, c.accepted);
    std::string stored;
    ASSERT_TRUE(settings.RegReadString(setup_key::kClose, "IkonaPrg", stored));
    EXPECT_EQ(stored, c.stored);
    // A refusal adds exactly one message and an acceptance none. The check is fatal because the
    // lines below read the last message.
    ASSERT_EQ(ui.messages().size(), said + (c.accepted ? 0 : 1));
    if (!c.accepted) {
      EXPECT_EQ(ui.messages().back().title, "UWAGA");
      EXPECT_EQ(ui.messages().back().text, "Rozmiar ikony musi być liczbą całkowitą od 0 do 255");
    }
  }
}

// The command's mode is set before the pick (as "Linie wpływu" of the
// forces menu sets it), so the node pick must reach its own row.
TEST_F(FinishReadouts, InfluenceLinesOfForcesTakeABarThroughItsNode) {
  // Set before the start, and checked again after each pick, because neither starting the pick nor
  // choosing the bar may change it.
  state.later.InfluenceLineMode = 2;
  startBarInfluencePick(state, context);
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz węzeł");
  click({250, 400});  // node 2, where three bars end
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz element");
  EXPECT_TRUE(state.pick.PickElements);
  // Still 0, for no bar: the node alone does not settle which of the three is meant, so a second
  // pick among the elements follows.
  EXPECT_EQ(state.later.InfluenceElement, 0);
  click({250, 325});  // the midpoint of bar 3
  EXPECT_EQ(state.later.InfluenceElement, 3);
  EXPECT_EQ(state.later.InfluenceLineMode, 2);
  ZakonczWyborClick(state, context);
  // A node with one bar takes it at once.
  state.later.InfluenceLineMode = 2;
  startBarInfluencePick(state, context);
  // Node 1 ends bar 1 only, so there is nothing to ask and the second pick is skipped.
  click({100, 400});
  EXPECT_EQ(state.later.InfluenceElement, 1);
  EXPECT_EQ(state.later.InfluenceLineMode, 2);
  ZakonczWyborClick(state, context);
  state.JobHeader.setKind(ModelKind::PlaneTruss);
  startBarInfluencePick(state, context);
  // In a truss the node step is left out and the bar is picked straight away.
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz pręt");
  EXPECT_TRUE(state.pick.PickElements);
}

// Finds a row by its object name. The result refers into the list passed in, so with a temporary
// list it may be used only within the same expression. A missing name is reported as a failure and
// answered with a static blank row, which keeps the reference valid and lets the test go on.
const ShowMenuItem& row(const std::vector<ShowMenuItem>& items, std::string_view name) {
  for (const ShowMenuItem& i : items)
    if (name == i.objectName) return i;
  ADD_FAILURE() << "no row " << name;
  static const ShowMenuItem none{""};
  return none;
}

TEST_F(FinishReadouts, TheShowMenuOffersItsItemsByTheJobsFilesAndHeader) {
  // The XY view and the dynamics are set first, so that only the absence of the files can hide the
  // rows checked below.
  state.JobHeader.viewProjection = 3;
  state.dynamics = true;
  auto items = PrepareShowMenu(state);
  for (const char* name : {"PodkladCAD", "Statyka", "Dynamika", "MasySkupione", "Przeguby", "IkonaPrzegubu"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(row(items, name).visible);
  }
  // Empty files are enough: the rows depend on whether a file exists, not on its contents.
  for (const char* ext : {"CAD", "PRS", "PRD", "MAS", "PGO"}) writeBytes(state.job.path(ext), {});
  items = PrepareShowMenu(state);
  for (const char* name : {"PodkladCAD", "Statyka", "Dynamika", "MasySkupione", "Przeguby", "IkonaPrzegubu"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(row(items, name).visible);
  }
  // The underlay only in the XY view, the masses only with "Dynamika".
  state.JobHeader.viewProjection = 1;
  // Changed together with the view, as the two rows checked next depend on different conditions
  // and both files still exist.
  state.dynamics = false;
  items = PrepareShowMenu(state);
  EXPECT_FALSE(row(items, "PodkladCAD").visible);
  EXPECT_FALSE(row(items, "MasySkupione").visible);

  struct Case {
    std::uint8_t decimals;
    const char* caption;
  };
  // 0x83 is 128 + 3, yet the caption shows "+" and not 3, the same as for 255.
  for (const Case& c : {Case{3, "Format (3)"}, Case{0, "Format (0)"}, Case{255, "Format (+)"}, Case{0x83, "Format (+)"}}) {
    state.JobHeader.screenDecimals = c.decimals;
    EXPECT_EQ(row(PrepareShowMenu(state), "FormatLiczb").caption, c.caption);
  }
  state.pickTolerance = 0.01;
  EXPECT_EQ(row(PrepareShowMenu(state), "Odchylka").caption, "Odchyłka (0,01 m)");
  // Switches the decimal sign in the caption from a comma to a point; the value stays the same.
  state.settings.DecimalPoint = true;
  EXPECT_EQ(row(PrepareShowMenu(state), "Odchylka").caption, "Odchyłka (0.01 m)");

  // A hinge at a bar end shows "Przeguby" without the hinge files.
  std::filesystem::remove(state.job.path("PGO"));
  EXPECT_FALSE(row(PrepareShowMenu(state), "Przeguby").visible);
  // The second end of bar 3, which is the free end at node 4.
  state.model.CalcBars[2].secondEndCode = 1;
  EXPECT_TRUE(row(PrepareShowMenu(state), "Przeguby").visible);

  // Coordinate read-outs and dimensions show their items only while they
  // exist; "Pokaż wsp." loses its tick with the last read-out.
  state.drawing.checks.coordinates = true;
  // Preparing the menu also changes the state: with no coordinate read-outs left it clears the
  // tick set just above.
  items = PrepareShowMenu(state);
  EXPECT_FALSE(row(items, "PokazWsp").visible);
  EXPECT_FALSE(state.drawing.checks.coordinates);
  state.later.CoordinateReadouts = {2};
  // A default record will do, since the rows ask only whether a dimension exists.
  state.later.DimensionList.resize(1);
  items = PrepareShowMenu(state);
  for (const char* name : {"PokazWsp", "UsunWybraneWsp", "UsunWszystkieWsp", "TylkoMarkery", "PokazWymiary",
                           "UsunWybraneWym", "UsunWszystkieWym"})
    EXPECT_TRUE(row(items, name).visible) << name;
}

}  // namespace
}  // namespace tarvo::test
