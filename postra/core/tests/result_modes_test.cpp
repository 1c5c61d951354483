/*
 * Checks which rows of the results menus are visible and ticked, and what a click on them changes
 * in the state. The fixture solves a small job into its temporary folder and then opens the result
 * file, so a test calls portal() or spaceFrame() before it touches a menu. From there a menu
 * opener sets the mode and the visible rows, and resultItemClick acts on one row, both working on
 * the one ResultsState held in `run`. Several tests patch the job header after the start, so the
 * menus have to follow the header in memory. The last test skips the solver and writes a mode
 * shape by hand.
 */
#include "postra/core/state/result_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "postra/core/state/pick_mouse.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/hand_job.h"
#include "tests/support/postra/mode_items.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using enum ResultMenu;

// Googletest builds a new fixture for each test, so the folder, the solved job and the state start
// fresh and a patched header never leaks into the next test.
class ResultModes : public ::testing::Test {
 protected:
  // The job must be solved first, because that puts RAMA.PRS into the folder that start() then
  // opens. The checks are EXPECT and not ASSERT, since a fatal assertion cannot be used in a
  // function that returns a value. A failed solve is therefore reported and the test still runs
  // on.
  ResultsRun& portal() {
    solved = computedPortal(dir.path());
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed);
    EXPECT_TRUE(run.start((dir / "RAMA.PRS").string()));
    return run;
  }
  ResultsRun& spaceFrame() {
    solved = computedSpaceFrame(dir.path());
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed);
    EXPECT_TRUE(run.start((dir / "PRZESTRZEN.PRS").string()));
    return run;
  }
  // Rows are named by their Polish caption, which modeItem turns into the id within menu m. The
  // same caption can stand in more than one menu, as "X" or "Razem" might, so the menu has to be
  // given too.
  bool shown(ResultMenu m, std::string_view c) { return run.state.resultMenus.item(m, modeItem(m, c)).visible; }
  bool ticked(ResultMenu m, std::string_view c) { return run.state.resultMenus.item(m, modeItem(m, c)).checked; }
  int visibleButtons() {
    int n = 0;
    // The bool adds 0 or 1, so n is the number of visible buttons.
    for (const CompositionButton& b : run.state.resultMenus.sklad.buttons) n += b.visible;
    return n;
  }
  // A refused click fails the test here without stopping it, so the checks that follow it may fail
  // as well.
  void click(ResultMenu m, std::string_view c) { EXPECT_TRUE(resultItemClick(run.state, run.context, m, modeItem(m, c))); }

  // The order of these members matters: `run` is initialised from `dir`, so the folder must be
  // declared first. Destruction goes the other way, and the run is gone before its folder is.
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
};

TEST_F(ResultModes, PlaneFrameForcesShowNTMgAndThreeButtons) {
  portal();
  ShowForcesMenu(run.state, run.context);
  // Collecting the visible captions in menu order lets one comparison prove both that N, T and Mg
  // are there and that the other five are hidden.
  std::vector<std::string> items;
  for (std::string_view c : {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"})
    if (shown(Forces, c)) items.emplace_back(c);
  EXPECT_EQ(items, (std::vector<std::string>{"N", "T", "Mg"}));
  EXPECT_EQ(visibleButtons(), 3);
  EXPECT_TRUE(run.state.resultMenus.sklad.visible);
  EXPECT_EQ(run.state.resultMenus.sklad.buttons[0].hint, "Siły osiowe");
}

// An id that is no row of the menu clicked is reported and changes
// nothing: "Mapa" belongs to the deflections, not to the forces, and no
// menu has the empty id.
TEST_F(ResultModes, AnItemOfAnotherMenuIsReportedAndChangesNothing) {
  portal();
  ShowForcesMenu(run.state, run.context);
  // The copy is taken after the menu has been opened, so any difference found below comes from the
  // refused click alone.
  const ResultsState before = run.state;
  // The first element spells out std::pair because the type of the list is deduced from it; the
  // others are then converted to that type.
  for (const auto& [menu, id] : {std::pair{Forces, ModeItem::Mapa}, {Deflections, ModeItem::Mg},
                                 {Misc, ModeItem::None}, {Reactions, ModeItem::N}}) {
    SCOPED_TRACE(static_cast<int>(id));
    const Result<ModeOutcome> outcome = resultItemClick(run.state, run.context, menu, id);
    // This has to be fatal: the status and message read next belong to a failed result.
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.status().kind(), StatusKind::Invalid);
    EXPECT_NE(outcome.message().find("nie należy do menu"), std::string::npos);
    EXPECT_EQ(run.state.resultMenus.menus, before.resultMenus.menus);
    EXPECT_EQ(run.state.modes.ForceComponent, before.modes.ForceComponent);
  }
  // Every row of every menu is accepted by its own menu.
  for (int m = 0; m < static_cast<int>(ResultMenu::Count); ++m)
    for (const ResultMenuRow& row : resultMenuRows(static_cast<ResultMenu>(m)))
      EXPECT_EQ(resultItemCaption(static_cast<ResultMenu>(m), row.id), row.caption);
}

TEST_F(ResultModes, SpaceFrameEnvelopeLeadChecksItsItem) {
  spaceFrame();
  // Variant 0 stands for the envelope, and the leading component has a meaning only there.
  run.state.variants.CurrentVariant[0] = 0;
  // The lead is the index of the component plus one, with 0 for separate envelopes: Ty has index 1
  // and so lead 2, Tz 3, Ms 4. The values jump about on purpose of the check, so the tick has to
  // leave the previous item each time.
  for (auto [lead, item] : {std::pair{3, "Wg Tz"}, {4, "Wg Ms"}, {2, "Wg Ty"}, {0, "Osobno"}}) {
    run.state.JobHeader.forceEnvelopeLead = static_cast<std::uint8_t>(lead);
    ShowForcesMenu(run.state, run.context);
    EXPECT_TRUE(shown(Forces, "Wiodąca"));
    // All nine items are compared, so a second tick left beside the right one fails too. "Wg T"
    // and "Wg Mg" must stay clear even when Ty or Ms leads.
    for (std::string_view c : {"Osobno", "Wg N", "Wg T", "Wg Ty", "Wg Tz", "Wg Ms", "Wg Mg", "Wg My", "Wg Mz"})
      EXPECT_EQ(ticked(Forces, c), c == item) << lead << " " << c;
  }
}

TEST_F(ResultModes, TrussForcesHaveNoComponentsAndNoPanel) {
  portal();
  // Only the kind in the header becomes a plane truss; the results in the folder are still those
  // of the frame. The menu must therefore take its rows from the header.
  run.state.JobHeader.modelKind = 1;
  ShowForcesMenu(run.state, run.context);
  EXPECT_FALSE(shown(Forces, "Składowa"));
  EXPECT_FALSE(run.state.resultMenus.sklad.visible);
}

// With "Liczby" only one reaction component can be shown. The test sets a model kind and the fixed
// components, picks forces or moments, and then checks which single component remains ticked and
// in the mask. For forces that is the vertical one, even where RX is fixed as well; for moments it
// is the first one that is fixed.
TEST_F(ResultModes, SingleReactionComponentByKind) {
  portal();
  // `fixed` is the input and `mask` the expected result, both in the order RX, RY, RZ, MuX, MuY,
  // MuZ. `picked` is the caption that belongs to the single 1 in `mask`.
  struct Case {
    const char* name;
    std::uint8_t kind;
    std::array<std::uint8_t, 6> fixed;
    const char* kindItem;
    const char* picked;
    std::array<std::uint8_t, 6> mask;
  };
  const Case cases[] = {
      // The plane kinds lie in XZ: their vertical reaction is RZ.
      {"plane frame, vertical supports only", 4, {0, 0, 1, 0, 0, 0}, "Reakcje", "RZ", {0, 0, 1, 0, 0, 0}},
      {"plane frame, pins", 4, {1, 0, 1, 0, 0, 0}, "Reakcje", "RZ", {0, 0, 1, 0, 0, 0}},
      {"plane truss", 1, {1, 0, 1, 0, 0, 0}, "Reakcje", "RZ", {0, 0, 1, 0, 0, 0}},
      // The straight beam lies in XY: Y is its vertical.
      {"straight beam", 3, {0, 1, 0, 0, 0, 1}, "Reakcje", "RY", {0, 1, 0, 0, 0, 0}},
      {"space frame forces", 6, {1, 1, 1, 1, 1, 1}, "Reakcje", "RZ", {0, 0, 1, 0, 0, 0}},
      // A grillage fixes no moment about Z: the first visible moment.
      {"grillage moments", 5, {0, 0, 1, 1, 1, 0}, "Mom.utwier.", "MuX", {0, 0, 0, 1, 0, 0}},
      {"grillage, only MuY fixed", 5, {0, 0, 1, 0, 1, 0}, "Mom.utwier.", "MuY", {0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ticks and visibility of the previous case must not carry over, or a component chosen there
    // could pass for the choice made here. The kind and the fixed mask are set before the click
    // because the visible rows depend on them.
    run.state.resultMenus = ResultMenus{};
    run.state.JobHeader.modelKind = c.kind;
    run.state.model.FixedComponentMask = c.fixed;
    click(Reactions, c.kindItem);
    EXPECT_TRUE(run.state.modes.ReactionMode);
    if (std::string_view(c.kindItem) == "Reakcje") {
      EXPECT_EQ(shown(Reactions, "RX"), c.fixed[0] != 0);
      EXPECT_EQ(shown(Reactions, "RY"), c.fixed[1] != 0);
      EXPECT_FALSE(shown(Reactions, "MuX"));
    }
    SetupComponentButtons(run.state);
    const bool forces = std::string_view(c.kindItem) == "Reakcje";
    const auto& buttons = run.state.resultMenus.sklad.buttons;
    EXPECT_EQ(buttons[0].hint, forces ? "Wszystkie składowe reakcji" : "Wszystkie składowe momentów utwierdzenia");
    // Button 0 stands for all components, 1 to 3 for RX, RY, RZ and 4 to 6 for MuX, MuY, MuZ. So
    // index 2 is RY and index 4 is MuX, and the hints are checked whether or not the button is
    // visible.
    EXPECT_EQ(buttons[forces ? 2 : 4].hint, forces ? "Reakcje o osi Y" : "Momenty utwierdzenia wokół osi X");
    // This click narrows the choice to one component and takes "Razem" away. With {0, 0, 1, 0, 1,
    // 0} on a grillage MuX is not fixed, so MuY is ticked and the mask becomes {0, 0, 0, 0, 1, 0}.
    click(Reactions, "Liczby");
    EXPECT_TRUE(ticked(Reactions, c.picked));
    EXPECT_FALSE(ticked(Reactions, "Razem"));
    EXPECT_FALSE(shown(Reactions, "Razem"));
    EXPECT_EQ(run.state.model.ReactionComponentMask, c.mask);
  }
}

TEST_F(ResultModes, OldStressListEndsThePickMode) {
  portal();
  // A read-out of stresses is left waiting for bars, so that the click has a running pick to end.
  // The list must not start a pick of its own either, hence the second flag checked below.
  startPick(run.state, run.context, PendingAction::StressReadout, PickTarget::Bars, "Odczyt naprężeń");
  click(Stresses, "Stara lista");
  EXPECT_FALSE(run.state.later.PickActive);
  EXPECT_FALSE(run.state.pick.flag(PendingAction::StressList));
}

// Compares two ways to the same change: from one saved state, the button is pressed, the state is
// put back, and the menu item is clicked. Menus, components and masks must then match.
TEST_F(ResultModes, EachCompositionButtonDoesWhatItsItemDoes) {
  portal();
  run.state.JobHeader.modelKind = 6;  // every force button has an item
  run.state.model.FixedComponentMask = {1, 1, 1, 1, 1, 1};
  using Opener = void (*)(ResultsState&, ResultsContext&);
  const std::pair<ResultMenu, Opener> modes[] = {
      {Deflections, ShowDeflectionsMenu}, {Forces, ShowForcesMenu}, {Stresses, ShowStressesMenu},
      {Reactions, ShowReactionsMenu}};
  // Row m belongs to modes[m], and the position in a row is the position of the button. Moving a
  // caption would compare a button with the wrong item.
  const std::vector<std::vector<std::string_view>> items = {
      {"XYZ", "XY", "YZ", "ZX", "X", "Y", "Z", "Xx", "Yy", "Zz"},
      {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"},
      {"Normalne (+)", "Normalne (-)", "Normalne", "Tnące", "Tnące y`", "Tnące z`", "Od skręcania"},
      {"Razem", "RX", "RY", "RZ", "MuX", "MuY", "MuZ"}};
  for (std::size_t m = 0; m < std::size(modes); ++m) {
    for (std::size_t b = 0; b < items[m].size(); ++b) {
      SCOPED_TRACE(std::string(items[m][b]));
      // The mode is opened again for each button, since the click before has changed the ticks.
      modes[m].second(run.state, run.context);
      const ResultsState before = run.state;
      // Button numbers start at 1 while b starts at 0.
      EXPECT_TRUE(compositionButtonClick(run.state, run.context, static_cast<int>(b) + 1));
      const ResultsState byButton = run.state;
      run.state = before;
      EXPECT_TRUE(resultItemClick(run.state, run.context, modes[m].first, modeItem(modes[m].first, items[m][b])));
      EXPECT_EQ(byButton.resultMenus.menus, run.state.resultMenus.menus);
      EXPECT_EQ(byButton.modes.ForceComponent, run.state.modes.ForceComponent);
      EXPECT_EQ(byButton.modes.StressComponent, run.state.modes.StressComponent);
      EXPECT_EQ(byButton.modes.DeflectionComponentMask, run.state.modes.DeflectionComponentMask);
      EXPECT_EQ(byButton.model.ReactionComponentMask, run.state.model.ReactionComponentMask);
    }
  }
  for (const auto& [menu, open] : modes) {
    open(run.state, run.context);
    // The flags add up as 0 or 1. The openers run one after another with no reset between them, so
    // a sum of 1 shows that each mode switches off the one before it.
    const int on = run.state.modes.DeflectionMode + run.state.modes.ForceMode + run.state.modes.StressMode +
                   run.state.modes.ReactionMode + run.state.modes.SubgradeMode;
    EXPECT_EQ(on, 1);
  }
}

// Writes reaction records with a chosen support state and checks that just the matching item of
// the menu appears, then that the envelope hides all three. At the end the short menu has nothing
// to offer and a message takes its place.
TEST_F(ResultModes, MiscMenuShowsTheSupportStatesOfTheShownVariant) {
  portal();
  ResultsState& s = run.state;
  s.JobHeader.analysisKind = 3;
  s.JobHeader.elasticSupportCount = 2;
  s.options.fullMenu = true;
  ASSERT_TRUE(s.job.typed(files::kNPD).rewrite({}).isOk());
  struct Case {
    std::uint8_t state;
    double value;
    const char* item;
  };
  for (const Case c : {Case{2, 5, "Podpory nieliniowe"}, {3, 5, "Podpory z tarciem"}, {1, 0, "Nieczynne podpory"},
                       {0, 0, nullptr}}) {
    // Records are ordered by variant and then by support, so index 3 is (2 - 1) * 2 + 1: the
    // second support in variant 2. The state and the reaction under test both sit in component 2.
    std::vector<TReactionRec> records(4);  // two variants of two supports
    records[3].states[2] = c.state;
    records[3].reactions[2] = c.value;
    records[3].reactions[0] = 1;
    ASSERT_TRUE(s.job.typed(files::kSWR).rewrite(records).isOk());
    // Variant 2 selects records 2 and 3, the ones that include the patched record.
    s.variants.CurrentVariant[0] = 2;
    EXPECT_TRUE(SpeedButtonRozneClick(s, run.context).openMenu);
    for (std::string_view i : {"Nieczynne podpory", "Podpory nieliniowe", "Podpory z tarciem"})
      EXPECT_EQ(shown(Misc, i), c.item && i == c.item) << i;
    // The envelope keeps them hidden.
    s.variants.CurrentVariant[0] = 0;
    ShowMiscMenu(s);
    for (std::string_view i : {"Nieczynne podpory", "Podpory nieliniowe", "Podpory z tarciem"})
      EXPECT_FALSE(shown(Misc, i));
  }
  EXPECT_FALSE(shown(Misc, "Uplastycznienia"));
  // With the full menu off and a static time of 0 the click opens no menu and leaves an
  // information message instead.
  s.options.fullMenu = false;
  s.JobHeader.staticTime = 0;
  EXPECT_FALSE(SpeedButtonRozneClick(s, run.context).openMenu);
  // back() on an empty list would be undefined, so this check is fatal.
  ASSERT_FALSE(run.ui.messages().empty());
  EXPECT_EQ(run.ui.messages().back().title, "INFORMACJA");
  EXPECT_EQ(run.ui.messages().back().text, "Brak danych o czasie obliczeń");
}

TEST_F(ResultModes, FlippedDiagramsComeBackAtTheNextStart) {
  portal();
  ShowForcesMenu(run.state, run.context);
  // Clearing first gives a known start, so that the flip below is the only change in the file.
  click(Forces, "Usuń zmiany");
  click(Forces, "Zmiana strony");
  ASSERT_TRUE(run.state.later.PickActive);
  EXPECT_TRUE(run.state.pick.PickElements);
  // A window round the whole picture picks every bar.
  pictureMouseDown(run.state, run.context, PickButton::Left, {0, 0});
  pictureMouseMove(run.state, run.context, false, {2000, 2000}, 1000, 800);
  pictureMouseUp(run.state, run.context, {2000, 2000});
  // The window only selects the bars; ending the pick applies the flip, and the file is read after
  // that.
  ZakonczWyborClick(run.state, run.context);
  const auto bars = static_cast<std::size_t>(run.state.JobHeader.activeBarCount);
  // The file holds one byte per active bar, and 0xFF is -1 when read as a signed byte, the value
  // expected after the restart.
  ASSERT_EQ(readBytes(run.state.job.path("ZKB")), std::vector<std::uint8_t>(bars, 0xFF));

  // A second run on the same folder shares no memory with the first, so the flags can come only
  // from the files.
  ResultsRun next(dir / "setup.ini");
  ASSERT_TRUE(next.start((dir / "RAMA.PRS").string()));
  EXPECT_EQ(next.state.DiagramSideFlags, std::vector<std::int8_t>(bars, -1));
}

// The panel's entry for Sily is set by opening the forces and must be cleared by opening another
// mode, here the reactions.
TEST_F(ResultModes, ForcesTurnTheirButtonPurpleUntilAnotherModeStarts) {
  portal();
  ShowForcesMenu(run.state, run.context);
  EXPECT_TRUE(run.state.panel.shown(ResultButton::Sily));
  ShowReactionsMenu(run.state, run.context);
  EXPECT_FALSE(run.state.panel.shown(ResultButton::Sily));
}

// A deflection component picked with "Składowe" scales the deflected shape
// again: the largest shown displacement of the chosen components (f32, mm)
// becomes one fifteenth of the larger span of the projected model.
TEST_F(ResultModes, AComponentItemScalesTheDeflectedShapeByItsLargestDisplacement) {
  portal();
  ResultsState& s = run.state;
  SetViewDirection(s, 0, 2);  // the test job has no view of its own: the portal's plane, XZ
  ShowDeflectionsMenu(s, run.context);
  for (std::string_view c : {"X", "Z", "ZX"}) {  // the portal stands in the XZ plane
    SCOPED_TRACE(std::string(c));
    click(Deflections, c);
    // The expected scale is worked out from the table itself: the largest absolute value over all
    // rows, counting only the components the click put into the mask.
    double largest = 0;
    for (const auto& row : s.shown.ShownDisplacements)
      for (std::size_t k = 0; k < 3; ++k)
        if (s.modes.DeflectionComponentMask[k]) largest = std::max(largest, std::fabs(static_cast<double>(row[k])));
    // A largest value of 0 would make the division below meaningless, so the test stops here.
    ASSERT_GT(largest, 0);
    double umin = 1e20, umax = -1e20, vmin = 1e20, vmax = -1e20;
    for (const PlanePoint& q : s.picture.view.NodeProjection) {
      umin = std::min(umin, q.u), umax = std::max(umax, q.u);
      vmin = std::min(vmin, q.v), vmax = std::max(vmax, q.v);
    }
    ASSERT_GT(umax - umin, 0);
    // Example: with a span of 6 and a largest displacement of 4 the scale is 6 / (15 * 4) = 0.1,
    // and the drawn 0.1 * 4 = 0.4 is one fifteenth of 6. The tolerance is relative to the scale.
    EXPECT_NEAR(s.DeflectionScale, std::max(umax - umin, vmax - vmin) / (15 * largest), 1e-6 * s.DeflectionScale);
  }
  // A scale the user fixed stays.
  s.dialogs.ConstantDeflectionScale = true;
  // The value is compared exactly below, because with a constant scale the click must not write to
  // it at all.
  s.DeflectionScale = 0.25;
  click(Deflections, "X");
  EXPECT_EQ(s.DeflectionScale, 0.25);
}

// The colour map of a mode shape shows the component ticked under
// "Składowe"; "Widok" returns to the deflected model.
TEST(ResultModesOfDynamics, TheMapFollowsTheTickedComponent) {
  HandJob job;
  job.builder().node(0, 0, 0);
  job.builder().node(1, 0, 0);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(2, 0, 1, 0, 0);
  job.header().frequencyCount = 1;
  job.write();
  // One mode shape of two nodes. Value k is k + 1 at the first node and its negative at the
  // second, so a number in the map tells which component and which node it came from.
  std::vector<TNodeDisplacementRec> shape(2);
  shape[0].values = {1, 2, 3, 4, 5, 6};
  shape[1].values = {-1, -2, -3, -4, -5, -6};
  ASSERT_TRUE(job.builder().job().typed(files::kPRD).rewrite(shape).isOk());
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start(job.path("PRD").string())) << ::testing::PrintToString(run.texts());
  ResultsState& s = run.state;
  ASSERT_TRUE(s.dynamics);
  ASSERT_TRUE(resultItemClick(s, run.context, Deflections, ModeItem::Mapa));
  EXPECT_TRUE(s.modes.deflectionColourMap);
  EXPECT_FALSE(s.resultMenus.item(Deflections, ModeItem::Widok).checked);
  EXPECT_EQ(s.shown.dynamicMapValues, (std::vector<double>{1, -1}));
  // X comes last because it was already shown when the map opened; here the map has to return to
  // it from another component.
  const std::pair<const char*, double> components[] = {{"Y", 2}, {"Z", 3}, {"Xx", 4}, {"Yy", 5}, {"X", 1}};
  for (const auto& [item, value] : components) {
    ASSERT_TRUE(resultItemClick(s, run.context, Deflections, modeItem(Deflections, item)));
    EXPECT_EQ(s.shown.dynamicMapValues, (std::vector<double>{value, -value})) << item;
  }
  // The map, the isolines and the plain view exclude one another, so turning on the isolines
  // clears the map, and "Widok" below clears both.
  ASSERT_TRUE(resultItemClick(s, run.context, Deflections, ModeItem::Izolinie));
  EXPECT_TRUE(s.modes.deflectionIsolines);
  EXPECT_FALSE(s.modes.deflectionColourMap);
  ASSERT_TRUE(resultItemClick(s, run.context, Deflections, ModeItem::Widok));
  EXPECT_FALSE(s.modes.deflectionIsolines || s.modes.deflectionColourMap);
  EXPECT_TRUE(s.resultMenus.item(Deflections, ModeItem::Widok).checked);
}

}  // namespace
}  // namespace tarvo::test
