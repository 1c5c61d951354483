#pragma once
// The load routines of a scheme for the loads that act through strains of
// the bars (node temperatures of .TEM, temperature differences of .TEB,
// shrinkage of .SKB, tensioning of .MON and .MOS), imposed displacements of
// supported nodes (.PRW) and rotation: each reads its files, applies them to
// the loads of CurrentCase and leaves the span loads for the node load
// vector to write back. A missing file means no load of that kind.

#include "jobfiles/load_scheme_record.h"
#include "kalkor/engine/loads/load_phase_work.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/loads/temperature_loads.h"

namespace tarvo {

Status ApplySchemeTemperatureLoads(RunState& state, const TLoadSchemeRec& scheme);
Status ApplySchemeTemperatureGradients(RunState& state, const TLoadSchemeRec& scheme);

// The case's span-load block of .SWB read before an axial strain load adds
// its bar-end forces; unlike the span loads of the other kinds, truss bars
// keep these too (their axial force is the one value their record carries).
Status readStrainSpanBlock(RunState& state, SchemeLoadContext& context);

// Material and section values of the strain loads from .MAT and .PRZ (the
// header's counts).
Result<BarStrainProperties> readBarStrainProperties(const RunState& state);

}  // namespace tarvo
