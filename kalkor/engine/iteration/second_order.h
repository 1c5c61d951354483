#pragma once
// Second-order theory above the critical load. A solve whose pivot vanished
// has no displacements, yet the run goes on: the case's results are
// written and the later cases are solved from the same element and load
// records. So such a solve keeps every scratch file, and its case gets
// zero displacements in place of those of an earlier solve.

#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// Second order: a nonzero code ends the case at once.
bool EndsSecondOrderCase(const RunState& state, SolveCode code);

// Second order: the code of a singular solve (the lowest equation of the
// bar, or 1 for a bar without any) when a bar taking part in the current
// case reaches its own critical force, else 0. Past the pole of its
// beam-column forms the bar's matrices and fixed-end forces are finite yet
// meaningless, and where its ends are held the system keeps every pivot
// positive, so no elimination would stop; the case ends as above the
// critical load of the structure, before anything is solved.
SolveCode PastCriticalCode(const RunState& state);

// "Disp.$$$" with a column of zeros for every case of the solve.
Status WriteZeroDisplacements(RunState& state);

}  // namespace tarvo
