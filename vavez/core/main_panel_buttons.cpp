#include "vavez/core/main_panel_buttons.h"

namespace tarvo {

namespace {

constexpr std::array<MainButton, kMainButtonCount> kButtons = {
    MainButton::General,  MainButton::Nodes,    MainButton::Elements,    MainButton::Material,
    MainButton::Section,  MainButton::Hinges,   MainButton::Supports,    MainButton::Subsoil,
    MainButton::Constraints, MainButton::Show,  MainButton::Loads,       MainButton::Masses,
    MainButton::Calculation, MainButton::Recover, MainButton::Results,   MainButton::Draw,
    MainButton::Axes,     MainButton::Fragment, MainButton::Zoom,        MainButton::Menu,
    MainButton::Help};

// In the order of MainButton.
constexpr std::array<std::string_view, kMainButtonCount> kCaptions = {
    "Ogólne",     "Węzły",    "Elementy", "Materiał", "Przekrój", "Przeguby", "Podpory",
    "Podłoże",    "Więzy",    "Pokaż",    "Obciążenia", "Masy",   "Obliczenia", "Odzyskaj",
    "Wyniki",     "Rysuj",    "Osie",     "Fragment", "Powiększ", "M",        "?"};

}  // namespace

std::span<const MainButton> allMainButtons() { return kButtons; }

std::string_view mainButtonCaption(MainButton button) { return kCaptions[static_cast<std::size_t>(button)]; }

MainPanelState mainPanelStateOf(const TJobHeaderRec& header, bool loadsPanelShown) {
  return {header.kind(), header.readOnly != 0, loadsPanelShown};
}

MainButtonVisibility ShowMainButtons(bool visible, const MainPanelState& state) {
  MainButtonVisibility result;
  for (MainButton button : kButtons) result.set(button, visible);
  if (!visible) return result;
  if (state.readOnly) {
    result.set(MainButton::Nodes, false);
    result.set(MainButton::Elements, false);
    result.set(MainButton::Calculation, false);
    result.set(MainButton::Recover, false);
  }
  if (state.modelKind == ModelKind::StraightBeam) result.set(MainButton::Elements, false);
  if (state.loadsPanelShown) result.set(MainButton::Calculation, false);
  return result;
}

}  // namespace tarvo
