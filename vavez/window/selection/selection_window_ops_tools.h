#pragma once
// The selection tools in the main window: the slots they fill and the menu
// items that call them.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;
struct EditorState;

// Fills the slots of the selection routines. They reach the window through
// `window` when they run, so they can be registered before it is made (its
// tool items are enabled by what is registered).
void registerSelectionTools(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui);

// "Płaszczyzną" and "O&dchyłka.." of the selection menu.
void connectSelectionMenu(TFormDane& window);

}  // namespace tarvo
