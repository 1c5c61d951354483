#pragma once
// The duplication row of geometry_benchmark.

#include "common/core/user_interface.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::bench {

// The ground storey (every bar with both ends at most one storey, and a
// little, above the lowest node) copied five times upward by the height of the model, with
// its supports and loads, as one command with its files and undo snapshot;
// prints the count of motif bars and the time. False after a message.
bool benchDuplication(EditorState& state, UserInterface& ui, PickWindow& pick, const UndoState& undo);

}  // namespace tarvo::bench
