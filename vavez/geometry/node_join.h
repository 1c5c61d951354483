#pragma once
// "Połącz węzły" and "Razem automat": picked nodes made one at a place a
// rule chooses, and close nodes merged over the whole model. The first
// picked node survives; bars at the others are redirected to it and the
// others are hidden until the purge of unused nodes. The records of the
// nodes joined away (supports, nodal loads, masses, systems...) move to the
// survivor at once, so a picked support never drops out of the structure.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/file_set_commit.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

enum class JoinRule { Average, EdgeCrossing, Highest, Lowest, Left, Right, AskCoordinates, AskNumber };

// The mean X, Y, Z of the nodes, in their order.
Vec3 AveragePickedNodes(const ModelStore& store, const std::vector<std::int32_t>& nodes);

// Where the lines through a1-a2 and b1-b2 meet: the middle of their nearest
// points when those lie closer than `tolerance`; nullopt for parallel lines
// or lines that pass each other.
std::optional<Vec3> lineCrossing(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2, double tolerance);

// "Przecięcie krawędzi": two nodes each the end of exactly one active bar
// give the crossing of those bars' lines within the pick tolerance.
std::optional<Vec3> edgeCrossingOf(const ModelStore& store, const std::vector<std::int32_t>& nodes);

// The first node moved to `place`, the ends of active bars at the other
// nodes set to it (hidden bars stay), the others hidden. The nodes must not
// hold both ends of an active bar.
void joinNodesAt(ModelStore& store, const std::vector<std::int32_t>& nodes, const Vec3& place);

// The records of the node files (supports, switched-off supports, nodal
// loads, masses, systems, imperfections, constraints) of every node n with
// survivor[n - 1] ≠ 0 staged in `commit` as the survivor's. In files with
// at most one record per node (per scheme) the survivor's own record wins,
// else the first moved one; a constraint left joining a node to itself is
// dropped. Header counts that follow a file (supports) are set in `header`.
Status moveRecordsToSurvivors(const JobFiles& job, ModelKind kind, const std::vector<std::int32_t>& survivor,
                              TJobHeaderRec& header, FileSetCommit& commit);

// The node files whose records follow their nodes, for undo steps.
std::vector<std::string> nodeRecordExtensions();

// One line of "Wspólny węzeł" per node: running number, ".X=", X, ",Y=", Y
// and, in model kinds 6 and 10, ",Z=", Z.
std::vector<std::string> commonNodeLines(const ModelStore& store, const std::vector<std::int32_t>& nodes);

struct JoinRuleChoice {
  JoinRule rule = JoinRule::Average;
  bool dontAskAgain = false;  // "Nie pytaj więcej"
};

struct MergeChoice {
  double radius = 0.01;  // m
  bool average = true;   // "Średnie"; off: "Pierwszy"
};

// The dialogs of the join; each gives nothing when closed without "OK".
struct NodeJoinDialogs {
  std::function<std::optional<JoinRuleChoice>(JoinRule current)> rule;                // TFormRazemWez
  std::function<std::optional<Vec3>(const Vec3& mean, bool zEditable)> coordinates;  // TFormWspWezla, narrowed
  std::function<std::optional<std::size_t>(const std::vector<std::string>& lines)> number;  // TFormNumWezla
  std::function<std::optional<MergeChoice>(double radius)> merge;                    // TFormRazemAuto
};

class NodeJoinCommands {
 public:
  NodeJoinCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                   const UndoState& undo, NodeJoinDialogs dialogs = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), undo_(undo), dialogs_(std::move(dialogs)) {}

  void StartJoinNodes();
  void JoinPickedNodes();
  void JoinNodesAutomatically();

 private:
  std::optional<Vec3> placeOf(JoinRule rule, const std::vector<std::int32_t>& nodes);
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  const UndoState& undo_;
  NodeJoinDialogs dialogs_;
};

}  // namespace tarvo
