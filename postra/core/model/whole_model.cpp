// "Cały model" of the fragment menu: the fragment is given up.

#include <algorithm>

#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/variant_results.h"

namespace tarvo {

void ShowWholeModel(ResultsState& state) {
  // As the model was loaded: the intermediate points are shown with their
  // bars, not by flags of their own.
  ResultsModel& m = state.model;
  const std::size_t nodes = std::min(m.calcNodeCount(), m.NodeVisible.size());
  std::fill_n(m.NodeVisible.begin(), nodes, 1);
  std::fill_n(m.NodePickable.begin(), std::min(nodes, m.NodePickable.size()), 1);
  m.BarVisible.assign(m.CalcBars.size(), 1);
  state.options.wholeModel = true;
  ComputeScaleMaxima(state);
}

}  // namespace tarvo
