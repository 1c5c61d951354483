/*
 * Narrows the picture to the bars and plate elements that the current variant leaves switched on.
 * The visibility flags are rewritten first, then the model is marked as a fragment when anything
 * is switched off. For the menu item alone, the view is fitted and centred and the pickable nodes
 * follow the visible ones. With either visibility list empty, nothing happens at all.
 */
#include "postra/core/readouts/readout_services.h"

#include <algorithm>

#include "postra/core/state/results_view.h"

namespace tarvo {

void ShowSchemeStructure(ResultsState& state, ResultsContext& context, SchemeStructureCaller caller) {
  ResultsModel& m = state.model;
  if (m.BarVisible.empty() || m.NodeVisible.empty()) return;
  const bool barsOff = std::count(m.BarsSwitchedOff.begin(), m.BarsSwitchedOff.end(), 1) > 0;
  const std::size_t plates = m.ElementsSwitchedOff.size();
  std::size_t shown = m.CalcBars.size() + plates;
  // Without switched-off bars every node keeps its place: a variant that
  // switches off plate elements only would otherwise blank the picture.
  if (barsOff) {
    const std::size_t nodes = m.calcNodeCount();
    std::fill(m.NodeVisible.begin(), m.NodeVisible.end(), 0);
    shown = 0;
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
      const bool off = m.BarsSwitchedOff[k] == 1;
      m.BarVisible[k] = off ? 0 : 1;
      if (off) continue;
      ++shown;
      for (std::int32_t n : {m.CalcBars[k].firstNode, m.CalcBars[k].secondNode})
        if (n > 0 && static_cast<std::size_t>(n) <= nodes) m.NodeVisible[static_cast<std::size_t>(n - 1)] = 1;
    }
    // The fill above cleared every node and the loop restored only the end nodes of active bars,
    // so the points inside bars come after it.
    if (m.IntermediatePointTotal > 0) MarkShownBarPoints(state);
  } else if (std::count(m.ElementsSwitchedOff.begin(), m.ElementsSwitchedOff.end(), 1) > 0) {
    shown = m.CalcBars.size();
  }
  // Unequal only when something is off: 10 bars and 4 plates with 3 bars off give 7 against 14.
  if (shown != m.CalcBars.size() + plates) {
    state.later.FragmentKind = 10;
    state.later.fragmentMarked = true;
    state.options.wholeModel = false;
  }
  if (caller != SchemeStructureCaller::MenuItem) return;
  FitViewToModel(state);
  CentreView(state, context.ui);
  m.NodePickable = m.NodeVisible;
  context.view.repaint();
}

}  // namespace tarvo
