#pragma once
// The slots of the node commands beyond the move: joining and merging,
// rotating and mirroring, nodes on a line or an arc and the slide along a
// line, each run with its dialogs on the window as it is when it runs.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerNodeEditServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                              UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
