#pragma once
// "Przesuń po prostej": picked nodes slid along the direction from a first
// to a second picked point, step by step while the dialog is open, all
// together or one at a time. Nodes slid together carry the direction points
// of the bars between them. Each dialog run writes the node files and takes
// one undo step, however many steps were made.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/geometry/node_moves.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The working nodes of one dialog run along the line from p1 to p2.
class AlongLineSession {
 public:
  AlongLineSession(EditorState& state, std::vector<std::int32_t> nodes, const Vec3& p1, const Vec3& p2);
  // False when every node lies on the line or the points coincide: there
  // is no frame, and nothing can move.
  bool hasFrame() const { return hasFrame_; }
  // One click: `shift` m along the line (negative back towards p1), for
  // every node (`index` 0) or only the index-th; adds to the total shift.
  void step(double shift, std::int32_t index);
  double total() const { return total_; }
  CarriedNodes& nodes() { return nodes_; }

 private:
  CarriedNodes nodes_;
  Vec3 direction_{};
  bool hasFrame_ = false;
  double total_ = 0;
};

using AlongLineDialog = std::function<void(AlongLineSession&)>;

class NodesAlongLineCommands {
 public:
  NodesAlongLineCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                         AlongLineDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)) {}

  void PromptMovedNodes();
  void MoveNodesAlongLine();

 private:
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  AlongLineDialog dialog_;
};

}  // namespace tarvo
