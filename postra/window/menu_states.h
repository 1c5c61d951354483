#pragma once
// The state of the results window's side panel and of the pick menu as the
// job asks for them: statics or dynamics, the menu range "M", the analysis,
// the counts of the header, a buckling display, the animation and the zoom.
// Which buttons show and their captions change when the job opens, "M" is
// pressed or statics and dynamics change; whether they can be pressed, the
// pick tools, "Zakończ" and the colour of the result buttons follow the
// facts the core keeps (ResultsState::panel). The window shows the result.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

struct ResultsState;

enum class PanelControl {
  Wariant, M, Obwiednia, Ugiecia, Sily, Naprezenia, Reakcje, Odpory, Rozne, Wyboczenie,
  Pokaz, Sufler, Nieliniowe, Dane, Rysuj, Zakoncz, Osie, Fragment, Powieksz,
  GroupBoxMenu, GroupBoxOFP,
  Count
};

// True for the buttons that show a result (purple while it is shown).
bool isResultButton(PanelControl c);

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

// "Nr:" and UpDownNrWar show as ResultsState::options.variantNumberShown says.
struct SidePanel {
  SidePanel();
  std::array<PanelButton, static_cast<std::size_t>(PanelControl::Count)> controls;
  bool zoomHintShown = false;  // the status bar's "Skala 1:1"
  PanelButton& operator[](PanelControl c) { return controls[static_cast<std::size_t>(c)]; }
  const PanelButton& operator[](PanelControl c) const { return controls[static_cast<std::size_t>(c)]; }
};

// The groups of the panel shown or hidden (hidden while the job opens),
// with the captions of statics or dynamics.
void SetDynamicsMenuCaptions(SidePanel& panel, ResultsState& state, bool shown);
// The buttons the job has in the range "M" gives, statics or dynamics.
void ApplyMenuRange(SidePanel& panel, ResultsState& state);
// Whether the buttons can be pressed, "Zakończ" and the colours of the
// result buttons, from the facts of ResultsState::panel.
void EnableMainButtons(SidePanel& panel, const ResultsState& state);
// The selection tools of PopupMenuWybor the running pick offers.
PickMenuItems SetPickMenuItems(const ResultsState& state);

// 0 when equal, 1 when b < a, -1 otherwise.
int CompareIntegers(std::int64_t a, std::int64_t b);

}  // namespace tarvo
