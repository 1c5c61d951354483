#pragma once
// What the arc and spiral commands share: the pick of their three nodes,
// and once their points are known the
// node of every point (through SplitBarAtNode, so a node already there is
// reused and a bar the point lies on is split), the bars between
// consecutive nodes, and the bar, node and header files written as one set
// with one undo step.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The pick of three nodes with the arc tool that both commands begin with:
// every node pickable, each pick kept as the node's place, "Zakończ" shown.
void startThreeNodePick(EditorState& state, SelectionWindow& window, PickWindow& pick, bool* flag,
                        const char* prompt);

// A bar from each node to the next with `fields`; a node equal to the one
// before makes no bar (no bar joins a node to itself) and the chain goes on
// from it. `fieldsOf(i)` gives the fields of the bar ending at point i.
struct ChainBars {
  std::vector<std::int32_t> nodes;  // one per point
  std::int32_t barsStored = 0;
};
template <typename FieldsOf>
ChainBars storeChain(ModelStore& store, EditJournal& journal, UserInterface& ui, std::vector<Vec3> points,
                     const FieldsOf& fieldsOf) {
  ChainBars out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    out.nodes.push_back(SplitBarAtNode(store, journal, ui, points[i]));
    if (i == 0) continue;
    const std::int32_t from = out.nodes[i - 1], to = out.nodes[i];
    if (from == to || from <= 0 || to <= 0) continue;
    (void)StoreBar(store, journal, store.header.barCount + 1, from, to, fieldsOf(i));
    ++out.barsStored;
  }
  return out;
}

// Writes .BEL, the node files and .OGL as one set and records one undo
// step. When the set cannot be written the tables go back to what the files
// hold (the journal's edits and the direction points taken back) and the
// error is shown.
void commitChain(EditorState& state, UserInterface& ui, EditJournal& journal,
                 const std::vector<TDirectionPointRec>& directionsBefore);

}  // namespace tarvo
