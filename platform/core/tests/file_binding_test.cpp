#include "platform/core/file_binding.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

TEST(FileBinding, NamesMatchIgnoringTheCaseOfTheirLetters) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"rama.ogl", "RAMA.OGL", true},
      {"Żuraw.bel", "żURAW.BEL", true},
      {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż", true},
      {"ŁÓDŹ", "łódź", true},
      {"Ÿ", "ÿ", true},  // capital and small letter in different blocks
      {"ÆØÅ", "æøå", true},
      {"ΣΩ", "σω", true},
      {"ς", "Σ", true},  // final sigma
      {"МОСТ", "мост", true},
      {"Ёж", "ёЖ", true},
      {"a", "ą", false},  // a letter and the same letter with a mark
      {"l", "ł", false},
      {"×", "÷", false},  // signs in the Latin-1 capitals' range
      {"ß", "ss", false},
      {"rama", "ram", false},
      {"", "", true},
      {"\xff", "\xff", true},  // bytes that are no UTF-8 match themselves only
      {"\xff", "\xfe", false},
      {"\xc5", "\xc4", false},          // a sequence cut short
      {"\xc1\x81", "a", false},  // an overlong form of "A" is no letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal);
  }
}

}  // namespace
}  // namespace tarvo
