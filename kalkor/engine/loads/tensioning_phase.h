#pragma once
// The tensioning routine of a scheme: .MON and the removed bars of .MOS
// applied to the loads of CurrentCase.

#include "kalkor/engine/loads/temperature_loads_phase.h"

namespace tarvo {

Status ApplySchemeTensioning(RunState& state, const TLoadSchemeRec& scheme);

}  // namespace tarvo
