#pragma once
// "Przedział wart..": the coloured display limited to a range of values,
// chosen in the window "Przedział".

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

// Opens "Przedział" at DialogPlace; after "OK" sets WholeRange and
// ShownRange and repaints.
void SetValueRange(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
