#pragma once
// The routines that the start-up, the variant choice and the combination
// sets call after each change of variant (status line, view fit, palette,
// menu states and the loaders of the shown tables), gathered in one include.

#include "postra/core/component_masks.h"
#include "postra/core/menu_states.h"
#include "postra/core/result_readers.h"
#include "postra/core/results_state.h"
#include "postra/core/results_view.h"
#include "postra/core/stress_readers.h"
#include "postra/core/variant_status.h"
