#pragma once
// The full lists the end of a read-out's pick may open, and the governing
// variable variants of one place of the envelope.

#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/readouts/governing_variants.h"
#include "postra/core/readouts/reaction_commands.h"
#include "postra/core/readouts/subgrade_commands.h"
#include "postra/core/state/results_state.h"
