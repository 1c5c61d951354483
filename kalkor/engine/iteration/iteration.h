#pragma once
// The iteration of second-order theory, nonlinear statics, cracked plates
// and jobs on a layered subsoil: each case is solved again and again, and
// between two solves the correction step turns the displacements into the
// next correction records ("Korekta.$$$") and, in nonlinear statics, into
// correction loads behind the case's node loads ("SilWez.$$$").

#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// ComputeCorrectionForces of CurrentCase from the displacements of its last
// solve. One correction record per element of the element phase, in its
// order (bars, plate elements, support springs, layered-subsoil springs,
// foundation elements), so every reader finds its element's record:
// - second order: every bar's axial force as value 1;
// - nonlinear statics: cables switched by their limit, nonlinear supports
//   (one-sided, limited, gap, friction) and nonlinear subsoil nodes
//   (one-sided, limited, friction), starting from the records of the
//   previous step; the loads that switched-off elements still carry replace
//   the correction loads of the previous step; gap supports put their gap
//   reactions into .SWR. SwitchSetChanged tells whether anything was
//   switched on or off.
// Supports and subsoil are corrected in nonlinear statics only, the one
// analysis whose assembly reads their records; a layered-subsoil job of
// another kind iterates on unchanged records.
Status ComputeCorrectionForces(RunState& state);

// Fills checkConvergence, computeCorrectionForces and appendIterationLog.
void installIterationPhases(SolverPhases& phases);

}  // namespace tarvo
