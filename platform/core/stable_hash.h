#pragma once
// A hash of a text that is the same in every build and on every machine
// (FNV-1a, 64 bits), which std::hash does not promise: for names and
// checksums that are written down or compared between processes.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

inline std::uint64_t stableHash64(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The value as 16 lower-case hexadecimal digits.
inline std::string hex16(std::uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return text;
}

}  // namespace tarvo
