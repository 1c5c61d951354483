#pragma once
// The analysis step without its dialog: the largest spacing of the
// intermediate points along the bars. A new step rebuilds the points and
// the shown tables and is kept for the job or for every job.

#include "platform/core/status.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// "Stała dla wszystkich" ticked: the step is the common setting; else the
// job's own.
enum class StepScope { ThisJob, AllJobs };

// Does nothing for a step that is not positive. A .WES that cannot be read
// is returned; the model is then left as it was.
Status SetWorkingDistance(ResultsState& state, ResultsContext& context, double step, StepScope scope);

}  // namespace tarvo
