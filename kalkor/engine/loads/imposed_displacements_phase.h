#pragma once
// The imposed-displacement routine of a scheme: .PRW through the support
// springs of "MacPod.$$$", into the loads of CurrentCase and the case's
// reactions in .SWR.

#include "kalkor/engine/loads/temperature_loads_phase.h"

namespace tarvo {

Status ApplySchemeInitialDisplacements(RunState& state, const TLoadSchemeRec& scheme);

}  // namespace tarvo
