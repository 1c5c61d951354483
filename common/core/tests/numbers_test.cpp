#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/core/number_format.h"
#include "common/core/number_text.h"

namespace tarvo {
namespace {

TEST(FilterNumericKey, KeysEachKindOfEditLetsThrough) {
  struct Case {
    char key;
    bool unsignedInteger, signedInteger, unsignedReal, signedReal;
  };
  // Accepted (true) and refused (false) side by side for the four edit kinds.
  const Case cases[] = {
      {'0', true, true, true, true},   {'9', true, true, true, true},
      {kBackspaceKey, true, true, true, true}, {kEnterKey, true, true, true, true},
      {'-', false, true, false, true}, {',', false, false, true, true},
      {'.', false, false, true, true}, {'E', false, false, true, true},
      {'e', false, false, true, true}, {'+', false, false, false, false},
      {'a', false, false, false, false}, {' ', false, false, false, false},
      {'\0', false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::pair<NumericKeyRule, bool> rules[] = {{kUnsignedIntegerKeys, c.unsignedInteger},
                                                     {kSignedIntegerKeys, c.signedInteger},
                                                     {kUnsignedRealKeys, c.unsignedReal},
                                                     {kSignedRealKeys, c.signedReal}};
    for (const auto& [rule, passes] : rules) {
      char key = c.key;
      EXPECT_EQ(FilterNumericKey(rule, key), passes) << int(c.key);
      EXPECT_EQ(key, passes ? c.key : '\0') << int(c.key);
    }
  }
}

TEST(FilterNumericKey, SectionProgramTakesNoExponent) {
  for (char key : {'E', 'e', '+', 'a'}) {
    char unsignedKey = key, signedKey = key;
    EXPECT_FALSE(FilterNumericKey(kSectionRealKeys, unsignedKey)) << key;
    EXPECT_FALSE(FilterNumericKey(kSectionSignedRealKeys, signedKey)) << key;
  }
  for (char key : {'0', ',', '.', kBackspaceKey, kEnterKey}) {
    char k = key;
    EXPECT_TRUE(FilterNumericKey(kSectionRealKeys, k)) << int(key);
  }
  char minus = '-';
  EXPECT_FALSE(FilterNumericKey(kSectionRealKeys, minus));
  minus = '-';
  EXPECT_TRUE(FilterNumericKey(kSectionSignedRealKeys, minus));
}

TEST(ParseReal, AcceptedTextsAndTextsThatReadAsZero) {
  struct Case {
    const char* text;
    double value;
  };
  const Case accepted[] = {
      {"2,5 m", 2.5},     {"-0,75kN", -0.75}, {"12,5 kN/m", 12.5}, {"1,5E-3", 0.0015},
      {"1,5E3", 1500},    {"1,5e-3", 0.0015}, {"1.5e+3 kN", 1500}, {"1E-03", 0.001},
      {"1E-", 1},         {"1E-000", 1},      {"2e3m", 2000},      {"+5", 5},
      {",5", 0.5},        {"7,", 7},          {"0,1", 0.1},        {"1.2.3", 1.2},
      {"5-3", 5},         {"3 E5", 3},
  };
  const Case readAsZero[] = {
      {"", 0}, {" 5", 0}, {"m", 0}, {"-", 0}, {",", 0}, {"E5", 0}, {"1E999", 0}, {"--5", 0},
  };
  for (const Case& c : accepted) EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
  for (const Case& c : readAsZero) EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
}

TEST(ParseLeadingNumber, KeepsNumberCharactersUpToTheCaret) {
  EXPECT_EQ(ParseLeadingNumber("10,5 cm^2"), 10.5);
  EXPECT_EQ(ParseLeadingNumber("b = 120 mm"), 120);
  EXPECT_EQ(ParseLeadingNumber("x^12"), 0);
  EXPECT_EQ(ParseLeadingNumber("-2.5"), -2.5);
}

struct FormatCase {
  RealMode mode;
  int decimals;
  double value;
  float minimum;
  bool point;
  const char* text;
};

TEST(FormatReal, VariableAndFixedForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const auto V = RealMode::Variable;
  const auto F = RealMode::Fixed;
  const FormatCase cases[] = {
      {V, 4, 0, 1e-6f, false, "0,0"},
      {V, 4, 0, 1e-6f, true, "0.0"},
      {V, 4, 2.5, 1e-6f, false, "2,5"},
      {V, 4, 1000, 1e-6f, false, "1000"},
      {V, 4, -0.000123, 1e-6f, false, "-0,000123"},
      {V, 4, 5e-7, 1e-6f, false, "0,0"},
      {V, 4, 1.2345, 1e-6f, true, "1.235"},   // round half up of the decimal 1.2345
      {V, 4, 0.5, 1e-6f, false, "0,5"},
      {V, 4, 0.001234, 1e-6f, true, "0.001234"},
      {V, 4, 998.7, 1e-6f, true, "998.7"},
      {V, 4, 998.96, 1e-6f, true, "999"},
      {V, 4, 12345.678, 1e-6f, true, "12346"},
      {V, 4, -1e10, 1e-6f, true, "-10000000000"},
      {V, 3, 1.5e12, 1e-6f, false, "1,500E+0012"},
      {V, 3, 2e10, 1e-6f, false, "2,000E+0010"},
      {V, 3, -3e11, 1e-6f, false, "-3,000E+0011"},
      {V, 3, 9.9996e12, 1e-6f, true, "1.000E+0013"},
      {V, 0, 1.5e12, 1e-6f, true, "1.5E+0012"},       // at least two digits
      {V, 40, 1.5e12, 1e-6f, true, "1.50000000000000000E+0012"},  // at most 18
      {F, 3, 2, 1e-6f, false, "2,000"},
      {F, 3, 5e-7, 1e-6f, false, "0,000"},
      {F, 3, 1.2345, 1e-6f, false, "1,235"},
      {F, 2, 2.675, 1e-6f, true, "2.68"},
      {F, 2, -2.675, 1e-6f, true, "-2.68"},
      {F, 3, -0.0004, 0, true, "0.000"},
      {F, 0, 999.5, 0, true, "1000"},
      {F, 0, 0.5, 0, true, "1"},
      {F, 1, 0.04, 0, true, "0.0"},
      {V, 4, std::nan(""), 1e-6f, true, "NaN"},
      {V, 4, inf, 1e-6f, true, "Inf"},
      {F, 2, -inf, 1e-6f, true, "-Inf"},
  };
  for (const FormatCase& c : cases) {
    NumberFormat format{kVariableDecimals, c.minimum, c.point};
    EXPECT_EQ(FormatReal(c.mode, 8, c.value, c.decimals, format), c.text) << c.value << " d=" << c.decimals;
  }
}

TEST(FormatReal, PaddedDialectKeepsTheWidthAndTheSignBlank) {
  NumberFormat comma{kVariableDecimals, 1e-6f, false};
  EXPECT_EQ(FormatReal(RealMode::Fixed, 8, 2.5, 2, comma, NumberDialect::Padded), "    2,50");
  EXPECT_EQ(FormatReal(RealMode::Variable, 4, 1.5e12, 3, comma, NumberDialect::Padded), " 1,500E+0012");
  EXPECT_EQ(FormatReal(RealMode::Variable, 4, -1.5e12, 3, comma, NumberDialect::Padded), "-1,500E+0012");
  EXPECT_EQ(FormatReal(RealMode::Fixed, 8, 2.5, 2, comma), "2,50");
}

TEST(FormatReal, SectionDialect) {
  struct Case {
    RealMode mode;
    int width;
    double value;
    int decimals;
    bool decimalPoint;
    const char* text;
  };
  for (const Case& c : {
           Case{RealMode::Variable, 4, 0, 4, false, "0.0"},
           Case{RealMode::Fixed, 8, 5e-8, 2, true, "0.0"},        // below 1e-7 is zero in every mode
           Case{RealMode::Variable, 4, 2e-7, 4, false, "0,0000002"},  // the format's minimum does not count
           Case{RealMode::Variable, 4, 120, 4, true, "120"},         // the variable form is not padded
           Case{RealMode::Variable, 4, 1234.5, 4, true, "1235"},
           Case{RealMode::Variable, 4, 12.5, 4, true, "12,5"},       // comma whatever the format says
           Case{RealMode::Fixed, 8, 3.14159, 2, false, "    3.14"},   // point kept in mode 2
           Case{RealMode::Variable, 4, 1.5e11, 3, false, " 1,500E+0011"},
       }) {
    const NumberFormat format{kVariableDecimals, 1e-3f, c.decimalPoint};
    EXPECT_EQ(FormatReal(c.mode, c.width, c.value, c.decimals, format, NumberDialect::Section), c.text) << c.value;
  }
}

TEST(FormatResultValue, NegativeDecimalsMeanTheVariableForm) {
  NumberFormat point{kVariableDecimals, 1e-6f, true};
  EXPECT_EQ(FormatResultValue(NumberFormat::decimalsFromHeaderByte(255), 1.5e12, point), "1.5000E+0012");
  EXPECT_EQ(FormatResultValue(-1, 0.25, point), "0.25");
  EXPECT_EQ(FormatResultValue(2, 0.25, point), "0.25");
  EXPECT_EQ(FormatResultValue(3, 0.25, point), "0.250");
}

TEST(AddLabelLine, AppendsOneLineCutToThirtyCharacters) {
  std::vector<std::string> lines{"pierwsza"};
  NumberFormat format{2, 1e-6f, false};
  AddLabelLine(lines, "N = ", " kN", 12.5, format);
  AddLabelLine(lines, "Siła osiowa w pręcie nr 12: ", " kN", 1234.5, format);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "N = 12,50 kN");
  // 28 characters of prefix, then "12" of "1234,50": multi-byte letters count once.
  EXPECT_EQ(lines[2], "Siła osiowa w pręcie nr 12: 12");
}

}  // namespace
}  // namespace tarvo
