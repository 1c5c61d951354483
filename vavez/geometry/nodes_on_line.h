#pragma once
// "Węzły na prostej" and "Wezły na łuku": picked nodes moved onto a line
// through two picked points or an arc through three, by a placement rule:
// the foot of the perpendicular (line) or the radial projection (arc), the
// point that keeps the node's X, Y or Z, or equal spacing between the ends.
// Each placement writes the node files and takes one undo step; "Cofnij "
// of the line's popup takes it back and places the same nodes again by
// another rule.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/core/user_interface.h"
#include "common/geometry/mat3.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// Rules of TFormNaProstej: 0 perpendicular or radial, 1..3 the same X, Y,
// Z, 4 evenly.
inline constexpr int kPlaceEvenly = 4;

// A node and where a placement puts it.
using NodePlace = std::pair<std::int32_t, Vec3>;

// The places of the picked nodes on the line from a to b. Hidden nodes and
// nodes exactly at a or b are left out. A rule 1..3 whose coordinate does
// not vary along the line falls back to 0, and `rule` becomes 0 too.
std::vector<NodePlace> PlaceListedNodesOnLine(const ModelStore& store, const Vec3& a, const Vec3& b,
                                              const std::vector<std::int32_t>& picked, int& rule);

// The circle through three points, with the frame whose x runs from the
// centre towards the first point and whose y lies towards the second.
struct ConstructionArc {
  Vec3 centre{};
  double radius = 0;
  double angle = 0;  // from the first point to the third through the second, [0, 2π)
  Mat3 frame;
};
std::optional<ConstructionArc> ComputeArcThroughPoints(const Vec3& a, const Vec3& b, const Vec3& c);

// The places of the listed nodes on the arc (rule 4: in the order given,
// the caller sorts them by angle). Rules 1..3 move one coordinate, chosen by
// the plane the three points share, until the node meets the circle; a node
// whose line misses the circle stays, as does every node when no plane is
// shared.
std::vector<NodePlace> PlaceListedNodesOnArc(const ModelStore& store, const std::array<Vec3, 3>& points,
                                             const ConstructionArc& arc, const std::vector<std::int32_t>& listed,
                                             int rule);

// Rule 4 of the arc: the nodes (with the node at the second point added)
// whose angle from the first point lies below the arc's, by that angle.
std::vector<std::int32_t> nodesAlongArc(const ModelStore& store, const ConstructionArc& arc,
                                        std::vector<std::int32_t> picked, std::int32_t middleNode);

// Which "Te same" buttons the placement dialog enables.
std::array<bool, 3> variableCoordinates(const std::vector<Vec3>& points, bool arc);

struct PlacementRequest {
  bool arc = false;
  int rule = 0;
  std::array<bool, 3> variable{true, true, true};
  bool showAgainEnabled = true;  // "Pokaz okno po każdym wyborze"
  bool showAgain = true;
};
struct PlacementChoice {
  int rule = 0;
  bool showAgain = true;
};

struct NodesOnLineUi {
  // TFormNaProstej; nothing when closed without "OK".
  std::function<std::optional<PlacementChoice>(const PlacementRequest&)> dialog;
  // PopupMenuProsta at the mouse cursor.
  std::function<void()> openLinePopup;
};

class NodesOnLineCommands {
 public:
  NodesOnLineCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                      NodesOnLineUi windowUi = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), windowUi_(std::move(windowUi)) {}

  void StartNodesOnLine();
  void StartNodesOnArc();
  void PlaceNodesOnLine(bool pick);
  void PlaceNodesOnArc(bool pick);
  void ComputeArcFromPoints();
  void UndoLineDefinition();

 private:
  bool definePoints(std::size_t needed);
  std::optional<PlacementChoice> askRule(bool arc, bool repeat);
  void FinishNodePlacement(const std::vector<NodePlace>& places, std::string_view caption);
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  NodesOnLineUi windowUi_;
};

}  // namespace tarvo
