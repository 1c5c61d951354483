#pragma once
// The visibility and pickable tables as the pick routines read them: a
// table not yet filled counts every entry as set.

#include <cstddef>

#include "postra/core/state/results_state.h"

namespace tarvo {

namespace pick_tables {

inline bool entrySet(const std::vector<std::uint8_t>& table, std::size_t k) {
  return k >= table.size() || table[k] != 0;
}
inline bool nodeVisible(const ResultsState& s, std::size_t k) { return entrySet(s.model.NodeVisible, k); }
inline bool nodePickable(const ResultsState& s, std::size_t k) { return entrySet(s.model.NodePickable, k); }
inline bool barVisible(const ResultsState& s, std::size_t k) { return entrySet(s.model.BarVisible, k); }
inline bool barPickable(const ResultsState& s, std::size_t k) { return entrySet(s.model.BarPickable, k); }

}  // namespace pick_tables

// Every shown node (calculation nodes and intermediate points) pickable.
void makeShownNodesPickable(ResultsState& state);
// Every shown bar pickable.
void makeShownBarsPickable(ResultsState& state);
// The pick sees the displaced nodes: the deflected view of one variant, in a
// pick that neither ends after its action nor draws a chart or course path.
bool displacedPick(const ResultsState& state);

}  // namespace tarvo
