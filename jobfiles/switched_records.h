#pragma once
// Records of the variable structure: supports, bars and elements switched
// off in one load scheme. Each carries the 1-based scheme number.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// .ZMP: components of a node's support switched off in one scheme.
struct TSchemeSupportSwitchRec {
  static constexpr std::size_t kSize = 16;
  std::int32_t scheme = 0;                    // 0: i32  load scheme
  std::int32_t node = 0;                      // 4: i32
  std::array<std::int8_t, 6> components{};    // 8: 6 x i8  UX..RZ; negative = switched off

  std::array<std::uint8_t, kSize> raw{};      // reserved 14..15

  static TSchemeSupportSwitchRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ZMB (model bars) and .ZMC (calculation bars): a bar switched off in one scheme.
struct TSwitchedBarRec {
  static constexpr std::size_t kSize = 8;
  std::int32_t bar = 0;     // 0: i32
  std::int32_t scheme = 0;  // 4: i32  load scheme

  static TSwitchedBarRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ZME (plane elements) and .ZMG (subsoil elements): an element switched off
// in one scheme.
struct TSwitchedElementRec {
  static constexpr std::size_t kSize = 8;
  std::int32_t element = 0;  // 0: i32
  std::int32_t scheme = 0;   // 4: i32  load scheme

  static TSwitchedElementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
