/*
 * Scans the moving-force records for scheme numbers outside the job's range and words the result
 * for a message.
 */
#include "jobfiles/moving_force_schemes.h"

#include "jobfiles/bound_files.h"

namespace tarvo {

// A missing file gives an empty list, a failed read its status. With schemeCount 5, schemes 0 and
// 6 are listed, 1 and 5 are not.
Result<std::vector<ForceOutsideSchemes>> movingForcesOutsideSchemes(const JobFiles& job, std::int32_t schemeCount) {
  std::vector<ForceOutsideSchemes> out;
  if (!job.exists("SRU")) return out;
  auto records = job.typed(files::kSRU).readAll();
  if (!records) return records.status();
  for (std::size_t i = 0; i < records->size(); ++i) {
    const std::int32_t scheme = (*records)[i].scheme;
    if (scheme < 1 || scheme > schemeCount) out.push_back({i + 1, scheme});
  }
  return out;
}

// Five forces give three entries and "; razem 5"; an empty list leaves just the file name.
std::string movingForcesOutsideSchemesText(const JobFiles& job, const std::vector<ForceOutsideSchemes>& forces) {
  constexpr std::size_t kNamed = 3;
  std::string text = job.path("SRU").filename().string();
  for (std::size_t i = 0; i < forces.size() && i < kNamed; ++i)
    text += std::string(i == 0 ? ", " : "; ") + "rekord " + std::to_string(forces[i].record) + ": schemat " +
            std::to_string(forces[i].scheme);
  if (forces.size() > kNamed) text += "; razem " + std::to_string(forces.size());
  return text;
}

}  // namespace tarvo
