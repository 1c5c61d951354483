#pragma once
// The subgrade-reaction read-out and lists: the starts of the read-out, the
// list and the chart, the list along picked nodes (also on a layered
// subsoil) and the value list of the read-out places in every variant.

#include <array>
#include <string>

#include "postra/core/state/results_state.h"

namespace tarvo {

// The component a subgrade read-out or list takes when it has none: the
// tangential X or Y item that is checked, the tangential value with
// "Odpór styczny", else the normal value (the third for the surface and
// grillage kinds, the second for the others).
std::array<bool, 3> defaultSubgradeComponents(const ResultsState& state);

// "Odczyt": the options (full menu), then a pick of places.
void StartSubgradeReadout(ResultsState& state, ResultsContext& context);
// "Lista": the options (full menu), then a pick of nodes.
void StartSubgradeList(ResultsState& state, ResultsContext& context);
// The end of the list pick: the pick tool applied, then the list.
void ListSubgradeReactions(ResultsState& state, ResultsContext& context);
// The list of PickedItems as they stand ("Stara lista" too).
void listSubgradeOfPickedItems(ResultsState& state, ResultsContext& context);
// "Lista odporów" with " MAX/MIN", " MAX" or " MIN" in the envelope.
std::string subgradeListTitle(const ResultsState& state);
// "Pełna lista": every read-out place in every variant.
void ListSubgradeValues(ResultsState& state, ResultsContext& context);
// "Wykresy": a path pick for the subgrade chart.
void StartSubgradeChart(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
