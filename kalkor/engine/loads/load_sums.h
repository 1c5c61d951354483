#pragma once
// Sums of the applied loads of every load scheme, <job>.SUM, written when
// every case is built.
//
// TLoadSumRec, 24 bytes, record k - 1 for scheme k:
//    0: 3 x f32  sums of the applied forces in X, Y, Z [kN]
//   12: 3 x f32  sums of the applied node moments about X, Y, Z [kNm]
//               (plain sums of node moments, not moments of the forces)

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

struct TLoadSumRec {
  static constexpr std::size_t kSize = 24;
  std::array<float, 3> forces{};
  std::array<float, 3> moments{};

  static TLoadSumRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// One entry per load scheme, summed in double and stored as f32.
class LoadSums {
 public:
  explicit LoadSums(std::size_t schemes) : sums_(schemes) {}

  // Adds a case's sums (FX, FY, FZ, MX, MY, MZ) to scheme `caseNumber`;
  // a case outside the schemes is ignored.
  void add(std::int32_t caseNumber, const std::array<double, 6>& sums);
  std::vector<TLoadSumRec> records() const;
  // Rewrites <job>.SUM with one record per scheme.
  Status write(const std::filesystem::path& sumFile) const;

 private:
  std::vector<std::array<double, 6>> sums_;
};

}  // namespace tarvo
