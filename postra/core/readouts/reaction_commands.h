#pragma once
// The reaction read-out and lists: the starts of the read-out, the list and
// the chart or course pick, the list along picked support nodes with its
// sums and per-metre averages, and the two tables a finished read-out
// opens: every variant's reactions and the envelope led by each component.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

// "Odczyt": the options (full menu), then a pick of support nodes.
void StartReactionReadout(ResultsState& state, ResultsContext& context);
// "Lista": the options (full menu), then a pick of support nodes.
void StartReactionList(ResultsState& state, ResultsContext& context);
// The end of the list pick: the pick tool applied, then the list.
void ListReactions(ResultsState& state, ResultsContext& context);
// The list of PickedItems as they stand ("Stara lista" too).
void listReactionsOfPickedItems(ResultsState& state, ResultsContext& context);
// "Lista reakcji" with " (MAX/MIN)", " (MAX)" or " (MIN)" in the envelope.
std::string reactionListTitle(const ResultsState& state);
// The length each node of a chain stands for: half the way to its
// neighbours along the chain, from the cumulative distances.
std::vector<double> tributaryLengths(const std::vector<double>& distances);
// "Pełna lista": the reactions of every variant at the read-out nodes.
void ListReactionValues(ResultsState& state, ResultsContext& context);
// "Pełny odczyt": the envelope at each read-out node led by each component
// that is non-zero in some variant.
void ListFullReactionReadout(ResultsState& state, ResultsContext& context);
// "Wykres" (chart) or "Przebiegi" (course) along picked support nodes.
void StartReactionChart(ResultsState& state, ResultsContext& context, bool chart);

// The support record (index into ShownReactions) of calculation node
// `node` (1-based); none when no support stands there.
std::optional<std::size_t> supportRecordOfNode(const ResultsState& state, std::int32_t node);

}  // namespace tarvo
