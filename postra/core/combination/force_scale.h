#pragma once
// The model-wide scale of the bar forces: the largest magnitude of each
// component over every calculation bar and every variant that enters the
// envelope of the current set. The force envelopes count a value below a
// small fraction of it as zero in their sign tests.

#include <array>

#include "postra/core/state/results_state.h"

namespace tarvo {

// N, Ty, Tz, Ms, My, Mz [kN, kNm], taken at both ends, the quarter points
// and the middle of each bar, where the largest values of the loads the
// solver reports (uniform and linearly varying) lie or which they come
// close to. Zeros when the job has no bar results or .SWB cannot be read
// (the loaders report that when they read it); an excluded variant
// ("Wyłączony") does not count.
std::array<double, 6> modelBarForceScale(ResultsState& state);

}  // namespace tarvo
