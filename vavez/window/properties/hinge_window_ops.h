#pragma once
// The main window as the hinge and end-zone commands see it, and the
// registration of their slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerHingeServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                           UserInterface& ui);

}  // namespace tarvo
