#pragma once
// .OBW: the variants that governed the stress envelope at each point of the
// bars, written whole by the results program and read back by no program.
// Sorted by point index; the records of one point in the order collected.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

struct TGoverningVariantRec {
  static constexpr std::size_t kSize = 12;
  // From 0: 2 (bar - 1) the start end of a bar, 2 (bar - 1) + 1 its far end,
  // 2 M + k - 1 the k-th intermediate point of all bars (M active bars).
  std::int32_t point = 0;       // 0: i32
  std::int32_t variant = 0;     // 4: i32
  std::uint8_t maximum = 0;     // 8: u8   1 the variant entered the maximum, 0 the minimum
  std::array<std::uint8_t, kSize> raw{};  // reserved 9-11: zero in every record written here

  static TGoverningVariantRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  // The fields; the reserved bytes are zero in every record written here.
  bool operator==(const TGoverningVariantRec& o) const {
    return point == o.point && variant == o.variant && maximum == o.maximum;
  }
};

}  // namespace tarvo
