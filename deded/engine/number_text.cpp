#include "deded/engine/number_text.h"

#include <charconv>
#include <cmath>

#include "common/core/number_format.h"

namespace tarvo::deded {

namespace {

std::string fixed(double value, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// Nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double v) { return std::nearbyint(v); }

}  // namespace

std::string FormatValue(int decimals, std::string_view unit, double value) {
  std::string text;
  if (decimals < 0) {
    double v = value;
    if (std::fabs(v) > 1000000) v = roundHalfEven(v / 1000) * 1000;
    else if (std::fabs(v) > 100000) v = roundHalfEven(v / 100) * 100;
    else if (std::fabs(v) > 10000) v = roundHalfEven(v / 10) * 10;
    const double magnitude = std::fabs(v);
    if (magnitude < 1e-10) {
      text = "0,0";
    } else {
      const int places = magnitude > 1000 ? 0 : magnitude > 100 ? 1 : magnitude > 10 ? 2 : magnitude > 1 ? 3 : 4;
      text = fixed(v, places);
    }
  } else {
    text = fixed(value, decimals);
  }
  if (text.find('.') != std::string::npos)
    while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
  if (text == "-0") text = "0";
  text += unit;
  return text;
}

void StripUnitSuffix(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  for (std::string_view unit : {" mm", " cm"})
    if (const auto at = text.find(unit); at != std::string::npos) text.erase(at, unit.size());
}

std::string generalText(double value) {
  return FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}, NumberDialect::Section);
}

}  // namespace tarvo::deded
