#include "common/core/force_losses.h"

#include "common/core/number_format.h"

namespace tarvo {

std::string schemeForceLossText(const std::vector<SchemeForceLoss>& losses) {
  // A message box line holds a few schemes; the count of the rest follows.
  constexpr std::size_t kNamed = 4;
  NumberFormat format;
  format.decimals = 2;
  std::string text;
  for (std::size_t k = 0; k < losses.size() && k < kNamed; ++k) {
    const SchemeForceLoss& l = losses[k];
    if (k > 0) text += "; ";
    text += "schemat " + std::to_string(l.scheme) + ": sił " + std::to_string(l.count) + ", razem " +
            FormatReal(RealMode::Fixed, 0, l.load, 2, format) + " kN";
  }
  if (losses.size() > kNamed) text += "; schematów więcej: " + std::to_string(losses.size() - kNamed);
  return text;
}

}  // namespace tarvo
