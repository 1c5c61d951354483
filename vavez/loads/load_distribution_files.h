#pragma once
// What a finished load distribution writes: scheme c's bar line loads split
// into G consecutive schemes c..c+G-1, every later scheme moved up by G - 1
// in each file that carries scheme numbers, and scheme c's record copied G
// times as the variable members of distribution group c.

#include <cstdint>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "platform/core/status.h"

namespace tarvo {

struct DistributedScheme {
  std::int32_t scheme = 0;  // c, the scheme distributed
  std::int32_t groups = 0;  // G >= 1
  // The scheme's bar line loads as the editor holds them (entries with bar
  // <= 0 are deleted and dropped) and the group of every bar (index b - 1;
  // a bar without a group stays in scheme c).
  const std::vector<TLineLoadRec>* barLoads = nullptr;
  const std::vector<std::int32_t>* barGroups = nullptr;
};

// Writes the distribution. Every file is read before the first is written;
// when a write fails, the files already rewritten get their old records
// back, so the job keeps its old numbering. The header's scheme count
// grows by G - 1 and the header is written last.
Status writeLoadDistribution(const JobFiles& job, TJobHeaderRec& header, const DistributedScheme& d);

}  // namespace tarvo
