#include "number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tarvo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool FilterNumericKey(NumericKeyRule rule, char& key) {
  const bool passes = key == kBackspaceKey || key == kEnterKey || isDigit(key) ||
                      (key == '-' && rule.allowMinus) ||
                      (!rule.integerOnly && (key == ',' || key == '.')) ||
                      (!rule.integerOnly && rule.allowExponent && (key == 'E' || key == 'e'));
  if (!passes) key = '\0';
  return key != '\0';
}

double ParseReal(std::string_view text) {
  std::size_t at = 0;
  auto digitsFrom = [&](std::string& into) {
    while (at < text.size() && isDigit(text[at])) into += text[at++];
  };
  std::string number;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    if (text[at] == '-') number += '-';
    ++at;
  }
  std::string whole, fraction;
  digitsFrom(whole);
  if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
    ++at;
    digitsFrom(fraction);
  }
  if (whole.empty() && fraction.empty()) return 0;
  number += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);

  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    std::size_t mark = at++;
    std::string exponent = "e";
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
      if (text[at] == '-') exponent += '-';
      ++at;
    }
    std::string digits;
    digitsFrom(digits);
    if (!digits.empty()) number += exponent + digits;
    else at = mark;
  }

  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return 0;
  return value;
}

double ParseRealKeeping(std::string_view typed, std::string_view shown, double stored) {
  const double value = ParseReal(typed);
  return typed == shown || value == ParseReal(shown) ? stored : value;
}

double ParseLeadingNumber(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c == '^') break;
    if (isDigit(c) || c == ',' || c == '-' || c == '.') kept += c;
  }
  return ParseReal(kept);
}

}  // namespace tarvo
