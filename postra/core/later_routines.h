#pragma once
// Routines of the results core that the start-up, the variant choice and
// the combination sets already call but whose own commands come later:
// the status line, the view fit, the palette, the menu states and the
// loaders of the shown tables. Each does nothing until then, so the order
// of the calls is in place.

#include "postra/core/component_masks.h"
#include "postra/core/result_readers.h"
#include "postra/core/results_state.h"
#include "postra/core/stress_readers.h"

namespace tarvo {

inline void ShowVariantStatus(ResultsState&) {}
inline void FitViewToModel(ResultsState&) {}
inline void CentreView(ResultsState&) {}
inline void ResetZoom(ResultsState&) {}
inline void SetViewDirection(ResultsState&, int /*vertical*/, int /*axis*/) {}
inline void SetPickMenuItems(ResultsState&, int /*offer*/) {}
inline void SetDynamicsMenuCaptions(ResultsState&, int /*stage*/) {}
inline void ApplyMenuRange(ResultsState&) {}
inline void EnableMainButtons(ResultsState&, int /*panel*/, int /*group*/) {}

}  // namespace tarvo
