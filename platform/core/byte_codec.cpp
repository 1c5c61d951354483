#include "byte_codec.h"

#include <cmath>
#include <limits>

namespace tarvo {

namespace {
constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
}  // namespace

long double decodeExtendedLong(const std::uint8_t* p) {
  const std::uint64_t mantissa = decodeU64(p);
  const std::uint16_t signExp = decodeU16(p + 8);
  const bool negative = (signExp & 0x8000) != 0;
  const int exponent = signExp & 0x7FFF;
  long double value;
  if (exponent == kMaxExponent) {
    // Infinity when the fraction below the integer bit is zero, else NaN.
    if ((mantissa << 1) == 0)
      value = std::numeric_limits<long double>::infinity();
    else
      value = std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    // Denormal (integer bit 0): value = m * 2^(1 - bias - 63).
    value = std::ldexp(static_cast<long double>(mantissa), 1 - kBias - 63);
  } else {
    value = std::ldexp(static_cast<long double>(mantissa), exponent - kBias - 63);
  }
  return negative ? -value : value;
}

void encodeExtendedLong(std::uint8_t* p, long double v) {
  std::uint16_t sign = std::signbit(v) ? 0x8000 : 0;
  std::uint64_t mantissa = 0;
  std::uint16_t exponent = 0;
  if (std::isnan(v)) {
    exponent = kMaxExponent;
    mantissa = 0xC000000000000000ULL;
    sign = 0x8000;  // the x87 default NaN
  } else if (std::isinf(v)) {
    exponent = kMaxExponent;
    mantissa = 0x8000000000000000ULL;
  } else if (v != 0) {
    int e = 0;
    const long double fraction = std::frexp(std::fabs(v), &e);  // in [0.5, 1)
    int biased = e - 1 + kBias;
    if (biased <= 0) {
      // Denormal: shift the significand right; no implicit bit.
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64 + biased - 1));
      biased = 0;
    } else {
      mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    }
    exponent = static_cast<std::uint16_t>(biased);
  }
  encodeU64(p, mantissa);
  encodeU16(p + 8, static_cast<std::uint16_t>(sign | exponent));
}

}  // namespace tarvo
