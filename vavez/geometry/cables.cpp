/*
 * Runs the cable commands: choose settings, pick bars, then change them in the bar table.
 * AssignCables lets the dialog edit the settings kept in the editor state, and SetBarCableState
 * reads them from there when a pick completes. Assigning, removing and reading out share
 * startBarPick, which differs by the flag, purpose, prompt and set of pickable bars. The changes
 * stay in memory, with the model marked as changed.
 */
#include "vavez/geometry/cables.h"

#include "common/picture/view_state.h"

namespace tarvo {

void makeCable(TBarRec& bar, const CableSettings& settings) {
  if (settings.CableEulerLimit != 0) {
    // Euler's force needs no value: what the bar held stays.
    bar.kind = static_cast<std::uint8_t>(BarKind::CableEuler);
  } else {
    bar.kind = static_cast<std::uint8_t>(BarKind::CableLimited);
    bar.designLengthOrLimit = static_cast<float>(settings.CableForce);
  }
  // Both kinds of cable lose their end codes, and removeCable does not bring them back.
  bar.firstEndCode = bar.secondEndCode = 0;
}

void removeCable(TBarRec& bar) {
  bar.kind = static_cast<std::uint8_t>(BarKind::Ordinary);
  // The field is shared between a cable's force and a design length, so a leftover force would be
  // read as a length on the plain bar.
  bar.designLengthOrLimit = 0;
}

void CableCommands::startBarPick(bool* flag, PickPurpose purpose, const char* prompt, bool cablesOnly) {
  ModelStore& store = s_.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  // Starts with nothing pickable and admits bars one by one, so the result has one entry per bar
  // as the table does.
  std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
  for (std::size_t b = 0; b < pickable.size(); ++b) {
    const TBarRec& bar = store.BarTable()[b];
    // Removal and readout accept a cable outside the current view, while assigning requires the
    // bar to be on screen. Hidden bars are excluded either way by the line that follows.
    const bool takes = cablesOnly ? bar.isCable()
                                  : IsBarOnScreen(s_.view, tables, s_.view.area.width, s_.view.area.height,
                                                  static_cast<std::int32_t>(b + 1));
    pickable[b] = takes ? store.BarVisible()[b] : 0;
  }
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  StartPick(s_, pick_, {flag, PickTarget::Elements, purpose, SelectionTool::Window, prompt});
  s_.display.PokazCieg = true;
  w_.setMenuItemChecked("PokazCieg", true);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  if (s_.geometryServices.DrawCableBars) s_.geometryServices.DrawCableBars();
  w_.drawElementPickMarks();
  w_.redraw();
}

void CableCommands::AssignCables() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Cięgna/Zadaj");
  w_.EnableMainButtons(false, false);
  // Without a dialog, or when it is cancelled, the buttons are enabled again and no pick begins.
  if (!dialog_ || !dialog_(s_.data.cableSettings)) {
    w_.EnableMainButtons(true, true);
    return;
  }
  w_.EnableMainButtons(false, false);
  startBarPick(&s_.flags.CablesPending, PickPurpose::Edit, "Zadawanie cięgien - wybierz belki", false);
}

void CableCommands::StartCableReadout(int mode) {
  if (w_.prompterShown()) w_.showPrompterTopic(mode == 1 ? "Elementy/Cięgna/Usuń" : "Elementy/Cięgna/Odczyt");
  w_.EnableMainButtons(false, mode == 0);
  if (mode == 1)
    startBarPick(&s_.flags.RemoveCablesPending, PickPurpose::Edit, "Usuwanie cięgien - wybierz belki", true);
  else
    startBarPick(&s_.flags.CableReadoutPending, PickPurpose::Readout, "Odczyt danych - wybierz cięgna", true);
}

void CableCommands::SetBarCableState(bool assign) {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  ModelStore& store = s_.store;
  store.setModelChanged();
  auto bars = store.editableBars();
  for (std::int32_t b : s_.pick.PickedItems) {
    // Picked numbers count from 1; one outside the table is skipped and the rest are still
    // handled.
    if (b < 1 || static_cast<std::size_t>(b) > bars.size()) continue;
    TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (assign) makeCable(bar, s_.data.cableSettings);
    else removeCable(bar);
  }
  if (assign && s_.geometryServices.DrawCableBars) s_.geometryServices.DrawCableBars();
  else w_.redraw();
}

}  // namespace tarvo
