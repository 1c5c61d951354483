#pragma once
// The mode shapes of a natural-vibration run in <job>.PRD: for every mode in
// order, one TNodeDisplacementRec per calculation node, the components of
// freedoms without an equation 0 and nodes with axes of their own turned
// into global axes, as the static displacements are.

#include <vector>

#include "jobfiles/result_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/vibration/subspace_band.h"

namespace tarvo {

// Mode m (column m - 1 of `modes`, one value per equation) at records
// (m - 1) x calculation nodes ..
std::vector<TNodeDisplacementRec> ModeShapeRecords(const CalcModel& model, const VectorBlock& modes);

// Rewrites <job>.PRD with the records of every column of `modes`.
Status WriteModeShapes(RunState& state, const VectorBlock& modes);

}  // namespace tarvo
