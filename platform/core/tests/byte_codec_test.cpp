#include "platform/core/byte_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace tarvo {
namespace {

TEST(ByteCodec, IntegersAreLittleEndian) {
  std::uint8_t b[8] = {};
  encodeI32(b, -2);
  EXPECT_EQ((std::vector<std::uint8_t>(b, b + 4)), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(decodeI32(b), -2);
  encodeI16(b, 0x1234);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  EXPECT_EQ(decodeI16(b), 0x1234);
}

TEST(ByteCodec, RealsKeepTheirBitPattern) {
  std::uint8_t b[8];
  encodeF64(b, 1.0);  // 0x3FF0000000000000
  EXPECT_EQ(b[7], 0x3F);
  EXPECT_EQ(b[6], 0xF0);
  EXPECT_EQ(decodeF64(b), 1.0);
  encodeF32(b, -2.5f);  // 0xC0200000
  EXPECT_EQ(decodeU32(b), 0xC0200000u);
  // A NaN with a payload comes back with the same bits.
  const std::uint8_t nan[4] = {0x01, 0x00, 0xC0, 0x7F};
  std::uint8_t out[4];
  encodeF32(out, decodeF32(nan));
  EXPECT_EQ((std::vector<std::uint8_t>(out, out + 4)), (std::vector<std::uint8_t>(nan, nan + 4)));
}

// Reference bit patterns of the x87 extended format worked out by hand:
// 1.0 = exponent 0x3FFF, significand 0x8000000000000000. The codec for
// doubles and the one for every extended value must both give them.
TEST(ByteCodec, ExtendedRealMatchesHandEncodedPatterns) {
  struct Case {
    double value;
    std::uint64_t mantissa;
    std::uint16_t signExp;
  };
  const Case cases[] = {
      {1.0, 0x8000000000000000ULL, 0x3FFF},
      {-2.0, 0x8000000000000000ULL, 0xC000},
      {3.0, 0xC000000000000000ULL, 0x4000},
      {0.5, 0x8000000000000000ULL, 0x3FFE},
      {0.0, 0, 0},
      {-0.0, 0, 0x8000},
      // 2^-1074, the smallest subnormal double, is a normal extended real:
      // exponent 16383 - 1074 = 0x3BCD.
      {std::numeric_limits<double>::denorm_min(), 0x8000000000000000ULL, 0x3BCD},
      {std::numeric_limits<double>::infinity(), 0x8000000000000000ULL, 0x7FFF},
  };
  for (const Case& c : cases) {
    std::uint8_t viaDouble[10], viaLong[10];
    encodeExtended(viaDouble, c.value);
    encodeExtendedLong(viaLong, c.value);
    for (const std::uint8_t* b : {viaDouble, viaLong}) {
      EXPECT_EQ(decodeU64(b), c.mantissa) << c.value;
      EXPECT_EQ(decodeU16(b + 8), c.signExp) << c.value;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(decodeExtended(b)), std::bit_cast<std::uint64_t>(c.value)) << c.value;
      EXPECT_EQ(decodeExtendedLong(b), static_cast<long double>(c.value)) << c.value;
    }
  }
}

TEST(ByteCodec, ExtendedRealRoundTripsDoublesExactly) {
  const double values[] = {0.1, -1234.5678e-300, 6.02214076e23, std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(), -0.0};
  for (double v : values) {
    std::uint8_t b[10];
    encodeExtended(b, v);
    const long double back = decodeExtendedLong(b);
    EXPECT_EQ(static_cast<double>(back), v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(decodeExtended(b)), std::bit_cast<std::uint64_t>(v));
  }
  std::uint8_t b[10];
  encodeExtendedLong(b, std::numeric_limits<long double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(decodeExtendedLong(b)));
  EXPECT_TRUE(std::isnan(decodeExtended(b)));
  encodeExtended(b, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(decodeExtended(b)));
}

// The fast codec for doubles against the general one, on random bit
// patterns: every double encodes to the same bytes, and every 10-byte value
// decodes to the same double (the nearest, for one with more precision or
// range than a double has).
TEST(ByteCodec, ExtendedCodecForDoublesAgreesWithTheGeneralOne) {
  std::mt19937_64 gen(7);
  for (int i = 0; i < 200000; ++i) {
    const double v = std::bit_cast<double>(gen());
    if (std::isnan(v)) continue;
    std::uint8_t fast[10], general[10];
    encodeExtended(fast, v);
    encodeExtendedLong(general, v);
    ASSERT_EQ(std::vector<std::uint8_t>(fast, fast + 10), std::vector<std::uint8_t>(general, general + 10)) << v;
  }
  for (int i = 0; i < 200000; ++i) {
    std::uint8_t b[10];
    encodeU64(b, gen());
    // Exponents around the double's range, where rounding, subnormals and
    // overflow happen, and an integer bit that is sometimes clear.
    const auto exponent = static_cast<std::uint16_t>(16383 - 1100 + gen() % 2200);
    encodeU16(b + 8, static_cast<std::uint16_t>(exponent | (gen() % 2 != 0 ? 0x8000 : 0)));
    if (i % 4 == 0) b[0] = 0;  // often no bits below a double's precision
    const double fast = decodeExtended(b);
    const auto general = static_cast<double>(decodeExtendedLong(b));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(general)) << i;
  }
}

}  // namespace
}  // namespace tarvo
