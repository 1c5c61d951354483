#pragma once
// The analysis options a calculation is prepared with when they are taken
// from the job's header as they stand (the options dialog confirmed
// unchanged): which of them the job allows, and the values the dialog would
// fill in where the header holds none.

#include <optional>

#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// What the job has that the analysis kinds need.
struct AnalysisAvailability {
  bool linear = false;          // the job has load schemes
  bool secondOrder = false;
  bool nonlinear = false;
  bool naturalVibration = false;
};

// From the bar table and, as far as needed, .NPD, .TYG and .TGR.
Result<AnalysisAvailability> ReadAnalysisAvailability(const ModelStore& store);

// The message that ends the preparation for an option the job does not
// allow (unknown analysis kind, a kind the model or its data do not allow,
// a negative block count); nullopt when the options are usable.
std::optional<UserMessage> CalculationOptionsFinding(const TJobHeaderRec& header, const AnalysisAvailability& available);

// The values the dialog shows and stores where the header has none: one
// frequency, 16 eigenvalue iterations to 0.01 %, 5 static iterations to
// 1 %; variable structure only with more than one scheme, else linear.
void completeCalculationOptions(TJobHeaderRec& header);

}  // namespace tarvo
