#pragma once
// The palette and the loaders of the shown tables, which the start-up, the
// variant choice and the combination sets already call but whose own
// commands come later. Each does nothing until then, so the order of the
// calls is in place.

#include "postra/core/results_state.h"
#include "postra/core/variant_status.h"
#include "postra/core/menu_states.h"
#include "postra/core/results_view.h"

namespace tarvo {

inline void SetDrawingColours(ResultsState&, int /*screen*/) {}
inline void LoadNodeDisplacements(ResultsState&) {}
inline void LoadDynamicDisplacements(ResultsState&) {}
inline void LoadBarForces(ResultsState&) {}
inline void LoadBarStresses(ResultsState&) {}
inline void LoadReactions(ResultsState&) {}
inline void LoadSubgradeReactions(ResultsState&) {}

}  // namespace tarvo
