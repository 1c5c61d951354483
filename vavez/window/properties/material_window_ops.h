#pragma once
// The main window as the material commands see it, and the registration of
// the material slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerMaterialServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                              UserInterface& ui);

}  // namespace tarvo
