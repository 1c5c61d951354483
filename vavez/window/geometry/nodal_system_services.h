#pragma once
// The nodal systems, imperfections, construction axes and levels and the
// underlay dialog in the main window: the slots they fill, with their
// dialogs, reaching the window through `window` when they run.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;
struct EditorState;

void registerNodalSystemServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui);

}  // namespace tarvo
