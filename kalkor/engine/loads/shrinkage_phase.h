#pragma once
// The shrinkage routine of a scheme: .SKB applied to the loads of CurrentCase.

#include "kalkor/engine/loads/temperature_loads_phase.h"

namespace tarvo {

Status ApplySchemeShrinkage(RunState& state, const TLoadSchemeRec& scheme);

}  // namespace tarvo
