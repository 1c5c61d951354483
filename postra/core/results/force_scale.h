#pragma once
// The model-wide scale of the bar forces: the largest magnitude of each
// component over every calculation bar and every variant that enters the
// envelope of the current set. The force envelopes count a value below a
// small fraction of it as zero in their sign tests.

#include <array>

#include "postra/core/results/reader_support.h"

namespace tarvo {

// N, Ty, Tz, Ms, My, Mz [kN, kNm] of the records in `all`, taken at both
// ends, the quarter points and the middle of each bar, where the largest
// values of the loads the solver reports (uniform and linearly varying) lie
// or which they come close to. An excluded variant ("Wyłączony") does not
// count.
std::array<double, 6> modelBarForceScale(const ResultsState& state, const BarRecordsOfVariants& all);

}  // namespace tarvo
