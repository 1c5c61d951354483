#pragma once
// Two bar commands that add a node on a bar's line: "Skrzyżowane" joins two
// bars that cross without a common node (a node at the crossing splits
// both), and "Przedłuż pręty.." prolongs a bar beyond the end the segment
// pick points away from. Each join and each extension writes the bars, the
// nodes, the header and the per-bar records as one file set and takes one
// undo step.

#include <cstdint>

#include "common/core/user_interface.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// Where bar B crosses bar A, as the distance along A from its first node;
// nullopt when they do not cross strictly inside both bars, more than the
// tolerance from each of their ends, in one plane within the tolerance.
std::optional<double> crossingOnFirstBar(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2,
                                         double tolerance);

class BarCrossingExtensionCommands {
 public:
  BarCrossingExtensionCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                               const UndoState& undo)
      : s_(state), w_(window), pick_(pick), ui_(ui), undo_(undo) {}

  void StartJoinCrossingBars();
  // The first two picked bars joined where they cross.
  void JoinCrossingBars();
  // The length asked, then the segment pick.
  void StartBarExtension();
  // The first picked bar prolonged away from the segment's start node.
  void ExtendBar();
  // "Nowa długość": the length asked again; without "OK" the command ends.
  void ExtendNextBars();

 private:
  std::optional<double> askLength();
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  const UndoState& undo_;
};

}  // namespace tarvo
