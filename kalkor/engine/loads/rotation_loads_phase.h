#pragma once
// The rotation routine of a scheme: the centrifugal or tangential forces of
// the lumped masses (bars and .MAS) added to the loads of CurrentCase.

#include "kalkor/engine/loads/temperature_loads_phase.h"

namespace tarvo {

Status ApplySchemeMassLoads(RunState& state, const TLoadSchemeRec& scheme);

}  // namespace tarvo
