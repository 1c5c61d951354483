#pragma once
// The main window as the scheme commands see it, and the registration of
// the scheme slots of LoadServices.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerSchemeServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui);

}  // namespace tarvo
