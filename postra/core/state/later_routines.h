#pragma once
// The routines that the start-up, the variant choice and the combination
// sets call after each change of variant (status line, view fit, palette
// and the loaders of the shown tables), gathered in one include.

#include "postra/core/results/component_masks.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/state/results_state.h"
#include "postra/core/state/results_view.h"
#include "postra/core/state/variant_status.h"
