#include "platform/core/byte_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
// 1.0 = exponent 0x3FFF, significand 0x8000000000000000.
TEST(ByteCodec, ExtendedRealMatchesHandEncodedPatterns) {
  struct Case {
    long double value;
    std::uint64_t mantissa;
    std::uint16_t signExp;
  };
  const Case cases[] = {
      {1.0L, 0x8000000000000000ULL, 0x3FFF},
      {-2.0L, 0x8000000000000000ULL, 0xC000},
      {3.0L, 0xC000000000000000ULL, 0x4000},
      {0.5L, 0x8000000000000000ULL, 0x3FFE},
      {0.0L, 0, 0},
      {std::numeric_limits<long double>::infinity(), 0x8000000000000000ULL, 0x7FFF},
  };
  for (const Case& c : cases) {
    std::uint8_t b[10];
    encodeExtended(b, c.value);
    EXPECT_EQ(decodeU64(b), c.mantissa) << static_cast<double>(c.value);
    EXPECT_EQ(decodeU16(b + 8), c.signExp) << static_cast<double>(c.value);
    EXPECT_EQ(decodeExtended(b), c.value);
  }
}

TEST(ByteCodec, ExtendedRealRoundTripsDoublesExactly) {
  const double values[] = {0.1, -1234.5678e-300, 6.02214076e23, std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(), -0.0};
  for (double v : values) {
    std::uint8_t b[10];
    encodeExtended(b, v);
    const long double back = decodeExtended(b);
    EXPECT_EQ(static_cast<double>(back), v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  std::uint8_t b[10];
  encodeExtended(b, std::numeric_limits<long double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(decodeExtended(b)));
}

}  // namespace
}  // namespace tarvo
