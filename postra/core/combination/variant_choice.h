#pragma once
// Which result the picture shows: one variant (a mode shape of dynamic
// results) or the envelope of the current combination set, the warnings
// about permanent variants, and the refresh of the picture after a change.
// The side buttons "Wariant" and "Obwiednia" and the up-down of the variant
// number all end here.

#include <cstdint>

#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Record 0 of <job>.OGL := the header; a failure is shown.
void WriteJobHeader(ResultsState& state, ResultsContext& context);

// Makes the envelope the shown result, remembering the variant shown so
// far; in a truss job the forces are led by N. The header is written.
VariantLoad SwitchToEnvelope(ResultsState& state, ResultsContext& context);

// "Brak wariantów o atrybucie STAŁY", "Jest tylko jeden wariant STAŁY"
// (choice among permanent variants) or "Są tylko warianty o atrybucie
// STAŁY" (summation), each a warning; the envelope is shown all the same.
void CheckPermanentVariants(const ResultsState& state, ResultsContext& context);

// Shows variant `variant` (1..B+A), or mode shape `variant` of dynamic
// results.
VariantLoad SelectVariantItem(ResultsState& state, ResultsContext& context, std::int32_t variant);
void RefreshView(ResultsState& state, ResultsContext& context);
// "reload": the shown tables emptied, the variant loaded again, the status
// line and the picture refreshed.
VariantLoad reloadVariant(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
