#pragma once
// The natural-vibration analysis of a run, in place of the static loads and
// passes: the stiffness band and the lumped masses assembled in memory as
// one block, the subspace iteration, and its results: the frequencies and
// their last changes in <job>.ITD, the mode shapes in <job>.PRD, the number
// of frequencies (when it had to be lowered) and of steps in the header.

#include <vector>

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/vibration/subspace_band.h"

namespace tarvo {

// The elements of the vibration system: every bar with its masses, the
// support springs of the components a support fixes (present only when the
// supported freedoms kept their equations) and the layered-subsoil springs
// in UZ, the foundation elements of a subsoil, and the node masses of .MAS
// (kg into t) at the translations of their nodes. No load columns.
Result<AssemblyInput> VibrationAssemblyInput(RunState& state);

// What a computed analysis wrote, in full precision.
struct VibrationResults {
  std::vector<double> omega;    // p circular frequencies [rad/s]
  std::vector<double> changes;  // their last changes [%]
  VectorBlock modes;            // N x p, as written to .PRD
};

// The whole analysis; gives the status of the run's message table (0 done,
// 1, 2, 3, 5 or 6 failed, nothing written then). An error for file errors,
// a band too wide or too long for one block, and a stop by the user.
// `results`, when given, receives what was written (not owned).
Result<int> SubspaceIteration(RunState& state, VibrationResults* results = nullptr);

// Fills the subspace-iteration slot.
void installVibrationPhases(SolverPhases& phases);

}  // namespace tarvo
