// The deflection menu: its items by model kind, the refusal of a job
// without stiffness, and the automatic deflection scale.

#include <gtest/gtest.h>

#include "postra/core/results/variant_results.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using I = ModeItem;

// The visible components depend on the model kind and on whether "Widok" or "Mapa" is checked.
// Kind 10 shows this: the view offers the translations and their combinations, the map the six
// single components, rotations included, and no combination.
TEST(DeflectionMenu, ComponentItemsByModelKind) {
  const I items[] = {I::XYZ, I::XY, I::YZ, I::ZX, I::X, I::Y, I::Z, I::Xx, I::Yy, I::Zz};
  struct Row {
    int kind;
    bool view, map;  // "Widok", "Mapa" checked
    std::array<bool, 10> shown;
  };
  // The ten flags follow the order of the items array; kind 5, for example, shows Z, Xx and Yy.
  const Row rows[] = {
      {1, true, false, {0, 0, 0, 1, 1, 0, 1, 0, 0, 0}},
      {4, true, false, {0, 0, 0, 1, 1, 0, 1, 0, 0, 0}},
      {5, true, false, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
      {9, true, false, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
      {2, true, false, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {6, true, false, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {3, true, false, {0, 1, 0, 0, 1, 1, 0, 0, 0, 0}},
      {7, false, true, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {10, true, false, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
      {10, false, true, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind * 10 + r.view);
    // A new state for each row keeps the check marks and visibility of the row before from leaking
    // in.
    ResultsState s;
    s.JobHeader.modelKind = static_cast<std::uint8_t>(r.kind);
    // Both marks have to be set before the items are prepared, because the preparation reads them
    // to choose the set.
    s.resultMenus.item(ResultMenu::Deflections, I::Widok).checked = r.view;
    s.resultMenus.item(ResultMenu::Deflections, I::Mapa).checked = r.map;
    prepareDeflectionItems(s);
    for (std::size_t k = 0; k < 10; ++k)
      EXPECT_EQ(s.resultMenus.item(ResultMenu::Deflections, items[k]).visible, r.shown[k]) << k;
  }
}

TEST(DeflectionMenu, CaptionsAndLeadFollowTheJob) {
  ResultsState s;
  s.JobHeader.modelKind = 7;
  s.JobHeader.displacementEnvelopeLead = 2;
  s.dynamics = true;
  s.options.fullMenu = true;
  // Variant 0 is the envelope, the case in which the item of the leading component is expected
  // here. The lead 2 in the header then checks WgY.
  s.variants.CurrentVariant[0] = 0;
  prepareDeflectionItems(s);
  const ResultMenus& m = s.resultMenus;
  // Kind 7 calls its first axis R, so XY turns into "RY" and X into "R". Dynamics puts "wartości"
  // in the captions in place of "ugięć".
  EXPECT_EQ(m.item(ResultMenu::Deflections, I::XY).caption, "RY");
  EXPECT_EQ(m.item(ResultMenu::Deflections, I::X).caption, "R");
  EXPECT_EQ(m.item(ResultMenu::Deflections, I::WgX).caption, "Wg R");
  EXPECT_EQ(m.item(ResultMenu::Deflections, I::OdczytUgiec).caption, "Odczyt wartości");
  EXPECT_EQ(m.item(ResultMenu::Deflections, I::ListaUgiec).caption, "Lista wartości");
  EXPECT_TRUE(m.item(ResultMenu::Deflections, I::Wiodaca).visible);
  EXPECT_TRUE(m.item(ResultMenu::Deflections, I::WgY).checked);
  // Kind 7 has no Z component, so Z cannot be offered as the leading one either.
  EXPECT_FALSE(m.item(ResultMenu::Deflections, I::WgZ).visible);
  // Neither the arrow nor the correction vector in dynamics.
  EXPECT_FALSE(m.item(ResultMenu::Deflections, I::StrzalkaUgiec).visible);
  EXPECT_FALSE(m.item(ResultMenu::Deflections, I::DodajWektorDialog).visible);
}

// "Opis izolini": the item of the label spacing is checked; an item sets
// the spacing.
TEST(DeflectionMenu, TheIsolineLabelItemFollowsTheSpacing) {
  ResultsState s;
  s.JobHeader.modelKind = 9;
  const I items[] = {I::BezOpisu, I::Rzadko, I::Normalnie, I::Gesto};
  // The spacings run parallel to the items, so the item at index k must be the one checked for
  // spacing k, and the other three must not be.
  const int spacings[] = {0, 50, 20, 5};
  for (std::size_t k = 0; k < 4; ++k) {
    s.modes.isolineLabelSpacing = spacings[k];
    prepareDeflectionItems(s);
    for (std::size_t j = 0; j < 4; ++j)
      EXPECT_EQ(s.resultMenus.item(ResultMenu::Deflections, items[j]).checked, j == k) << k << j;
  }
  ResultsView view;
  SettingsFile settings{"/nonexistent/setup.ini"};
  ScriptedUserInterface ui;
  ResultsContext context{settings, ui, view, {}};
  // The loop left the spacing at 5 with "Gęsto" checked. The click has to store 50 and also
  // refresh the menu, moving the mark, without a call to prepareDeflectionItems from here.
  ASSERT_TRUE(resultItemClick(s, context, ResultMenu::Deflections, I::Rzadko));
  EXPECT_EQ(s.modes.isolineLabelSpacing, 50);
  EXPECT_TRUE(s.resultMenus.item(ResultMenu::Deflections, I::Rzadko).checked);
  EXPECT_FALSE(s.resultMenus.item(ResultMenu::Deflections, I::Gesto).checked);
}

TEST(DeflectionMenu, AJobWithoutSectionsHasNoStiffness) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  // The job was computed with a section; clearing the count in the loaded header alone is enough
  // to bring up the refusal.
  run.state.JobHeader.sectionCount = 0;
  ShowDeflectionsMenu(run.state, run.context);
  // The refusal keeps the menu shut, but the deflection mode is entered all the same.
  EXPECT_FALSE(deflectionMenuOpens(run.state));
  EXPECT_TRUE(run.state.modes.DeflectionMode);
  EXPECT_EQ(run.texts(), std::vector<std::string>{"INFORMACJA W modelu nie ma sztywności / (Brak materiału i/lub przekroju)"});
}

// The read-out, list, arrow and chart items start their picks with their
// prompts; "Stare odczyty" switches the read-out's flag.
TEST(DeflectionMenu, ItemsStartTheirPicks) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  ResultsState& s = run.state;
  ShowDeflectionsMenu(s, run.context);
  struct Case {
    ModeItem item;
    PendingAction action;
    std::string prompt;
    bool bars;
  };
  const Case cases[] = {
      {I::OdczytUgiec, PendingAction::DeflectionReadout, "Odczyt ugięć - wybierz miejsca", false},
      {I::ListaUgiec, PendingAction::DeflectionList, "Lista ugięć - wybierz punkty", false},
      {I::StrzalkaUgiec, PendingAction::DeflectionArrow, "Strzałka ugięcia - wybierz odcinek", true},
      {I::Przebieg, PendingAction::CoursePick, "Przebieg ugięć - wybierz odcinek", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Deflections, c.item));
    EXPECT_TRUE(s.pick.flag(c.action));
    EXPECT_EQ(s.pick.CurrentPrompt, c.prompt);
    // The arrow starts by picking bars; the other three items start with PickElements off.
    EXPECT_EQ(s.pick.PickElements, c.bars);
    EXPECT_TRUE(s.later.PickActive);
    // Ending the pick clears the way for the next item, which must start its own pick from rest.
    ZakonczWyborClick(s, run.context);
  }
  // The first click sets the flag that the read-out item also uses, and the second clears it.
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Deflections, I::StareOdczyty));
  EXPECT_TRUE(s.pick.flag(PendingAction::DeflectionReadout));
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Deflections, I::StareOdczyty));
  EXPECT_FALSE(s.pick.flag(PendingAction::DeflectionReadout));
}

// A portal 30 m wide whose largest shown displacement is 12 mm: the scale
// 30 / 12 / 15 m per mm draws it 2 m long; a correction vector of 5 mm
// moves the shape by 5 mm at that scale.
TEST(DeflectionMenu, TheAutomaticScaleDrawsAFifteenthOfTheModel) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path(), "RAMA", 30, 3).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  ResultsState& s = run.state;
  ShowDeflectionsMenu(s, run.context);
  ASSERT_TRUE(deflectionMenuOpens(s));
  // The computed values are wiped so that the 12 mm set below is the largest displacement and the
  // expected scale is known exactly.
  for (auto& row : s.shown.ShownDisplacements) row = {};
  s.shown.ShownDisplacements[1] = {12, 0, -4, 0, 0, 0};
  SetDeflectionScale(s, run.context);
  // 30 / 12 / 15 is 1/6 m per mm, so 12 mm are drawn 2 m long, a fifteenth of the 30 m width.
  EXPECT_NEAR(s.DeflectionScale, 30.0 / 12 / 15, 1e-12);
  EXPECT_NEAR(s.DeflectionScale * 12, 2, 1e-12);

  // This is a copy, since fitting the view projects the displaced shape anew.
  const auto before = s.picture.DisplacedProjection;
  // The correction is in metres while the shown rows are in millimetres: 0.005 m is 5 mm, drawn 5
  // / 6 = 0.833 m long.
  s.later.AddedDisplacement = {0.005, 0, 0};
  FitViewToModel(s);
  ASSERT_EQ(before.size(), s.picture.DisplacedProjection.size());
  // The fit shifts the whole picture; node 1 against node 3 (not moved).
  const auto shift = [](const std::vector<PlanePoint>& p, std::size_t a, std::size_t b) { return p[a].u - p[b].u; };
  // The correction moves every node alike, so the distance between two displaced nodes must not
  // change.
  EXPECT_NEAR(shift(s.picture.DisplacedProjection, 0, 2) - shift(before, 0, 2), 0, 1e-9);
  EXPECT_NEAR((s.picture.DisplacedProjection[0].u - s.picture.view.NodeProjection[0].u) -
                  (before[0].u - s.picture.view.NodeProjection[0].u),
              5 * s.DeflectionScale, 1e-9);
}

}  // namespace
}  // namespace tarvo::test
