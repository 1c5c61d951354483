#pragma once
// What the results core calls of the lists, buckling and nonlinear re-run
// subsystem. The starts of the model editor and of the solver are built
// now, and the nonlinear dialog reports that no derived job was written;
// the critical forces do nothing until that subsystem fills them. The list
// window itself is TFormListy of postra/window.

#include "postra/core/lists/buckling_lengths.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// The model editor on JobPath in the job folder; does not wait. A failed
// start is shown ("BŁĄD") and false returned.
bool StartVavez(ResultsState& state, ResultsContext& context);
// The solver on JobPath in the folder of JobPath (the current folder when
// it names none); does not wait. A failed start is shown.
bool StartKalkor(ResultsState& state, ResultsContext& context);


}  // namespace tarvo
