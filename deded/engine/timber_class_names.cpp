#include "deded/engine/timber_class_names.h"

#include "common/core/timber_classes.h"

namespace tarvo::deded {

std::uint8_t LookupTimberClass(std::string_view name) {
  return static_cast<std::uint8_t>(timberClassNumber(name).value_or(1));
}

std::optional<std::string> timberDensityCaption(std::string_view name) {
  const auto number = timberClassNumber(name);
  if (!number) return std::nullopt;
  return "(dla " + std::to_string(timberClassOfNumber(*number)->densityK) + " kg/m^3)";
}

std::optional<std::string> fixedTimberClass(const std::vector<std::string>& startParameters) {
  if (startParameters.size() < 2 || !timberClassNumber(startParameters[1])) return std::nullopt;
  return startParameters[1];
}

}  // namespace tarvo::deded
