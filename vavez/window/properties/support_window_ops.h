#pragma once
// The main window as the support commands see it, and the registration of
// the support slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerSupportServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui);

}  // namespace tarvo
