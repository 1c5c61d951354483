#pragma once
// "Obróć węzły" turns picked nodes about an axis step by step while its
// dialog is open, rigidly or keeping one local coordinate; "Lustrzane
// odbicie" and "Lustro prostopadłe" reflect picked nodes in a plane. Both
// carry the direction points of bars whose both ends move, so a turned or
// mirrored bar keeps its section's orientation. Each dialog run and each
// mirror writes the node files and takes one undo step.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "common/geometry/mat3.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/node_moves.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// What a rotation keeps: the distance from the axis, or the local y or z
// coordinate of each node (y = X, z = Z in the XZ kinds; y = X, z = Y in
// the XY kinds; y' in the plane of the three points, z' normal to it in
// the spatial kinds).
enum class RotationKeep { Radius, LocalY, LocalZ };

// A, B and C of the rotation axis from the picked construction points: the
// axis runs from A towards B, C fixes the plane of the local axes. Spatial
// kinds need three points; the plane kinds derive B and C from A.
std::optional<std::array<Vec3, 3>> rotationAxisPoints(ModelKind kind, const std::vector<Vec3>& points);

// One step of the keep-coordinate rotation in the frame `m` at `a`: the
// node moves along the line on which the kept coordinate is constant to the
// ray at its angle plus `degrees`. A node on the axis, or one whose new ray
// runs parallel to that line (no crossing), stays.
Vec3 keepCoordinateStep(const Mat3& m, const Vec3& a, const Vec3& p, double degrees, RotationKeep keep);

// The working nodes of one rotation dialog.
class NodeRotationSession {
 public:
  NodeRotationSession(EditorState& state, std::vector<std::int32_t> nodes, const std::array<Vec3, 3>& axis);
  // One click: `degrees` positive for the right arrow. Adds to the total.
  void turn(double degrees, RotationKeep keep);
  double total() const { return total_; }
  CarriedNodes& nodes() { return nodes_; }

 private:
  EditorState& s_;
  CarriedNodes nodes_;
  std::array<Vec3, 3> axis_;
  double total_ = 0;
};

// The rotation dialog, modal on the session; its moves stay however it
// closes.
using NodeRotationDialog = std::function<void(NodeRotationSession&)>;

class NodeRotationCommands {
 public:
  NodeRotationCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                       NodeRotationDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)) {}

  void PromptRotatedNodes();
  void RotatePickedNodes();
  void StartAxisPointsPick();
  void MirrorPickedNodes();

 private:
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  NodeRotationDialog dialog_;
};

}  // namespace tarvo
