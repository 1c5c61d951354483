/*
 * Builds the rows of the show menu from top to bottom out of the job header, the files present and
 * the current state. Each row carries its visibility and, where given, a tick and a caption. The
 * pass also writes to the state: ticks whose list has become empty are dropped, and one visibility
 * flag is kept for the next call, so the order of the steps matters.
 */
#include "postra/core/readouts/show_menu.h"

#include "common/core/pick_tolerance.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

bool anyBarHinge(const ResultsState& state) {
  for (const TBarRec& b : state.model.CalcBars)
    if (b.firstEndCode != 0 || b.secondEndCode != 0) return true;
  return false;
}

std::string formatCaption(std::uint8_t decimals) {
  // The high bit replaces the count by a plus sign: 3 gives "Format (3)", while any value from 128
  // up gives "Format (+)".
  if (decimals & 0x80) return "Format (+)";
  return "Format (" + std::to_string(decimals) + ")";
}

}  // namespace

std::vector<ShowMenuItem> PrepareShowMenu(ResultsState& state) {
  const TJobHeaderRec& h = state.JobHeader;
  const bool full = state.options.fullMenu;
  const int kind = static_cast<int>(h.kind());
  const NumberFormat format = resultsNumberFormat(state);
  LaterSubsystemValues& later = state.later;
  std::vector<ShowMenuItem> items;
  // An omitted tick or caption stays empty, which tells the menu to leave that property alone.
  // Passing false instead would clear the tick.
  auto add = [&](const char* name, bool visible, std::optional<bool> checked = {}, std::string caption = {}) {
    items.push_back({name, visible, checked, std::move(caption)});
  };
  add("PodkladCAD", state.job.exists("CAD") && h.viewProjection == 3);
  const bool both = state.job.exists("PRS") && state.job.exists("PRD");
  add("Statyka", both);
  add("Dynamika", both);
  add("MasySkupione", state.job.exists("MAS") && state.dynamics);
  add("FormatLiczb", full, {}, formatCaption(h.screenDecimals));
  add("Odchylka", true, {}, "Odchyłka (" + pickToleranceText(state.pickTolerance, format) + ")");
  static constexpr const char* kLanguages[] = {"Polski", "Angielski", "Niemiecki", "InnyJezyk"};
  for (int k = 0; k < 4; ++k) add(kLanguages[k], true, h.descriptionLanguage == k);
  add("ZmienOpis", h.descriptionLanguage >= 1 && h.descriptionLanguage <= 3);
  const bool coordinates = !later.CoordinateReadouts.empty();
  // Cleared before the row is added, so the row already shows the dropped tick.
  if (!coordinates) state.drawing.checks.coordinates = false;
  add("PokazWsp", coordinates, state.drawing.checks.coordinates);
  for (const char* name : {"UsunWybraneWsp", "UsunWszystkieWsp", "TylkoMarkery"}) add(name, coordinates);
  const bool dimensions = !later.DimensionList.empty();
  if (!dimensions) state.drawing.checks.userDimensions = false;
  add("PokazWymiary", dimensions, state.drawing.checks.userDimensions);
  for (const char* name : {"UsunWybraneWym", "UsunWszystkieWym"}) add(name, dimensions);
  // Reads the flag left by the previous call, so this row has to stay ahead of the assignment
  // below.
  add("WymiaryMenu", full && later.dimensionMenuShown);
  add("Odleglosci", full && !state.modes.DeflectedView);
  const bool overall = h.viewProjection > 0 && h.fillFactor < 0.9f;
  add("Gabaryty", overall);
  later.dimensionMenuShown = overall;
  for (const char* name : {"NumeracjeMenu", "RozneMenu", "UkladyBelek", "IkonyWezlow", "PoleRobocze"}) add(name, full);
  add("NumeryBelek", h.activeBarCount > 0);
  add("UkladyMenu", full && kind > 2);
  add("UkladyWezlowe", full && !state.model.NodalSystems.empty());
  add("IkonyPodpor", h.supportCount > 0);
  // One bar with a nonzero end code is enough, and so is either file without such a bar.
  const bool hinges = anyBarHinge(state) || state.job.exists("PGP") || state.job.exists("PGO");
  add("Przeguby", hinges, state.drawing.checks.hinges);
  add("IkonaPrzegubu", hinges && kind < 7);
  bool maxPlaces = !isPending(state, PendingAction::CriticalForces);
  // While the deflection button is shown, materials are required, and sections too for kinds up to
  // 6: kind 4 with one material and no section hides the row, kind 8 shows it.
  if (maxPlaces && state.panel.shown(ResultButton::Ugiecia))
    maxPlaces = h.materialCount > 0 && (kind > 6 || h.sectionCount > 0);
  add("MiejscaMax", maxPlaces);
  const std::string step = FormatReal(RealMode::Variable, 4, state.AnalysisStep, 2, format);
  const bool stepShown = full && ((kind >= 3 && kind <= 6) || kind == 10) && h.activeBarCount > 0;
  add("KrokAnalizy", stepShown, {}, "Krok analizy (" + step + " m)");
  return items;
}

}  // namespace tarvo
