#pragma once
// Where an equation whose pivot vanished lies in the model: the model node
// that owns it and, for an auxiliary node of the calculation model, the bar
// that leads from it to a model node.

#include <cstdint>
#include <utility>
#include <vector>

#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

struct SingularSearch {
  std::vector<EquationSix> equations;  // per calculation node (k at k - 1)
  std::vector<std::int32_t> nodeMap;   // extended node n at n - 1: calculation node, 0 = none
  std::vector<Vec3> coords;            // per calculation node
  // Calculation end nodes of the active bars in .BES order.
  std::vector<std::pair<std::int32_t, std::int32_t>> barEnds;
  std::int32_t modelNodeCount = 0;     // header node count; nodes above it are auxiliary
  bool barModel = true;                // model kinds below 7
};

// Node = model node of the calculation node that owns `equation` (0 when
// none); Element = 0, or, when that node is auxiliary, the 1-based .BES
// position of the first bar from it (or from a calculation node at the same
// place) whose far end is a model node, which then becomes Node.
SingularPlace LocateSingularEquation(const SingularSearch& search, std::int32_t equation);

// The same on the run's calculation model.
Result<SingularPlace> LocateSingularEquation(const RunState& state, std::int32_t equation);

}  // namespace tarvo
