#pragma once
// The solver's phase table: every slot of SolverPhases filled with the
// phase that runs there.

#include "kalkor/engine/run/phase_slots.h"

namespace tarvo {

// The phases of the solver, every slot filled.
SolverPhases defaultSolverPhases();

}  // namespace tarvo
