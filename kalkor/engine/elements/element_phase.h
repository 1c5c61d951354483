#pragma once
// The element phase of a run: the records of every active bar, support
// spring, layered-subsoil spring and foundation element, each element's
// equation range and the half band of the system, all into the run state's
// SolveInputs. Also run again from the axial forces of the corrections in
// second-order analysis, where frame bars bend as beam-columns under their
// axial forces and truss bars gain their geometric stiffness.

#include <cstdint>

#include "kalkor/engine/elements/element_phase_sizes.h"
#include "kalkor/engine/model/half_band.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The whole phase: disk check, the bars (with the faulty-bar messages after
// the last one), the support and layered-subsoil springs (header offset 292
// set in memory), the foundation elements, HalfBandWidth and the "Pasmo"
// statistic. Needs the node tables and the element count of the run.
Status BuildElementMatrices(RunState& state);

// The records of the active bars, in .BES order; widens `band`.
Status BuildBarElementRecords(RunState& state, HalfBand& band);

// "MacPod.$$$": a spring record per support at a calculation node, then
// the layered-subsoil springs of .WGR.
Status BuildSupportSpringRecords(RunState& state);

// "MacWin.$$$": the foundation elements of a Winkler subsoil; for the
// other subsoil kinds the records the header counts must come from outside
// the suite and are taken from the file as they are. Widens `band`.
Status BuildFoundationElementRecords(RunState& state, HalfBand& band);

// Puts the phase into the element-matrix slot and into the rebuild after
// each correction of second-order and cracked-plate iterations.
void installElementPhase(SolverPhases& phases);

}  // namespace tarvo
