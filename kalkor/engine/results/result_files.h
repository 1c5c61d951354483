#pragma once
// The static result files of a run: made anew before the loads
// (CreateResultFiles), then after every solve the node displacements of its
// cases (.PRS) and their internal forces: bar forces (.SWB), reactions
// (.SWR), layered-subsoil spring forces (.SWZ, the first case of the last
// solve only) and foundation-element results (.SWG). All of them are the
// run's own files (RunState::results) until the run ends computed.

#include <optional>
#include <span>
#include <vector>

#include "jobfiles/result_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The subsoil values of a layered subsoil, one f64 per subsoil element,
// read and deleted by the force phase.
inline constexpr const char* kSubsoilDepthFile = "Hmax.$$$";

// One record per calculation node: each freedom gets the displacement of
// its equation (0 without one); a node with axes of its own has its
// translations and rotations turned into global axes.
std::vector<TNodeDisplacementRec> NodeDisplacementRecords(const CalcModel& model, std::span<const double> x);

// .SWB with a zero record per active bar and scheme, .SWR with a record per
// support at a calculation node and scheme holding its node and the word at
// offset 24 of its .POD record, .SWG empty.
Status CreateResultFiles(RunState& state);

// The displacements of the cases of the last solve into .PRS (rewritten
// for case 1).
Status WriteDisplacementResults(RunState& state);

// The internal forces of the cases of the last solve, with its code.
Status ComputeInternalForces(RunState& state, SolveCode code);

}  // namespace tarvo
