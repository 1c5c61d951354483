#include "postra/core/readouts/readout_services.h"

namespace tarvo {

void ShowSchemeStructure(ResultsState& state, SchemeStructureCaller /*caller*/) {
  ResultsModel& m = state.model;
  if (m.BarVisible.empty() || m.NodeVisible.empty()) return;
  const std::size_t nodes = m.calcNodeCount();
  for (std::size_t i = 0; i < nodes; ++i) m.NodeVisible[i] = 0;
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
    const bool off = !m.BarsSwitchedOff.empty() && m.BarsSwitchedOff[k] == 1;
    m.BarVisible[k] = off ? 0 : 1;
    if (off) continue;
    for (std::int32_t n : {m.CalcBars[k].firstNode, m.CalcBars[k].secondNode})
      if (n > 0 && static_cast<std::size_t>(n) <= nodes) m.NodeVisible[static_cast<std::size_t>(n - 1)] = 1;
  }
}

}  // namespace tarvo
