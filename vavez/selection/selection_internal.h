#pragma once
// What the selection tools share: the tolerance, node points and the rules
// for which bars a tool may take.

#include <cstdint>
#include <vector>

#include "common/geometry/vec3.h"
#include "vavez/state/editor_state.h"

namespace tarvo::selection {

// The header's single-precision tolerance widened as stored (0.01 is
// 0.009999999776), so values at the bound compare as the user's job does.
inline double pickTolerance(const EditorState& s) { return static_cast<double>(s.store.header.pickTolerance); }

inline Vec3 nodePoint(const EditorState& s, std::int32_t node) {
  const TNodeRec& n = s.store.NodeTable()[static_cast<std::size_t>(node - 1)];
  return {n.x, n.y, n.z};
}

inline bool isLineTool(SelectionTool t) {
  return t == SelectionTool::Segment || t == SelectionTool::Polyline || t == SelectionTool::Arc;
}

// Nodes a tool may take: shown and pickable.
inline bool nodeTakeable(const EditorState& s, std::size_t index) {
  return s.store.NodeVisible()[index] != 0 && s.store.NodePickable()[index] != 0;
}

// Bars the path and plane tools may take: shown ones, or while hidden bars
// are being restored, hidden ones too, since those are what is picked then.
inline bool barOnShownModel(const EditorState& s, std::size_t index) {
  if (s.store.BarTable()[index].firstNode <= 0) return s.pending.UnhideElementsPending;
  return s.store.BarVisible()[index] != 0;
}

// Appends items 1..n of `from` (0-based entries first..) to `to`.
inline void appendItems(std::vector<std::int32_t>& to, const std::vector<std::int32_t>& from, std::size_t first) {
  if (first < from.size()) to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(first), from.end());
}

}  // namespace tarvo::selection
