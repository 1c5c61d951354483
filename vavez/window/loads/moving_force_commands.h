#pragma once
// Single moving and field forces of the open scheme in the window: the
// moving-force menu, "Dodaj siłę.." with the dialog "Siła ruchoma", and the
// window picks that edit, delete and list forces with the steps that end
// them.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;
struct EditorState;

void registerMovingForceServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                                 UserInterface& ui);

}  // namespace tarvo
