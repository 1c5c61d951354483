#pragma once
// "Cięgna": picked bars made cables (limited in compression by Euler's
// force or by a given force, or in tension by a breaking force), made plain
// bars again, or read out. The bars change in the bar table only; the bar
// file takes them with its next rewrite.

#include <functional>
#include <utility>

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// TFormCiegna on the kept settings: true on "OK" with them rewritten.
using CableDialog = std::function<bool(CableSettings& settings)>;

// The picked bar as the settings make it a cable: kind 2 (Euler, the force
// kept) or 3 with the force; no hinges at either end.
void makeCable(TBarRec& bar, const CableSettings& settings);
// A plain bar again: kind 0, force 0; the hinges stay off.
void removeCable(TBarRec& bar);

class CableCommands {
 public:
  CableCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                CableDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)) {}

  void AssignCables();
  // 1 "Usuń", 0 "Odczyt".
  void StartCableReadout(int mode);
  // Run on every completed pick: assign or remove.
  void SetBarCableState(bool assign);

 private:
  void startBarPick(bool* flag, PickPurpose purpose, const char* prompt, bool cablesOnly);

  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  CableDialog dialog_;
};

}  // namespace tarvo
