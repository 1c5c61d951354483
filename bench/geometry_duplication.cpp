#include "bench/geometry_duplication.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "vavez/geometry/duplication.h"
#include "vavez/selection/selection_window.h"

namespace tarvo::bench {

bool benchDuplication(EditorState& state, UserInterface& ui, PickWindow& pick, const UndoState& undo) {
  ModelStore& store = state.store;
  const auto& nodes = store.NodeTable();
  if (nodes.empty()) return true;
  double zmin = nodes.front().z, zmax = zmin;
  for (const TNodeRec& n : nodes) {
    zmin = std::min(zmin, n.z);
    zmax = std::max(zmax, n.z);
  }
  constexpr double kStorey = 3.5;
  // The rows before moved nodes by a centimetre.
  constexpr double kSlack = 0.1;
  std::vector<std::int32_t> motif;
  for (std::size_t b = 0; b < store.BarTable().size(); ++b) {
    const TBarRec& bar = store.BarTable()[b];
    if (!bar.isActive()) continue;
    if (store.node(bar.firstNode).z <= zmin + kStorey + kSlack && store.node(bar.secondNode).z <= zmin + kStorey + kSlack)
      motif.push_back(static_cast<std::int32_t>(b + 1));
  }
  MotifChoice choice;
  choice.mode = DuplicationMode::Linear;
  choice.values.CopyStep = {0, 0, zmax - zmin + kStorey};
  choice.values.CopyCount = 5;
  choice.values.CopySupports = true;
  choice.values.CopyLoads = true;
  SelectionWindow window;
  DuplicationCommand command(state, window, pick, ui, undo, [&choice](const DuplicationSettings&) { return choice; });
  command.StartDuplicateElements();
  state.selectionServices.ApplySelectionTool = [&] { state.pick.PickedItems = motif; };
  const auto t0 = std::chrono::steady_clock::now();
  command.DuplicateElements();
  command.CreateMotifCopies();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%-44s %8zu %12.3f ms\n", "powielenie kondygnacji 5 razy z obciążeniem", motif.size(), ms);
  std::printf("  po powieleniu: %d węzłów, %d prętów, %d podpór\n", store.header.nodeCount, store.header.barCount,
              store.header.supportCount);
  return true;
}

}  // namespace tarvo::bench
