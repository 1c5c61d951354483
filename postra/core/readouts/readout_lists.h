#pragma once
// The full lists the end of a read-out's pick may open, and the governing
// variable variants of one place of the envelope: those not in the headers
// included here do nothing until the read-out and list commands that own
// them fill them.

#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/readouts/governing_variants.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

inline void ListFullReactionReadout(ResultsState&) {}
inline void ListReactionValues(ResultsState&) {}
inline void ListSubgradeValues(ResultsState&) {}

}  // namespace tarvo
