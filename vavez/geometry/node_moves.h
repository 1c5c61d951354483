#pragma once
// "Węzły": the preparation of the node menu, the common start of the node
// commands' picks (of nodes, and of the construction points of an axis, a
// mirror or a direction), and the first node command, moving nodes. A move
// runs as a session over the picked nodes: the direction buttons of its
// dialog move them while it is open, its "OK" moves them to a common
// coordinate or by increments, and every run ends with the node files
// written and one undo step. Coordinates change only through moveNode.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/elements_menu.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

struct NodesMenuInput {
  bool nodalSystemsFile = false;  // <job>.KIW
  bool imperfectionsFile = false; // <job>.IMP
};
std::vector<MenuItemSetting> BuildNodesMenu(const EditorState& state, const NodesMenuInput& input);

// The value of a typed number, or nullopt when the text holds none (empty,
// or not beginning with a number after its blanks).
std::optional<double> typedNumber(std::string_view text);

// What the move dialog's "OK" asks for.
struct NodeMoveEntry {
  std::optional<Vec3> increments;  // "  Dodaj do " with CheckBoxDod checked
  int commonAxis = -1;             // the " Wspólny " button checked: 0 X, 1 Y, 2 Z; -1 none
  // The coordinate edits: nullopt where the text is as the dialog filled it
  // or holds no number; such a coordinate is left as it is.
  std::array<std::optional<double>, 3> common;
};

// The nodes one run of the move works on, with the direction points of the
// bars whose both ends they are.
class NodeMoveSession {
 public:
  NodeMoveSession(EditorState& state, std::vector<std::int32_t> nodes);

  const std::vector<std::int32_t>& nodes() const { return nodes_; }
  const std::vector<std::int32_t>& directionPoints() const { return directionPoints_; }
  // The mean of the nodes' coordinates.
  Vec3 mean() const;
  // A move of the direction buttons: every node, with the direction
  // points, or (`index` ≥ 1) only the index-th node.
  void moveByStep(const Vec3& move, std::int32_t index);
  // "OK": the increments added (direction points too); a common coordinate
  // set, one node taking all three coordinates given.
  void apply(const NodeMoveEntry& entry);
  // The nodes' places in the view plane and on the screen, after a move.
  void projectNodes();

 private:
  void moveTo(std::int32_t node, const Vec3& to);
  EditorState& s_;
  std::vector<std::int32_t> nodes_;
  std::vector<std::int32_t> directionPoints_;  // 1-based, in bar order
  EditJournal journal_;
};

// The direction points (1-based, each once, in bar order) of the active
// bars whose both ends are among `nodes`, in the kinds whose bars are
// oriented by them: a command that moves the nodes as one body carries
// these points along, so the bars keep their sections' orientation.
std::vector<std::int32_t> carriedDirectionPoints(const ModelStore& store, const std::vector<std::int32_t>& nodes);

// The places of the picked construction points in pick order: a picked
// node's own coordinates, else the point as picked.
std::vector<Vec3> pickedPointPlaces(const EditorState& state);

// The picked construction points that are nodes made unpickable, so the
// node pick that follows cannot take them.
void lockPickedPointNodes(EditorState& state);

// After the construction points: the window tool offered for the nodes to
// work on, the message "Wybieraj węzły," with `secondLine`, and `prompt`.
void askForWorkingNodes(EditorState& state, SelectionWindow& window, UserInterface& ui, std::string_view secondLine,
                        std::string_view prompt);

// The node files written and, when they were, one undo step; a failure is
// shown.
void writeNodesWithStep(EditorState& state, UserInterface& ui);

// The end of one run of a node command that goes on with new picks: the
// working nodes let go, the model projected and centred, the node files
// and the undo step written, `prompt` shown again with the selection tools.
void endNodeRun(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                const std::string& prompt);

// The working node chosen alone moved one place (the up arrow back, the
// down arrow on, round the list of `count`); gives its caption, "Pierwszy",
// "Następny" or "Ostatni".
std::string_view stepCurrentNode(std::int32_t& index, std::int32_t count, bool up);

// The working nodes of a rotation, a mirror or a slide along a line, with
// the direction points they carry. Coordinates change through moveNode.
class CarriedNodes {
 public:
  CarriedNodes(EditorState& state, std::vector<std::int32_t> nodes);
  const std::vector<std::int32_t>& nodes() const { return nodes_; }
  const std::vector<std::int32_t>& directionPoints() const { return directionPoints_; }
  // Every node and the carried points (`index` 0), or only the index-th
  // node (1-based; the points stay, as the bars' other ends do).
  void transform(const std::function<Vec3(const Vec3&)>& map, std::int32_t index = 0);
  void projectNodes();

 private:
  EditorState& s_;
  std::vector<std::int32_t> nodes_;
  std::vector<std::int32_t> directionPoints_;
};

// The move dialog: opened on the session, modal; the moves it makes stay
// whatever way it closes; gives the entry of its "OK", nullopt otherwise.
using NodeMoveDialog = std::function<std::optional<NodeMoveEntry>(NodeMoveSession&)>;

class NodeCommands {
 public:
  NodeCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui, const UndoState& undo,
               NodeMoveDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), undo_(undo), dialog_(std::move(dialog)) {}

  // Kind 1 move, 3 join, 4 mirror, 5 nodes on a line, 6 on an arc, 7
  // nodal systems: the pick of the nodes the command works on.
  void StartNodePick(int kind);
  // The pick of construction points: 0 a rotation axis, 1 a mirror, 2 two
  // direction points, 3 three points.
  void SetNodePickPrompt(int kind);
  // The apply routine of the move after each complete pick.
  void MovePickedNodes();

 private:
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  const UndoState& undo_;
  NodeMoveDialog dialog_;
};

}  // namespace tarvo
