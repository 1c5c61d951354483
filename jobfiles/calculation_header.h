#pragma once
// The analysis options of a job's header that no calculation can run with,
// as the preparation and the solver both refuse them: a negative block
// count, an analysis kind that does not exist, and cracked plates on a
// model that is no plate. What the model's data allow is the preparation's
// own further check.

#include <optional>
#include <string>
#include <string_view>

#include "jobfiles/job_header.h"

namespace tarvo {

// The second line of the message that tells such a fault.
inline constexpr std::string_view kChangeCalculationOptions = "Zmień opcje obliczeń";

// The text that names the fault; nullopt when the options are usable.
std::optional<std::string> calculationHeaderFault(const TJobHeaderRec& header);

}  // namespace tarvo
