/*
 * Pins down what the menu-state functions derive from a ResultsState: which side panel controls
 * are visible, enabled or blue, and which captions and hints they carry. A test fills a state,
 * runs one of the functions on a fresh SidePanel and reads the controls back. Some results land in
 * the state instead, such as the variant number flag, so both objects are checked. Button flags
 * and pick tools take two steps: the state's own panel methods record the wish, then
 * EnableMainButtons or SetPickMenuItems turns it into what is shown.
 */
#include "postra/window/menu_states.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/settings.h"
#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/results/component_masks.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_state.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

using enum PanelControl;

// The defaults are the baseline that the cases vary: static job, menu button "M" up, one scheme,
// one material, one section, model kind 4. Cases name just the fields that differ, and designated
// initializers must follow declaration order, so moving a field here breaks the lists below.
struct PanelJob {
  bool dynamics = false;
  bool fullMenu = false;
  std::int32_t schemes = 1, added = 0;
  std::uint8_t frequencies = 0;
  std::int32_t materials = 1, sections = 1;
  std::int32_t supports324 = 0, foundations328 = 0;
  std::uint8_t analysis = 0;
  std::uint8_t kind = 4;
  bool swz = false;
};

class MenuStates : public ::testing::Test {
 protected:
  ResultsState stateFor(const PanelJob& j) {
    ResultsState s;
    s.job = JobFiles(dir.path(), "STAN");
    // One test calls this repeatedly on the same folder, so a file left by an earlier case must go
    // first. Without this, ".SWZ present" would leak into "second order", which expects Odpory
    // hidden.
    std::filesystem::remove(dir / "STAN.SWZ");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // state is returned.
    if (j.swz) std::ofstream(dir / "STAN.SWZ") << "";
    s.dynamics = j.dynamics;
    s.options.fullMenu = j.fullMenu;
    TJobHeaderRec& h = s.JobHeader;
    h.schemeCount = j.schemes;
    h.addedVariantCount = j.added;
    h.frequencyCount = j.frequencies;
    h.materialCount = j.materials;
    h.sectionCount = j.sections;
    h.elasticSupportCount = j.supports324;
    h.subsoilElementCount = j.foundations328;
    h.analysisKind = j.analysis;
    h.modelKind = j.kind;
    return s;
  }
  TempFolder dir;
};

TEST_F(MenuStates, ApplyMenuRangeShowsTheButtonsTheJobHas) {
  // The rows below are positional, so the order of these flags matters. nrWar is compared with the
  // state's variantNumberShown, the others with panel controls.
  struct Case {
    const char* name;
    PanelJob job;
    bool nrWar, envelope, stresses, buckling, reactions, subgrade, nonlinear;
  };
  // An added variant counts like a second scheme: 1 + 1 shows the variant number and the envelope
  // just as two schemes do. Stresses need "M" down and a section; buckling needs a material as
  // well, so with materials = 0 stresses stay and buckling goes. Nonlinear does not depend on "M"
  // here, but disappears for analysis kind 2 and returns for 3.
  const Case cases[] = {
      {"one scheme, M up", {}, false, false, false, false, false, false, true},
      {"two schemes, M down", {.fullMenu = true, .schemes = 2}, true, true, true, true, false, false, true},
      {"one scheme and an added variant", {.added = 1}, true, true, false, false, false, false, true},
      {"no sections", {.fullMenu = true, .sections = 0}, false, false, false, false, false, false, false},
      {"no materials", {.fullMenu = true, .materials = 0}, false, false, true, false, false, false, false},
      {"supports at 324", {.supports324 = 2}, false, false, false, false, true, false, true},
      {"foundations at 328", {.foundations328 = 1}, false, false, false, false, false, true, true},
      {".SWZ present", {.swz = true}, false, false, false, false, false, true, true},
      {"second order", {.analysis = 2}, false, false, false, false, false, false, false},
      {"nonlinear", {.analysis = 3}, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsState s = stateFor(c.job);
    SidePanel p;
    ApplyMenuRange(p, s);
    EXPECT_EQ(s.options.variantNumberShown, c.nrWar);
    EXPECT_EQ(p[Obwiednia].visible, c.envelope);
    EXPECT_EQ(p[Naprezenia].visible, c.stresses);
    EXPECT_EQ(p[Wyboczenie].visible, c.buckling);
    EXPECT_EQ(p[Reakcje].visible, c.reactions);
    EXPECT_EQ(p[Odpory].visible, c.subgrade);
    EXPECT_EQ(p[Nieliniowe].visible, c.nonlinear);
    // The hint names the opposite range: with the full menu on it offers the shortened one.
    EXPECT_EQ(p[M].hint, c.job.fullMenu ? "Skrócony zakres menu" : "Pełny zakres menu");
    EXPECT_EQ(p[Ugiecia].caption, "Ugięcia");
    EXPECT_EQ(p[Ugiecia].hint, "Przemieszczenia, strzałki ugięcia");
    EXPECT_EQ(p[Rozne].caption, "Różne");
  }
}

TEST_F(MenuStates, TheCriticalForcePickHidesTheVariantUpDown) {
  // Three schemes would otherwise show the variant number, so its absence must come from the pick.
  ResultsState s = stateFor({.schemes = 3});
  s.panel.criticalForcePick = true;
  SidePanel p;
  ApplyMenuRange(p, s);
  EXPECT_FALSE(s.options.variantNumberShown);
}

TEST_F(MenuStates, DynamicsShowsTheEigenvectorAndTheFrequencies) {
  // The job has two schemes in both rounds, yet one frequency hides the variant number and three
  // show it: in dynamics the frequencies decide, not the schemes.
  for (std::uint8_t frequencies : {1, 3}) {
    SCOPED_TRACE(frequencies);
    // Both entry points must leave the same result. The unary plus turns each lambda into a plain
    // function pointer; two distinct closure types would give the braced list no common type to
    // deduce.
    for (auto routine : {+[](SidePanel& p, ResultsState& s) { SetDynamicsMenuCaptions(p, s, true); },
                         +[](SidePanel& p, ResultsState& s) { ApplyMenuRange(p, s); }}) {
      ResultsState s = stateFor({.dynamics = true, .schemes = 2, .frequencies = frequencies});
      SidePanel p;
      routine(p, s);
      EXPECT_EQ(s.options.variantNumberShown, frequencies > 1);
      for (PanelControl c : {Wariant, Obwiednia, Sily, Naprezenia, Reakcje, Odpory, Wyboczenie, M})
        EXPECT_FALSE(p[c].visible) << static_cast<int>(c);
      // The job was built with fullMenu off, so the routine itself switches it on, while the "M"
      // button is hidden.
      EXPECT_TRUE(s.options.fullMenu);
      EXPECT_EQ(p[Ugiecia].caption, "Wektor");
      EXPECT_EQ(p[Ugiecia].hint, "Postać wektora własnego");
      EXPECT_EQ(p[Rozne].caption, "Częstości");
      EXPECT_EQ(p[Rozne].hint, "Lista wartości i dokładności");
    }
  }
  ResultsState s = stateFor({.dynamics = true, .frequencies = 3});
  SidePanel p;
  ApplyMenuRange(p, s);
  EXPECT_TRUE(p[Rozne].visible);
  EXPECT_FALSE(p[Nieliniowe].visible);
}

TEST_F(MenuStates, SetDynamicsMenuCaptionsHidesAndShowsTheGroups) {
  for (bool shown : {false, true}) {
    // With the full menu and two schemes nothing else holds the controls back, so the shown
    // argument alone decides. The job is static, hence the deflection caption stays "Ugięcia"
    // either way.
    ResultsState s = stateFor({.fullMenu = true, .schemes = 2});
    SidePanel p;
    SetDynamicsMenuCaptions(p, s, shown);
    for (PanelControl c : {GroupBoxMenu, GroupBoxOFP, Pokaz, Dane, Rysuj, Nieliniowe})
      EXPECT_EQ(p[c].visible, shown) << static_cast<int>(c);
    EXPECT_EQ(s.options.variantNumberShown, shown);
    EXPECT_EQ(p[Ugiecia].caption, "Ugięcia");
  }
  // Unlike ApplyMenuRange, which shows Nieliniowe for a plain job with "M" up, this routine keeps
  // it hidden then.
  ResultsState up = stateFor({.schemes = 2});
  SidePanel p;
  SetDynamicsMenuCaptions(p, up, true);
  EXPECT_FALSE(p[Nieliniowe].visible);  // needs "M" down
}

TEST_F(MenuStates, EnableMainButtonsFollowsTheAnimationAndTheBucklingDisplay) {
  struct Case {
    bool enabled, draw, animating, buckling;
  };
  // The last case sets everything against each other: draw is requested, but the animation still
  // disables Rysuj. In the fourth, the buckling display alone disables Wariant and Obwiednia
  // although the main buttons are on.
  for (const Case c : {Case{true, true, false, false}, Case{false, false, false, false}, Case{true, false, true, false},
                       Case{true, true, false, true}, Case{false, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.enabled << c.draw << c.animating << c.buckling);
    ResultsState s = stateFor({});
    s.options.animation = c.animating;
    s.panel.shown(ResultButton::Wyboczenie) = c.buckling;
    // Records the two flags in the state; the panel gets them from EnableMainButtons below, so the
    // order matters.
    s.panel.enableMainButtons(c.enabled, c.draw);
    SidePanel p;
    EnableMainButtons(p, s);
    EXPECT_EQ(p[Wyboczenie].blue, !c.buckling);
    EXPECT_EQ(p[Wariant].enabled, c.enabled && !c.buckling);
    EXPECT_EQ(p[Obwiednia].enabled, c.enabled && !c.buckling);
    for (PanelControl b : {Ugiecia, Sily, Naprezenia, Reakcje, Odpory, Wyboczenie, Rozne, Nieliniowe, Dane, Sufler})
      EXPECT_EQ(p[b].enabled, c.enabled);
    for (PanelControl b : {Pokaz, Fragment, Powieksz}) EXPECT_EQ(p[b].enabled, c.enabled && !c.animating);
    EXPECT_EQ(p[Rysuj].enabled, c.draw && !c.animating);
    // Osie ignores the main flag: in the second case everything else checked here is disabled and
    // it stays enabled.
    EXPECT_EQ(p[Osie].enabled, !c.animating);
  }
  ResultsState zoomed = stateFor({});
  zoomed.ZoomFactor = 2.5;
  SidePanel z;
  EnableMainButtons(z, zoomed);
  EXPECT_TRUE(z.zoomHintShown);
}

TEST_F(MenuStates, PickMenuToolsFollowTheRangeAndTheModelKind) {
  struct Case {
    std::uint8_t kind;
    bool full;
    bool polyline, arc, plane;
  };
  // The arc depends on the model kind alone: kinds 4 and 6 keep it with the full menu off, and
  // kind 3 lacks it even with the menu on. The polyline also needs the full menu, and the plane
  // needs that plus kind 6 or 2.
  for (const Case c : {Case{3, true, false, false, false}, Case{4, false, false, true, false}, Case{4, true, true, true, false},
                       Case{6, true, true, true, true}, Case{6, false, false, true, false}, Case{2, true, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << c.full);
    ResultsState s = stateFor({.fullMenu = c.full, .kind = c.kind});
    s.panel.setPickMenuItems(true);
    SidePanel p;
    EnableMainButtons(p, s);
    const PickMenuItems shown = SetPickMenuItems(s);
    EXPECT_TRUE(shown.window);
    EXPECT_TRUE(p[Zakoncz].visible);
    EXPECT_EQ(shown.polyline, c.polyline);
    EXPECT_EQ(shown.polygon, c.polyline);
    EXPECT_EQ(shown.arc, c.arc);
    EXPECT_EQ(shown.plane, c.plane);
    // The same state is reused on purpose: switching off must withdraw tools that were offered a
    // moment ago, along with Zakoncz.
    s.panel.setPickMenuItems(false);
    EnableMainButtons(p, s);
    const PickMenuItems hidden = SetPickMenuItems(s);
    EXPECT_FALSE(hidden.window || hidden.arc || hidden.plane || p[Zakoncz].visible);
  }
}

// A deflection list with points between the nodes follows a path: the
// window is not offered and the plane goes with it; without such points
// both stay as the model kind has them.
TEST_F(MenuStates, TheDeflectionListOffersTheWindowAndThePlaneOnlyForNodes) {
  for (const bool between : {false, true}) {
    SCOPED_TRACE(between);
    // Full menu and kind 6 is a combination that offers the plane, so losing it can be put down to
    // the points between nodes.
    ResultsState s = stateFor({.fullMenu = true, .kind = 6});
    s.lists.DeflectionListProfile.intermediate = between;
    s.lists.DeflectionListProfile.step = 1;
    SettingsFile settings{dir / "setup.ini"};
    ScriptedUserInterface ui;
    ResultsView view;
    ResultsContext context{settings, ui, view, {}};
    // Has to run before the tools are read: it takes the list profile set above and leaves the
    // starting tool in the state.
    StartDeflectionList(s, context);
    const PickMenuItems shown = SetPickMenuItems(s);
    EXPECT_EQ(shown.window, !between);
    EXPECT_EQ(shown.plane, !between);
    EXPECT_TRUE(shown.segment && shown.arc && shown.polyline);
    // The starting tool must be one that is offered, so it falls to Segment when the window is
    // withdrawn.
    EXPECT_EQ(s.later.selectionTool, static_cast<int>(between ? SelectionTool::Segment : SelectionTool::Window));
  }
}

TEST(MenuStateHelpers, CompareIntegersAndComponentsDiffer) {
  EXPECT_EQ(CompareIntegers(3, 3), 0);
  EXPECT_EQ(CompareIntegers(3, 2), 1);
  EXPECT_EQ(CompareIntegers(2, 3), -1);
  // The arrays differ in the third component by 0.5 and in the sixth by 5e-7. The first argument
  // is a mask: a zero leaves that component out, so an empty mask finds no difference, and the 0.5
  // counts once the third entry is set.
  const std::array<double, 6> a{1, 2, 3, 4, 5, 6}, b{1, 2, 3.5, 4, 5, 6.0000005};
  EXPECT_FALSE(ComponentsDiffer({0, 0, 0, 0, 0, 0}, a, b));
  EXPECT_FALSE(ComponentsDiffer({1, 1, 0, 1, 1, 1}, a, b));  // 5e-7 is within 1e-6
  EXPECT_TRUE(ComponentsDiffer({0, 0, 1, 0, 0, 0}, a, b));
}

TEST(MenuStateHelpers, ResetPanelButtonColoursEmptiesTheValueMarks) {
  ResultsState s;
  s.panel.shown(ResultButton::Sily) = s.panel.shown(ResultButton::Wyboczenie) = true;
  s.later.ValueMarks.push_back({1, 2, 3});
  // Changes the state alone; the blue colour, which means "not shown", reaches the panel through
  // the EnableMainButtons call that follows.
  ResetPanelButtonColours(s);
  SidePanel p;
  EnableMainButtons(p, s);
  EXPECT_TRUE(p[Sily].blue && p[Wyboczenie].blue);
  EXPECT_TRUE(s.later.ValueMarks.empty());
}

}  // namespace
}  // namespace tarvo::test
