#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarvo {

namespace {

// |value| = d0.d1d2... x 10^exponent, digits without leading zeros ("0" for 0).
struct DecimalDigits {
  bool negative = false;
  std::string digits = "0";
  int exponent = 0;
};

DecimalDigits shortestDigits(double value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0) return d;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  d.digits.clear();
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

// Keeps `count` significant digits, rounding half away from zero. A count
// below 0 leaves zero; a carry out of the first digit raises the exponent.
void roundToSignificant(DecimalDigits& d, int count) {
  if (count < 0 || d.digits == "0") {
    d.digits = "0";
    d.exponent = 0;
    return;
  }
  const auto n = static_cast<std::size_t>(count);
  if (d.digits.size() <= n) return;
  const bool up = d.digits[n] >= '5';
  d.digits.resize(n);
  if (up) {
    std::size_t i = n;
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
  }
  if (d.digits.empty()) {  // count 0: what is left is the carry or nothing
    d.digits = "0";
    d.exponent = 0;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

int digitAt(const DecimalDigits& d, int power) {
  const int index = d.exponent - power;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return 0;
  return d.digits[static_cast<std::size_t>(index)] - '0';
}

// The value with exactly `decimals` decimals, '.' as separator.
std::string fixedText(double value, int decimals) {
  DecimalDigits d = shortestDigits(value);
  if (d.digits != "0") roundToSignificant(d, d.exponent + 1 + decimals);
  std::string text;
  for (int power = std::max(d.exponent, 0); power >= 0; --power) text += static_cast<char>('0' + digitAt(d, power));
  if (decimals > 0) {
    text += '.';
    for (int power = -1; power >= -decimals; --power) text += static_cast<char>('0' + digitAt(d, power));
  }
  // A value that rounds to zero is written without its sign.
  if (d.negative && d.digits != "0") text.insert(text.begin(), '-');
  return text;
}

// Sign character ('-' or blank), one digit, '.', the other digits, 'E', the
// exponent's sign and four exponent digits.
std::string exponentText(double value, int significant) {
  DecimalDigits d = shortestDigits(value);
  roundToSignificant(d, significant);
  d.digits.resize(static_cast<std::size_t>(significant), '0');
  std::string text(1, d.negative ? '-' : ' ');
  text += d.digits[0];
  text += '.';
  text += d.digits.substr(1);
  text += d.exponent < 0 ? "E-" : "E+";
  std::string power = std::to_string(std::abs(d.exponent));
  text += std::string(power.size() < 4 ? 4 - power.size() : 0, '0') + power;
  return text;
}

std::string padded(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string finish(std::string text, const NumberFormat& format, NumberDialect dialect) {
  if (!format.decimalPoint)
    if (auto point = text.find('.'); point != std::string::npos) text[point] = ',';
  if (dialect == NumberDialect::Trimmed) text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

}  // namespace

std::string FormatReal(RealMode mode, int width, double value, int decimals, const NumberFormat& format,
                       NumberDialect dialect) {
  if (std::isnan(value) || std::isinf(value)) {
    std::string text = std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    return finish(padded(text, width), format, dialect);
  }
  if (dialect == NumberDialect::Section) {
    if (std::fabs(value) < 1e-7) return "0.0";
    NumberFormat section = format;
    section.minimumNumber = 0;
    section.decimalPoint = mode == RealMode::Fixed;
    // Only the fixed mode pads to the width.
    return FormatReal(mode, mode == RealMode::Fixed ? width : 0, value, decimals, section, NumberDialect::Padded);
  }
  if (std::fabs(value) < static_cast<double>(format.minimumNumber)) value = 0;

  if (mode == RealMode::Fixed)
    return finish(padded(fixedText(value, std::clamp(decimals, 0, 30)), width), format, dialect);

  if (value == 0) return format.decimalPoint ? "0.0" : "0,0";
  if (value > 1e10 || value < -1e10)
    return finish(exponentText(value, std::clamp(decimals + 1, 2, 18)), format, dialect);

  std::string text;
  const double magnitude = std::fabs(value);
  if (magnitude < 999) {
    int shown = 1;
    for (double scaled = magnitude * 10; scaled < 999; scaled *= 10) ++shown;
    text = fixedText(value, shown);
  } else {
    text = fixedText(value, 0);
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return finish(padded(text, width), format, dialect);
}

std::string FormatResultValue(int decimals, double value, const NumberFormat& format, NumberDialect dialect) {
  if (decimals < 0) return FormatReal(RealMode::Variable, 4, value, 4, format, dialect);
  return FormatReal(RealMode::Fixed, 4, value, decimals, format, dialect);
}

std::string cutToCharacters(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < utf8.size(); ++n) {
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(utf8.substr(0, at));
}

void AddLabelLine(std::vector<std::string>& labelLines, std::string_view prefix, std::string_view suffix,
                  double value, const NumberFormat& format) {
  std::string line(prefix);
  line += FormatResultValue(format.decimals, value, format);
  line += suffix;
  labelLines.push_back(cutToCharacters(line, kLabelLineLength));
}

}  // namespace tarvo
