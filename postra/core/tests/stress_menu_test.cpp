// The stress menu's items by model kind and by variant or envelope, its
// first and second press, and the diagram flip kept in <job>.ZKB across a
// restart of the program.

#include <gtest/gtest.h>

#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/tests/bar_list_jobs.h"

namespace tarvo::test {
namespace {

using I = ModeItem;

TEST(StressMenu, FirstPressTurnsTheColourMapOnAndASecondOnlyRebuilds) {
  OpenedJob j("BELKA", fixedBeam);
  j.s.options.fullMenu = true;
  j.envelope();
  j.s.options.envelopeExtent = EnvelopeExtent::Together;
  // Force mode is switched on by hand so that the test can see the first press of the stress menu
  // switch it off.
  j.s.modes.ForceMode = true;
  ShowStressesMenu(j.s, j.context);
  EXPECT_TRUE(j.s.modes.StressMode);
  EXPECT_FALSE(j.s.modes.ForceMode);
  EXPECT_EQ(j.s.modes.StressComponent, 1);
  // Nothing was computed: the colour map, which shows one extreme.
  EXPECT_TRUE(j.s.resultMenus.item(ResultMenu::Stresses, I::RozkladKolorowy).checked);
  EXPECT_EQ(j.s.options.envelopeExtent, EnvelopeExtent::OnlyMaximum);
  EXPECT_FALSE(j.s.shown.ShownBarEndValues.empty());
  EXPECT_TRUE(j.s.panel.shown(ResultButton::Naprezenia));
  EXPECT_EQ(j.view.repaints, 1);

  // A read-out place and the Together extent are set between the presses to show what the second
  // press leaves alone. It neither repaints, so the count stays 1, nor resets the extent as the
  // first press did; it just rebuilds the items, and StareOdczyty shows now that a place exists.
  j.s.later.ReadoutPlaces = {{1, 1, 0, 0}};
  j.s.options.envelopeExtent = EnvelopeExtent::Together;
  ShowStressesMenu(j.s, j.context);
  EXPECT_EQ(j.view.repaints, 1);
  EXPECT_EQ(j.s.later.ReadoutPlaces.size(), 1u);
  EXPECT_EQ(j.s.options.envelopeExtent, EnvelopeExtent::Together);
  EXPECT_TRUE(j.s.resultMenus.item(ResultMenu::Stresses, I::StareOdczyty).visible);
}

TEST(StressMenu, ItemsByModelKindAndVariant) {
  OpenedJob j("BELKA", fixedBeam);  // two schemes
  j.s.options.fullMenu = true;
  ShowStressesMenu(j.s, j.context);
  // The order of this list is the order of the columns in the table below; the check pairs them by
  // index, so both have to be changed together.
  constexpr I kItems[] = {I::Skladowa, I::NormalnePlus, I::NormalneMinus, I::Normalne, I::Tnace, I::TnaceY,
                          I::TnaceZ, I::OdSkrecania, I::PelnaLista, I::WarZmienne, I::PrzebiegNaprezen};
  struct Case {
    ModelKind kind;
    bool envelope;
    std::array<bool, std::size(kItems)> shown;
  };
  constexpr bool o = true, _ = false;
  // An envelope replaces the separate plus and minus items with the single Normalne. The full list
  // belongs to the two trusses and the course item to the other kinds. The space frame and the
  // solid split the shear item into its Y and Z parts.
  const Case cases[] = {
      // kind                    env   Skł  N+  N-  N  Tn  Ty  Tz  Skr Pełna War Przebieg
      {ModelKind::PlaneTruss, false, {_, o, o, _, o, _, _, _, o, _, _}},
      {ModelKind::SpaceTruss, true, {_, _, _, o, o, _, _, _, o, o, _}},
      {ModelKind::PlaneFrame, false, {o, o, o, _, o, _, _, _, _, _, o}},
      {ModelKind::PlaneFrame, true, {o, _, _, o, o, _, _, _, _, _, o}},
      {ModelKind::Grillage, false, {o, o, o, _, o, _, _, o, _, _, o}},
      {ModelKind::SpaceFrame, true, {o, _, _, o, _, o, o, o, _, _, o}},
      {ModelKind::Solid, false, {o, o, o, _, _, o, o, o, _, _, o}},
  };
  for (const Case& c : cases) {
    // The last digit of the trace is 1 for an envelope and 0 for a variant; the digits before it
    // are the model kind.
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.envelope);
    // One open job serves all the rows by having its kind overwritten. Stress mode is already on,
    // so each call below is a second press, which rebuilds the items for the new kind.
    j.s.JobHeader.setKind(c.kind);
    // Variant 0 means the envelope, and 1 is the first scheme.
    j.s.variants.CurrentVariant[0] = c.envelope ? 0 : 1;
    ShowStressesMenu(j.s, j.context);
    for (std::size_t k = 0; k < std::size(kItems); ++k)
      EXPECT_EQ(j.s.resultMenus.item(ResultMenu::Stresses, kItems[k]).visible, c.shown[k]) << k;
  }
  // "M" up: neither the full list nor the course.
  j.s.options.fullMenu = false;
  // The same kind showed the full list in the first row of the table, so its absence here comes
  // from fullMenu.
  j.s.JobHeader.setKind(ModelKind::PlaneTruss);
  ShowStressesMenu(j.s, j.context);
  EXPECT_FALSE(j.s.resultMenus.item(ResultMenu::Stresses, I::PelnaLista).visible);
  EXPECT_FALSE(j.s.resultMenus.item(ResultMenu::Stresses, I::PrzebiegNaprezen).visible);
}

TEST(StressMenu, TheCourseItemStartsThePathPick) {
  OpenedJob j("BELKA", fixedBeam);
  j.s.options.fullMenu = true;
  ShowStressesMenu(j.s, j.context);
  // Choosing the item does not draw a course yet: it marks the action as pending and sets the
  // prompt for the pick that follows.
  ASSERT_TRUE(resultItemClick(j.s, j.context, ResultMenu::Stresses, I::PrzebiegNaprezen));
  EXPECT_TRUE(j.s.pick.flag(PendingAction::Courses));
  EXPECT_EQ(j.s.pick.CurrentPrompt, "Przebiegi naprężeń");
}

TEST(DiagramFlip, PickedBarsChangeSideAndKeepItAfterARestart) {
  OpenedJob j("LINIA", lineOfThree);
  ShowForcesMenu(j.s, j.context);
  ASSERT_TRUE(resultItemClick(j.s, j.context, ResultMenu::Forces, I::ZmianaStrony));
  EXPECT_EQ(j.s.pick.CurrentPrompt, "Wybierz belki do odwrócenia wykresu");
  EXPECT_EQ(j.view.topics.back(), "Siły wewnętrzne/Odwróć wykres");
  EXPECT_TRUE(j.s.pick.PickElements);
  // The picks are put in directly, without clicks in the view. They are bar numbers counted from
  // 1, so bars 1 and 3 are entries 0 and 2 of the flags, which turn to -1 while bar 2 stays at 1.
  j.s.pick.PickedItems = {1, 3};
  j.s.later.selectionTool = static_cast<int>(SelectionTool::None);
  ZakonczDzialania(j.s, j.context);
  ZakonczWyborClick(j.s, j.context);
  EXPECT_EQ(j.s.DiagramSideFlags, (std::vector<std::int8_t>{-1, 1, -1}));

  // A second run opens the same folder with a state of its own. Nothing is saved between the end
  // of the pick and this start, so the sides must already be on disk when the pick ends.
  ResultsRun again{j.dir / "setup.ini"};
  ASSERT_TRUE(again.start((j.dir / "LINIA.PRS").string()));
  EXPECT_EQ(again.state.DiagramSideFlags, (std::vector<std::int8_t>{-1, 1, -1}));
}

}  // namespace
}  // namespace tarvo::test
