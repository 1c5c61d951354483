#include "bench/geometry_node_edits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "vavez/geometry/node_join.h"
#include "vavez/geometry/node_rotation.h"
#include "vavez/selection/selection_window.h"

namespace tarvo::bench {

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

bool benchNodeEdits(EditorState& state, ScriptedUserInterface& ui, PickWindow& pick, const UndoState& undo) {
  ModelStore& store = state.store;
  if (store.NodeTable().empty()) return true;
  SelectionWindow window;

  // Near-duplicates of every thousandth node, each with a bar to the next
  // node so the purge before the merge keeps it.
  constexpr int kEvery = 1000;
  const std::int32_t count = store.header.nodeCount;
  int added = 0;
  for (std::int32_t n = 1; n + 1 <= count; n += kEvery) {
    const TNodeRec& p = store.node(n);
    const std::int32_t copy = store.appendNode({p.x + 0.001, p.y, p.z});
    TBarRec bar;
    bar.firstNode = copy;
    bar.secondNode = n + 1;
    (void)store.appendBar(bar);
    ++added;
  }
  NodeJoinDialogs dialogs;
  dialogs.merge = [](double) { return std::optional<MergeChoice>(MergeChoice{0.01, true}); };
  NodeJoinCommands join(state, window, pick, ui, undo, dialogs);
  auto t0 = std::chrono::steady_clock::now();
  join.JoinNodesAutomatically();
  std::printf("%-44s %8d %12.3f ms\n", "Razem automat (bliskie węzły)", added, millisecondsSince(t0));
  if (!ui.messages().empty()) return false;

  // The first floor: the nodes one storey above the lowest.
  double zmin = store.NodeTable().front().z;
  Vec3 low{1e300, 1e300, 0}, high{-1e300, -1e300, 0};
  for (const TNodeRec& n : store.NodeTable()) {
    zmin = std::min(zmin, n.z);
    low = {std::min(low.x, n.x), std::min(low.y, n.y), 0};
    high = {std::max(high.x, n.x), std::max(high.y, n.y), 0};
  }
  std::vector<std::int32_t> floor;
  double level = 1e300;
  for (const TNodeRec& n : store.NodeTable())
    if (n.z > zmin + 0.5) level = std::min(level, n.z);
  for (std::int32_t n = 1; n <= store.header.nodeCount; ++n)
    if (std::abs(store.node(n).z - level) < 0.01 && store.NodeVisible()[static_cast<std::size_t>(n - 1)])
      floor.push_back(n);
  const Vec3 middle{(low.x + high.x) / 2, (low.y + high.y) / 2, level};
  state.pickData.ConstructionPoints = {middle, middle + Vec3{0, 0, 1}, middle + Vec3{1, 0, 0}};
  state.selectionServices.ApplySelectionTool = [&state, &floor] { state.pick.PickedItems = floor; };
  NodeRotationCommands rotation(state, window, pick, ui, [](NodeRotationSession& s) { s.turn(90, RotationKeep::Radius); });
  t0 = std::chrono::steady_clock::now();
  rotation.RotatePickedNodes();
  std::printf("%-44s %8zu %12.3f ms\n", "obrót kondygnacji o 90°", floor.size(), millisecondsSince(t0));
  state.pickData.ConstructionPoints.clear();
  return ui.messages().empty();
}

}  // namespace tarvo::bench
