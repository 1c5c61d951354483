#pragma once
// What the fragment routines work on, shared by their public routines and
// the steps they have in common.

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// What the fragment routines work on. `pick` is the dispatcher's window side:
// the pick starts and "Zakończ" go through it.
struct FragmentContext {
  EditorState& s;
  SelectionWindow& window;
  PickWindow& pick;
  UserInterface& ui;
};

}  // namespace tarvo
