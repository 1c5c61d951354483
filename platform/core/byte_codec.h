#pragma once
// Little-endian field codecs for the fixed record layouts of the job files.
// Every record codec reads and writes its fields through these, at explicit
// offsets, so no host struct layout ever reaches a file.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline std::uint8_t decodeU8(const std::uint8_t* p) { return p[0]; }
inline void encodeU8(std::uint8_t* p, std::uint8_t v) { p[0] = v; }

inline std::uint16_t decodeU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t decodeI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(decodeU16(p));
}
inline void encodeU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void encodeI16(std::uint8_t* p, std::int16_t v) {
  encodeU16(p, static_cast<std::uint16_t>(v));
}

inline std::uint32_t decodeU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t decodeI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(decodeU32(p));
}
inline void encodeU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void encodeI32(std::uint8_t* p, std::int32_t v) {
  encodeU32(p, static_cast<std::uint32_t>(v));
}

inline std::uint64_t decodeU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(decodeU32(p)) |
         (static_cast<std::uint64_t>(decodeU32(p + 4)) << 32);
}
inline void encodeU64(std::uint8_t* p, std::uint64_t v) {
  encodeU32(p, static_cast<std::uint32_t>(v));
  encodeU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// IEEE single and double, bit pattern kept exactly (NaN payloads included).
inline float decodeF32(const std::uint8_t* p) {
  std::uint32_t bits = decodeU32(p);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}
inline void encodeF32(std::uint8_t* p, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  encodeU32(p, bits);
}
inline double decodeF64(const std::uint8_t* p) {
  std::uint64_t bits = decodeU64(p);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
inline void encodeF64(std::uint8_t* p, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  encodeU64(p, bits);
}

// The 10-byte x87 extended real of the solver's scratch files: 64-bit
// significand with an explicit integer bit, 15-bit exponent biased by 16383,
// sign in the top bit. Written portably so it does not depend on the host's
// long double.
inline constexpr std::size_t kExtendedSize = 10;

// Every value of the extended format, with its full 64-bit significand.
long double decodeExtendedLong(const std::uint8_t* p);
void encodeExtendedLong(std::uint8_t* p, long double v);

// Doubles, which the solver keeps in memory. A double is exact in the
// extended format, so it comes back bit for bit (a subnormal double is a
// normal extended real); a stored value that is no double is rounded to the
// nearest. Inline and branch-light, since the band rows of the solution pass
// through here value by value; infinities and NaNs take the general codec.
inline void encodeExtended(std::uint8_t* p, double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  if (exponent == 0x7FF) {
    encodeExtendedLong(p, v);
    return;
  }
  const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t significand = 0;
  int biased = 0;
  if (exponent != 0) {
    significand = (std::uint64_t{1} << 63) | (fraction << 11);
    biased = exponent - 1023 + 16383;
  } else if (fraction != 0) {
    const int shift = std::countl_zero(fraction);
    significand = fraction << shift;
    biased = -1074 + 63 - shift + 16383;
  }
  encodeU64(p, significand);
  encodeU16(p + 8, static_cast<std::uint16_t>(sign | biased));
}

inline double decodeExtended(const std::uint8_t* p) {
  const std::uint64_t significand = decodeU64(p);
  const std::uint16_t signExponent = decodeU16(p + 8);
  const int biased = signExponent & 0x7FFF;
  const std::uint64_t sign = (signExponent & 0x8000) != 0 ? std::uint64_t{1} << 63 : 0;
  if (biased == 0 && significand == 0) return std::bit_cast<double>(sign);
  const int exponent = biased - 16383 + 1023;
  // A normal double: integer bit set and nothing below the double's 52
  // fraction bits.
  if (exponent >= 1 && exponent <= 2046 && (significand >> 63) != 0 && (significand & 0x7FF) == 0)
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent) << 52) | ((significand << 1) >> 12));
  return static_cast<double>(decodeExtendedLong(p));
}

}  // namespace tarvo
