/*
 * Reads the supports and the finished node pick for the commands, and replaces the node part of
 * the pickable flags.
 */
#include "vavez/properties/boundary_picks.h"

#include <set>

#include "jobfiles/bound_files.h"

namespace tarvo {

std::vector<TSupportRec> filedSupports(BoundaryContext& c) {
  const ModelStore& store = c.state.store;
  auto supports = store.job.readFirst(files::kPOD, store.header.supportCount);
  if (!supports) {
    showError(c.ui, supports.status().message());
    return {};
  }
  return std::move(*supports);
}

std::vector<std::int32_t> pickedNodes(BoundaryContext& c) {
  EditorState& s = c.state;
  // Has to run before PickedItems is read below.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  std::vector<std::int32_t> nodes;
  std::set<std::int32_t> seen;
  // insert reports false for a repeat, so picks 5, 3, 5 give 5, 3.
  for (std::int32_t n : s.pick.PickedItems)
    if (n >= 1 && n <= s.store.header.nodeCount && seen.insert(n).second) nodes.push_back(n);
  return nodes;
}

void setPickableNodes(ModelStore& store, std::vector<std::uint8_t> nodes) {
  // The flags are set as one group, so the other three are passed back unchanged.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), store.BarPickable()});
}

}  // namespace tarvo
