#pragma once
// The record of the profile catalogue PROFILE.DAT (116 bytes, no header,
// records back to back):
//    0: str[4]     type code of the profile family and series ("IPE", "HEA")
//    5: str[14]    designation as the designation list shows it
//   20: 24 x f32   reals 1..24, real k at 20 + 4(k - 1):
//                  1..7 dimensions in mm in the order the contour generator
//                  reads them (I and tee: 3 web, 4 flange, 5 root radius);
//                  8 W1 cm², 9 W2 cm², 10 A cm², 11 J1 cm⁴, 12 J2 cm⁴,
//                  13 Jt cm⁴, 14 Xc mm, 15 Yc mm, 16 principal angle deg,
//                  17 Jw cm⁶, 18 XT mm, 19..24 family-specific (castellated
//                  beams: 19 height, 20 J1 of the normal cut, 21 height,
//                  22 J1, 23 mass of the high cut, 24 net area)
// Strings are a length byte and cp1250 characters; unused bytes are zero.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo::deded {

struct TProfileRec {
  static constexpr std::size_t kSize = 116;
  static constexpr std::size_t kTypeCodeField = 5;
  static constexpr std::size_t kDesignationField = 15;
  static constexpr std::size_t kRealsOffset = 20;
  static constexpr int kRealCount = 24;

  std::string typeCode;
  std::string designation;
  std::array<float, kRealCount> reals{};  // real k at index k - 1

  // Real k, 1-based as the catalogue numbers them.
  float real(int k) const {
    assert(k >= 1 && k <= kRealCount);
    return reals[static_cast<std::size_t>(k - 1)];
  }
  float& real(int k) {
    assert(k >= 1 && k <= kRealCount);
    return reals[static_cast<std::size_t>(k - 1)];
  }

  static TProfileRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  bool operator==(const TProfileRec&) const = default;
};

}  // namespace tarvo::deded
