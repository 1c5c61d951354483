#pragma once
// The state of the results window's side panel and of the pick menu as the
// job asks for them: statics or dynamics, the menu range "M", the analysis,
// the counts of the header, a buckling display, the animation and the zoom.
// The routines change the plain values below; the window shows them.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

struct ResultsState;

enum class PanelControl {
  Wariant, M, Obwiednia, Ugiecia, Sily, Naprezenia, Reakcje, Odpory, Rozne, Wyboczenie,
  Pokaz, Sufler, Nieliniowe, Dane, Rysuj, Zakoncz, Osie, Fragment, Powieksz,
  GroupBoxMenu, GroupBoxOFP, NrWar,  // "Nr:" with UpDownNrWar
  Count
};

struct PanelButton {
  bool visible = true;
  bool enabled = true;
  bool blue = true;  // the type of a result button: blue until its mode shows
  std::string caption;
  std::string hint;
};

// Visibility of the selection tools of PopupMenuWybor.
struct PickMenuItems {
  bool removeReadouts = false;  // "Usuń odczyty"
  bool window = false;          // "&Wybór oknem"
  bool segment = false;         // "&Odcinkiem"
  bool polyline = false;        // "&Linią łamaną"
  bool arc = false;             // "Ł&ukiem"
  bool polygon = false;         // "Wielo&kątem"
  bool plane = false;           // "Płaszczyną"
  bool tolerance = false;       // "O&dchyłka.."
  bool finish = false;          // "&Zakończ"
};

struct SidePanel {
  SidePanel();
  std::array<PanelButton, static_cast<std::size_t>(PanelControl::Count)> controls;
  PickMenuItems pickMenu;
  bool zoomHintShown = false;  // the status bar's "Skala 1:1"
  // Set by their owners: a read-out is listed; the critical-force pick of
  // "Wyboczenie" runs.
  bool readoutsExist = false;
  bool criticalForcePick = false;
  PanelButton& operator[](PanelControl c) { return controls[static_cast<std::size_t>(c)]; }
  const PanelButton& operator[](PanelControl c) const { return controls[static_cast<std::size_t>(c)]; }
};

void SetPickMenuItems(ResultsState& state, bool shown);
void SetDynamicsMenuCaptions(ResultsState& state, bool shown);
void EnableMainButtons(ResultsState& state, bool enabled, bool drawEnabled);
void ApplyMenuRange(ResultsState& state);
void ResetPanelButtonColours(ResultsState& state);

// 0 when equal, 1 when b < a, -1 otherwise.
int CompareIntegers(std::int64_t a, std::int64_t b);
// True when a component of the mask differs by more than 1e-6.
bool ComponentsDiffer(const std::array<std::uint8_t, 6>& mask, const std::array<double, 6>& a,
                      const std::array<double, 6>& b);

}  // namespace tarvo
