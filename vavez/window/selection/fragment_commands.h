#pragma once
// The fragment commands in the main window: their routines registered into
// the service slots, made before the window exists and reaching it when they
// run.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

// `settings` gives the fragment dialogs their colour; not owned.
void registerFragmentServices(EditorState& state, std::function<TFormDane&()> window, const Settings& settings,
                              UserInterface& ui);

}  // namespace tarvo
