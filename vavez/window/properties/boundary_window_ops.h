#pragma once
// The main window as the commands of switched-off, nonlinear and subsoil
// supports see it, and the registration of their slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerBoundaryServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                              UserInterface& ui);

}  // namespace tarvo
