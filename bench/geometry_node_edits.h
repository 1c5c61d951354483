#pragma once
// The node rows of geometry_benchmark: "Razem automat" and the rotation of
// one storey.

#include "common/core/user_interface.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::bench {

// A few nodes appended a millimetre from existing ones, then "Razem
// automat" with 0.01 m over the whole model (the purge, the merge, the
// files and the undo snapshot); then the nodes of the first floor turned
// by 90° about the vertical through the middle of the plan, as one run of
// the rotation's dialog with its files and snapshot. Prints each count and
// time. False after a message.
bool benchNodeEdits(EditorState& state, ScriptedUserInterface& ui, PickWindow& pick, const UndoState& undo);

}  // namespace tarvo::bench
