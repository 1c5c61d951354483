#include "common/core/timber_classes.h"

namespace tarvo {

std::optional<TimberClass> timberClassOfNumber(int number) {
  if (number < 1 || number > kTimberClassCount) return std::nullopt;
  return kTimberClasses[static_cast<std::size_t>(number - 1)];
}

std::optional<int> timberClassNumber(std::string_view name) {
  for (int k = 0; k < kTimberClassCount; ++k)
    if (kTimberClasses[static_cast<std::size_t>(k)].name == name) return k + 1;
  return std::nullopt;
}

}  // namespace tarvo
