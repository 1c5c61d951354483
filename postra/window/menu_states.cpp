#include "postra/window/menu_states.h"

#include <cmath>
#include <utility>

#include "postra/core/state/results_state.h"

namespace tarvo {

namespace {

using enum PanelControl;

struct InitialButton {
  PanelControl control;
  const char* caption;
  const char* hint;
};

constexpr InitialButton kInitial[] = {
    {Wariant, "Wariant", "Mnożnik obciążenia, obliczeniowe, charakterystyczne"},
    {M, "M", "Pełny zakres menu"},
    {Obwiednia, "Obwiednia", "Atrybuty, razem czy osobno"},
    {Ugiecia, "Ugięcia", "Przemieszczenia, strzałki ugięcia"},
    {Sily, "Siły wew.", "Siły wewnętrzne w układach prętowych"},
    {Naprezenia, "Naprężenia", ""},
    {Reakcje, "Reakcje", "Widoki i wartości"},
    {Odpory, "Odpory", "Widoki i wartości"},
    {Rozne, "Różne", "Dane o iteracjach, cięgna, nieliniowe"},
    {Wyboczenie, "Wyboczenie", "Siły krytyczne i postacie wyboczenia"},
    {Pokaz, "Pokaż", "Suflera i różne wielkości modelu"},
    {Sufler, "?", "Sufler"},
    {Nieliniowe, "Nieliniowe", ""},
    {Dane, "Dane", "Wywołanie modułu prezentacji danych"},
    {Rysuj, "Rysuj", "Rysunek na drukarce, do pliku lub schowka"},
    {Zakoncz, "Zakończ", ""},
    {Osie, "Osie", "Zmiana punktu patrzenia"},
    {Fragment, "Fragment", "Wybór fragmentu modelu"},
    {Powieksz, "Powiększ", "Powiększanie modelu"},
    {GroupBoxMenu, "", ""},
    {GroupBoxOFP, "", ""},
};

bool nonlinearAnalysis(const TJobHeaderRec& h) { return h.analysisKind == 0 || h.analysisKind == 3; }

void setNrWar(ResultsState& state, bool shown) { state.options.variantNumberShown = shown; }

constexpr std::pair<PanelControl, ResultButton> kResultButtons[] = {
    {Ugiecia, ResultButton::Ugiecia}, {Sily, ResultButton::Sily},     {Naprezenia, ResultButton::Naprezenia},
    {Reakcje, ResultButton::Reakcje}, {Odpory, ResultButton::Odpory}, {Wyboczenie, ResultButton::Wyboczenie},
    {Rozne, ResultButton::Rozne}};

// Dynamics shows only the eigenvector, the frequencies and the view.
void dynamicsPanel(SidePanel& p, ResultsState& state, bool shown) {
  setNrWar(state, shown && state.JobHeader.frequencyCount > 1);
  for (PanelControl c : {Wariant, Obwiednia, Sily, Naprezenia, Reakcje, Odpory, Wyboczenie}) p[c].visible = false;
  state.options.fullMenu = true;
  p[M].visible = false;
  p[Ugiecia].caption = "Wektor";
  p[Ugiecia].hint = "Postać wektora własnego";
  p[Rozne].caption = "Częstości";
  p[Rozne].hint = "Lista wartości i dokładności";
}

}  // namespace

bool isResultButton(PanelControl c) {
  for (const auto& [control, result] : kResultButtons)
    if (c == control) return true;
  return false;
}

SidePanel::SidePanel() {
  for (const InitialButton& b : kInitial) {
    PanelButton& button = (*this)[b.control];
    button.caption = b.caption;
    button.hint = b.hint;
  }
  (*this)[Zakoncz].visible = false;
}

PickMenuItems SetPickMenuItems(const ResultsState& state) {
  PickMenuItems m;
  const bool shown = state.panel.pickToolsShown;
  const bool full = state.options.fullMenu;
  const ModelKind kind = state.JobHeader.kind();
  m.removeReadouts = shown && !state.later.ReadoutPlaces.empty();
  m.window = m.segment = m.tolerance = shown;
  m.finish = shown || state.panel.finishShown || state.panel.finishItemAlone;
  m.polyline = m.polygon = shown && full && kind != ModelKind::StraightBeam;
  m.arc = shown && kind != ModelKind::StraightBeam;
  m.plane = shown && full && isSpaceModel(kind);
  if (const unsigned offered = state.later.offeredTools; offered != 0) {
    auto has = [offered](SelectionTool t) { return (offered & (1u << static_cast<unsigned>(t))) != 0; };
    m.window = m.window && has(SelectionTool::Window);
    m.segment = m.segment && has(SelectionTool::Segment);
    m.polyline = m.polyline && has(SelectionTool::Polyline);
    m.arc = m.arc && has(SelectionTool::Arc);
    m.polygon = m.polygon && has(SelectionTool::Polygon);
    m.plane = m.plane && has(SelectionTool::Plane);
  }
  return m;
}

void SetDynamicsMenuCaptions(SidePanel& p, ResultsState& state, bool shown) {
  const TJobHeaderRec& h = state.JobHeader;
  for (PanelControl c : {GroupBoxMenu, GroupBoxOFP, Pokaz, Dane, Rysuj}) p[c].visible = shown;
  p[Nieliniowe].visible = shown && state.options.fullMenu && nonlinearAnalysis(h);
  if (!state.dynamics) {
    setNrWar(state, shown && state.variantCount() > 1);
    return;
  }
  dynamicsPanel(p, state, shown);
}

void EnableMainButtons(SidePanel& p, const ResultsState& state) {
  const PanelFacts& facts = state.panel;
  const bool enabled = facts.mainButtonsEnabled;
  const bool animating = state.options.animation;
  const bool noBuckling = !facts.shown(ResultButton::Wyboczenie);
  for (PanelControl c : {Wariant, Obwiednia}) p[c].enabled = enabled && noBuckling;
  for (PanelControl c : {Ugiecia, Sily, Naprezenia, Reakcje, Odpory, Wyboczenie, Rozne, Nieliniowe, Dane, Sufler})
    p[c].enabled = enabled;
  for (PanelControl c : {Pokaz, Fragment, Powieksz}) p[c].enabled = enabled && !animating;
  p[Rysuj].enabled = facts.drawEnabled && !animating;
  p[Osie].enabled = !animating;
  p.zoomHintShown = state.ZoomFactor != 1.0;
  p[Zakoncz].visible = facts.finishShown;
  for (const auto& [control, result] : kResultButtons) p[control].blue = !facts.shown(result);
}

void ApplyMenuRange(SidePanel& p, ResultsState& state) {
  const TJobHeaderRec& h = state.JobHeader;
  const bool full = state.options.fullMenu;
  p[M].hint = full ? "Skrócony zakres menu" : "Pełny zakres menu";
  if (state.dynamics) {
    dynamicsPanel(p, state, true);
    p[Rozne].visible = true;
    p[Nieliniowe].visible = false;
    return;
  }
  // Back from dynamics the statics buttons show again.
  for (PanelControl c : {Wariant, Sily, M}) p[c].visible = true;
  const std::int32_t variants = state.variantCount();
  setNrWar(state, variants >= 2 && !state.panel.criticalForcePick);
  p[Obwiednia].visible = variants > 1;
  p[Ugiecia].caption = "Ugięcia";
  p[Ugiecia].hint = "Przemieszczenia, strzałki ugięcia";
  p[Rozne].caption = "Różne";
  p[Rozne].hint = "Dane o iteracjach, cięgna, nieliniowe";
  const bool materials = h.materialCount > 0, sections = h.sectionCount > 0;
  if (isBarModel(h.kind())) {
    p[Naprezenia].visible = sections && full;
    p[Wyboczenie].visible = full && materials && sections;
  }
  p[Reakcje].visible = h.elasticSupportCount > 0;
  p[Odpory].visible = h.subsoilElementCount > 0 || state.job.exists("SWZ");
  p[Nieliniowe].visible = materials && sections && nonlinearAnalysis(h);
}

int CompareIntegers(std::int64_t a, std::int64_t b) {
  if (a == b) return 0;
  return b < a ? 1 : -1;
}


}  // namespace tarvo
