#pragma once
// The solution phases of a static run on the stores the element and load
// phases leave in the run state: the result files made anew, assembly and
// banded elimination of each solve, the place of a singular equation, and
// the displacements and internal forces of each solve.

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The elements and load columns of the current solve (CurrentCase and the
// CasesPerSolve after it): bars not switched off in the case nor left out
// by the corrections of nonlinear statics, the spring components acting in
// the case, the foundation elements of a layered or Winkler subsoil, and
// the node loads of the solve's cases (unless `withLoads` is false).
Result<AssemblyInput> SolveAssemblyInput(RunState& state, bool withLoads = true);

// Starts ordering the first solve's matrix while the loads are worked out,
// when the solve will go to the sparse factorisation and is large enough
// for the ordering to count. Anything it cannot do is left to the solve.
void StartSparseAnalysisAhead(RunState& state);

// Whether a solve may go to the in-memory sparse factorisation: a block
// divisor of 2 or more in the header asks for the band in blocks.
bool sparsePathAsked(const RunState& state);

// Block sizing from a share of the memory available (a job without
// equations or with too wide a band ends the run with its message); then
// the in-memory sparse factorisation when the header asks for no blocks and
// its factor fits and is positive definite, else disk check, assembly and
// SolveBanded, which reports a vanishing or negative pivot. A singular code
// deletes the scratch files of the element and load phases, except in
// second-order theory, where the run goes on and the case's displacements
// become zero.
Result<SolveCode> AssembleAndSolve(RunState& state);

// WriteDisplacementResults and ComputeInternalForces of the last solve.
Status WriteSolveResults(RunState& state, SolveCode code);

// Fills createResultFiles, assembleAndSolve, locateSingularEquation and
// writeResults.
void installSolutionPhases(SolverPhases& phases);

}  // namespace tarvo
