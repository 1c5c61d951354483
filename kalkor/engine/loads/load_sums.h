#pragma once
// Sums of the applied loads of every load scheme, <job>.SUM, written when
// every case is built (records: TLoadSumRec).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "jobfiles/result_records.h"
#include "platform/core/status.h"

namespace tarvo {

// One entry per load scheme, summed in double and stored as f32.
class LoadSums {
 public:
  explicit LoadSums(std::size_t schemes) : sums_(schemes) {}

  // Adds a case's sums (FX, FY, FZ, MX, MY, MZ) to scheme `caseNumber`;
  // a case outside the schemes is ignored.
  void add(std::int32_t caseNumber, const std::array<double, 6>& sums);
  std::vector<TLoadSumRec> records() const;
  // Makes the run's .SUM anew with one record per scheme.
  Status write(const std::filesystem::path& sumFile) const;

 private:
  std::vector<std::array<double, 6>> sums_;
};

}  // namespace tarvo
