#pragma once
// The facts the side panel and the pick menu of the results window are
// shown from. The core sets them as its work goes (a pick starts, a result
// is shown, a read-out is listed); the window computes from them and from
// the job which buttons and items show, their captions and whether they
// can be pressed.

#include <array>
#include <cstddef>

namespace tarvo {

// The buttons of the side panel that show a result; each is purple while
// its result is shown, blue otherwise.
enum class ResultButton { Ugiecia, Sily, Naprezenia, Reakcje, Odpory, Wyboczenie, Rozne, Count };

struct PanelFacts {
  // The main buttons can be pressed, and "Rysuj" with them; both are off
  // while a pick or a modal dialog of the panel runs.
  bool mainButtonsEnabled = true;
  bool drawEnabled = true;
  // A pick runs: the selection tools of PopupMenuWybor are offered.
  bool pickToolsShown = false;
  // The button "Zakończ" of the picks shows (and with it the item
  // "&Zakończ" of the selection menu).
  bool finishShown = false;
  // The item "&Zakończ" shows without the button (the cylinder and cone
  // fragments).
  bool finishItemAlone = false;
  // The critical-force pick of "Wyboczenie" runs.
  bool criticalForcePick = false;
  std::array<bool, static_cast<std::size_t>(ResultButton::Count)> resultShown{};

  // `EnableMainButtons`: the main buttons and "Rysuj" on or off.
  void enableMainButtons(bool enabled, bool drawButtonEnabled) {
    mainButtonsEnabled = enabled;
    drawEnabled = drawButtonEnabled;
  }
  // `SetPickMenuItems`: the selection tools and "Zakończ" offered or taken.
  void setPickMenuItems(bool shown) {
    pickToolsShown = finishShown = shown;
    finishItemAlone = false;
  }
  bool& shown(ResultButton b) { return resultShown[static_cast<std::size_t>(b)]; }
  bool shown(ResultButton b) const { return resultShown[static_cast<std::size_t>(b)]; }
};

}  // namespace tarvo
