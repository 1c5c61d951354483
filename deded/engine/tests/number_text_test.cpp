#include "deded/engine/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::deded {
namespace {

TEST(FormatValue, DecimalsByMagnitudeAndFixed) {
  struct Case {
    int decimals;
    const char* unit;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {kAutomaticDecimals, " cm^2", 12.5, "12,5 cm^2"},
      {kAutomaticDecimals, "", 1234.4, "1234"},
      {kAutomaticDecimals, "", 0, "0,0"},
      {kAutomaticDecimals, "", 0.000012, "0"},
      {kAutomaticDecimals, "", -0.00001, "0"},
      {kAutomaticDecimals, "", 123456, "123500"},
      {kAutomaticDecimals, "", 15004, "15000"},
      {kAutomaticDecimals, "", 10000, "10000"},
      {kAutomaticDecimals, "", 1002500, "1002000"},  // halves to the even neighbour
      {kAutomaticDecimals, "", 1003500, "1004000"},
      {kAutomaticDecimals, " cm^4", 6666.6667, "6667 cm^4"},
      {kAutomaticDecimals, "", 3.14159, "3,142"},
      {kAutomaticDecimals, "", -45.475, "-45,48"},
      {kAutomaticDecimals, "", 0.25, "0,25"},
      {0, " mm", 120, "120 mm"},
      {1, "", 2, "2"},
      {2, "", -0.001, "0"},
      {2, "", 19.184, "19,18"},
      {3, " cm^3", 45.4750, "45,475 cm^3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatValue(c.decimals, c.unit, c.value), c.text) << c.value;
}

TEST(StripUnitSuffix, FirstUnitOfEachKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"  IPE 300", "IPE 300"}, {"120 mm", "120"},     {"4,5 cm", "4,5"},       {"120mm", "120mm"},
      {"   ", ""},              {"", ""},              {"8 mm 8 mm", "8 8 mm"}, {" 10 mm x 2 cm", "10 x 2"},
  };
  for (const auto& [typed, stripped] : cases) {
    std::string text = typed;
    StripUnitSuffix(text);
    EXPECT_EQ(text, stripped) << '"' << typed << '"';
  }
}

TEST(ParseReal, SkipsOtherCharactersAndStopsAtTheUnitPower) {
  const std::pair<const char*, double> cases[] = {
      {"12,5 cm^4", 12.5}, {"120 mm", 120},   {"-2.5", -2.5},    {"1.5e3", 1.53},  // the letter is skipped
      {"abc", 0},          {"", 0},           {"g=8", 8},        {"h 3,5 cm^2", 3.5},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ParseReal(text), value) << text;
}

}  // namespace
}  // namespace tarvo::deded
