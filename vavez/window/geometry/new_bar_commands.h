#pragma once
// The bar drawing and the elements menu in the main window: the slots they
// fill. They reach the window through `window` when they run, so they can
// be registered before it is made.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

class TFormDane;
struct EditorState;

void registerNewBarServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                            UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
