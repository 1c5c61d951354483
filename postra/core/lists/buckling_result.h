#pragma once
// What the critical-force command hands to the picture: the buckling of a
// picked chain of bars about both axes of its section and the buckling
// line along the chain. Filled when the computation ends; empty until then.

#include <array>
#include <vector>

namespace tarvo {

struct BucklingResult {
  int component = 1;              // the governing buckling: 1 about x, 2 about y
  double coefficientX = 0;        // buckling-length coefficient "mx"; 0 with different sections
  double criticalForceX = 0;      // "Pex", kN
  double coefficientY = 0;        // "my"; 0 with different sections
  double criticalForceY = 0;      // "Pey", kN
  // The ordinates of the buckling line for components 1 and 2 at every
  // point of the chain in its order: the first picked node, then per bar
  // its intermediate points and its far end.
  std::vector<std::array<double, 2>> line;
};

}  // namespace tarvo
