#pragma once
// The speed buttons of the model editor's main panel and when each is shown.
// The window applies the visibility; the rule lives here so it can be tested
// without one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "jobfiles/codes.h"
#include "jobfiles/job_header.h"

namespace tarvo {

enum class MainButton : std::uint8_t {
  General,      // "Ogólne"
  Nodes,        // "Węzły"
  Elements,     // "Elementy"
  Material,     // "Materiał"
  Section,      // "Przekrój"
  Hinges,       // "Przeguby"
  Supports,     // "Podpory"
  Subsoil,      // "Podłoże"
  Constraints,  // "Więzy"
  Show,         // "Pokaż"
  Loads,        // "Obciążenia"
  Masses,       // "Masy"
  Calculation,  // "Obliczenia"
  Recover,      // "Odzyskaj"
  Results,      // "Wyniki"
  Draw,         // "Rysuj"
  Axes,         // "Osie"
  Fragment,     // "Fragment"
  Zoom,         // "Powiększ"
  Menu,         // "M"
  Help,         // "?"
};
inline constexpr std::size_t kMainButtonCount = 21;

std::span<const MainButton> allMainButtons();
std::string_view mainButtonCaption(MainButton button);

// What the rule depends on.
struct MainPanelState {
  ModelKind modelKind = ModelKind::PlaneFrame;
  bool readOnly = false;         // header +367 not 0
  bool loadsPanelShown = false;
};
MainPanelState mainPanelStateOf(const TJobHeaderRec& header, bool loadsPanelShown);

class MainButtonVisibility {
 public:
  bool shown(MainButton button) const { return shown_[static_cast<std::size_t>(button)]; }
  void set(MainButton button, bool shown) { shown_[static_cast<std::size_t>(button)] = shown; }

 private:
  std::array<bool, kMainButtonCount> shown_{};
};

// Every button shown or hidden at once: with `visible` false all are hidden;
// with true all are shown except "Węzły", "Elementy", "Obliczenia" and
// "Odzyskaj" in a read-only job, "Elementy" in a straight beam, and
// "Obliczenia" while the loads panel is open.
MainButtonVisibility ShowMainButtons(bool visible, const MainPanelState& state);

}  // namespace tarvo
