/*
 * Finds the span of an element's equation numbers, skipping entries without an equation: {0, 7, 4}
 * gives 4 to 7.
 */
#include "kalkor/engine/model/half_band.h"

namespace tarvo {

EquationRange equationRange(std::span<const std::int32_t> equations) {
  EquationRange range;
  for (std::int32_t e : equations) {
    if (e <= 0) continue;
    if (e < range.lowest) range.lowest = e;
    if (e > range.highest) range.highest = e;
  }
  return range;
}

}  // namespace tarvo
