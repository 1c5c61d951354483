#include "kalkor/engine/loads/load_sums.h"

#include "platform/core/byte_codec.h"
#include "platform/core/record_file.h"

namespace tarvo {

void LoadSums::add(std::int32_t caseNumber, const std::array<double, 6>& sums) {
  if (caseNumber < 1 || static_cast<std::size_t>(caseNumber) > sums_.size()) return;
  auto& s = sums_[static_cast<std::size_t>(caseNumber - 1)];
  for (std::size_t i = 0; i < 6; ++i) s[i] += sums[i];
}

std::vector<TLoadSumRec> LoadSums::records() const {
  std::vector<TLoadSumRec> records(sums_.size());
  for (std::size_t k = 0; k < sums_.size(); ++k)
    for (std::size_t i = 0; i < 3; ++i) {
      records[k].forces[i] = static_cast<float>(sums_[k][i]);
      records[k].moments[i] = static_cast<float>(sums_[k][3 + i]);
    }
  return records;
}

Status LoadSums::write(const std::filesystem::path& sumFile) const {
  return TypedFile<TLoadSumRec>(sumFile).writeFresh(records());
}

}  // namespace tarvo
