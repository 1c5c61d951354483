#include "common/core/fragment_choice.h"

#include <algorithm>
#include <charconv>

namespace tarvo {

namespace {

// A whole number keeps one decimal ("2,0"), so a bound never reads as an
// item number.
std::string bound(double value, const NumberFormat& format) {
  std::string text = FormatReal(RealMode::Variable, 4, value, 4, format);
  if (text.find_first_of(".,ENI") == std::string::npos) text += format.decimalPoint ? ".0" : ",0";
  return text;
}

}  // namespace

std::string axisLevelItemText(const TAxisLevelRec& axis, const NumberFormat& format) {
  static constexpr const char* kLetters[] = {"?", "X", "Y", "Z"};
  const char* letter = axis.axis <= 3 ? kLetters[axis.axis] : kLetters[0];
  return std::string(letter) + "[" + bound(axis.minimum, format) + "/" + bound(axis.maximum, format) + "] (" +
         axis.description + ")";
}

int groupNumberOfItem(const std::string& item) {
  const std::size_t dot = item.find('.');
  const std::string_view digits(item.data(), dot == std::string::npos ? item.size() : dot);
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 0) return -1;
  return number;
}

std::string nameOfItem(const std::string& item) {
  const std::size_t dot = item.find('.');
  return dot == std::string::npos ? item : item.substr(dot + 1);
}

bool inAxisLevel(const TAxisLevelRec& axis, const TNodeRec& node, double tolerance, SlabBounds bounds) {
  double c = 0;
  switch (axis.axis) {
    case 1: c = node.x; break;
    case 2: c = node.y; break;
    case 3: c = node.z; break;
    default: return false;
  }
  const double low = axis.minimum - tolerance, high = axis.maximum + tolerance;
  return bounds == SlabBounds::Strict ? low < c && c < high : low <= c && c <= high;
}

bool checkNextItem(std::vector<bool>& checks) {
  if (std::count(checks.begin(), checks.end(), true) != 1) return false;
  const auto at = static_cast<std::size_t>(std::find(checks.begin(), checks.end(), true) - checks.begin());
  checks[at] = false;
  checks[(at + 1) % checks.size()] = true;
  return true;
}

}  // namespace tarvo
