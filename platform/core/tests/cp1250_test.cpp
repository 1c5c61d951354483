#include "platform/core/cp1250.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Cp1250, PolishLettersMapBothWays) {
  // ą 0xB9, ę 0xEA, ł 0xB3, Ł 0xA3, ż 0xBF, Ś 0x8C, ó 0xF3
  const std::string bytes = "\xB9\xEA\xB3\xA3\xBF\x8C\xF3";
  EXPECT_EQ(cp1250ToUtf8(bytes), "ąęłŁżŚó");
  EXPECT_EQ(utf8ToCp1250("ąęłŁżŚó"), bytes);
  EXPECT_EQ(utf8ToCp1250("  Za duże"), std::string("  Za du\xBF" "e"));
}

TEST(Cp1250, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1250("a\u4E2Db"), "a?b");
  EXPECT_EQ(cp1250ToUtf8("\x98"), "?");  // 0x98 has no character
}

TEST(Cp1250, ShortStringFieldKeepsBytesPastTheText) {
  std::uint8_t field[6] = {0, 'x', 'x', 'x', 'x', 'x'};
  encodeShortString(field, sizeof field, "Łk");
  EXPECT_EQ(field[0], 2);
  EXPECT_EQ(field[1], 0xA3);
  EXPECT_EQ(field[2], 'k');
  EXPECT_EQ(field[3], 'x');
  EXPECT_EQ(decodeShortString(field, sizeof field), "Łk");
  encodeShortString(field, sizeof field, "abcdefgh");  // cut to the field
  EXPECT_EQ(decodeShortString(field, sizeof field), "abcde");
  field[0] = 200;  // a length beyond the field reads as the whole field
  EXPECT_EQ(decodeShortString(field, sizeof field), "abcde");
}

}  // namespace
}  // namespace tarvo
