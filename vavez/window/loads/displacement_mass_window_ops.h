#pragma once
// The main window as the displacement, mass and rotation commands see it,
// and the registration of their slots of LoadServices.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/loads/force_window.h"
#include "vavez/loads/load_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

// Runs `body` with the window the scheme commands see, as LoadWindow and
// ForceWindow, while the main window is there.
using SchemeWindowBody = std::function<void(LoadWindow&, ForceWindow&)>;
using SchemeWindowRunner = std::function<void(const SchemeWindowBody&)>;

void registerDisplacementMassServices(EditorState& state, std::function<TFormDane*()> window,
                                      const Settings& settings, UserInterface& ui, SchemeWindowRunner schemeWindow);

}  // namespace tarvo
