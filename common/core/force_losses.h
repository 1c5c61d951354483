#pragma once
// Moving forces that a scheme lost because they stood on no bar: the editor
// names them when it generates the schemes, the solver when it could not
// place them. Both say it in the same words.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

struct SchemeForceLoss {
  std::int32_t scheme = 0;
  std::int32_t count = 0;
  double load = 0;  // kN, the sum of the forces' magnitudes
  bool operator==(const SchemeForceLoss&) const = default;
};

// "schemat 16: sił 14, razem 400,00 kN; schemat 17: ..." for the first
// four schemes, then how many more lost forces.
std::string schemeForceLossText(const std::vector<SchemeForceLoss>& losses);

}  // namespace tarvo
