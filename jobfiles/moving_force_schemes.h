#pragma once
// Moving forces (.SRU) whose scheme number names no load scheme of the job:
// 0 or below marks an entry deleted in the editor, above the scheme count
// a damaged record. Neither loads anything; the preparation and the solver
// name them, so that a force that was meant to load a scheme is not lost
// without a word.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "platform/core/status.h"

namespace tarvo {

struct ForceOutsideSchemes {
  std::size_t record = 0;  // 1-based
  std::int32_t scheme = 0;
};

// Every such record of <job>.SRU; none without the file.
Result<std::vector<ForceOutsideSchemes>> movingForcesOutsideSchemes(const JobFiles& job, std::int32_t schemeCount);

inline constexpr const char* kMovingForcesOutsideSchemes = "Siły ruchome spoza schematów pominięto";

// "BELKA.SRU, rekord 3: schemat 26" for one; the first three and the total
// for more.
std::string movingForcesOutsideSchemesText(const JobFiles& job, const std::vector<ForceOutsideSchemes>& forces);

}  // namespace tarvo
