#pragma once
// "Siatka danych": the model's node coordinates restored from the
// calculation nodes, for a model whose .WEZ was damaged after the
// calculation.

#include "postra/core/state/results_state.h"

namespace tarvo {

// After "Czy odtworzyć siatkę danych?" answered "Tak": .WEZ is read, each
// model node 1..header nodes that .WES holds takes its coordinates there,
// less the imperfection offsets of .IMP when the header adds them;
// auxiliary nodes are skipped and other nodes keep theirs. Then .WEZ is
// rewritten whole and "Sprawdź model" is shown. A failure is shown and
// nothing is written. True when .WEZ was written.
bool RestoreDataGrid(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
