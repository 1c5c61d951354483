#pragma once
// "Układy węzłowe": nodes given their own coordinate systems, by one or two
// direction nodes or by a turn about a global axis, deleted, shown and read
// out. Definitions and deletions change NodalSystems in memory; <job>.KIW is
// written at "Zakończ" (SaveNodalSystems), "Usuń wszystkie" acts at once.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// What TFormUkladWez gives on "OK": direction nodes, or the angles of a turn
// (degrees, only the checked axis's angle non-zero).
struct NodalSystemChoice {
  bool byNodes = true;
  std::array<float, 3> angles{};
};
using NodalSystemDialog = std::function<std::optional<NodalSystemChoice>(ModelKind kind)>;

// Kinds whose nodes take two direction nodes.
bool takesTwoDirectionNodes(ModelKind kind);

// The record node `node` at `at` gets from the template in a model of
// `kind`: with one direction node the second point keeps the system in the
// model's plane (XY: y' a quarter turn from x', z' = +Z; XZ: y' = +Y,
// x' and z' in the plane, as the solver reads these kinds). Nothing
// when its axes cannot be formed (the node on its direction point or on the
// line through both).
std::optional<TNodalSystemRec> nodalSystemForNode(const TNodalSystemRec& tmpl, std::int32_t node, const Vec3& at,
                                                  ModelKind kind);

class NodalSystemCommands {
 public:
  NodalSystemCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                      NodalSystemDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)) {}

  void DefineNodalSystems();
  void StartDirectionNodePick();
  void TakeDirectionNodes();
  void ApplyNodalSystemToPicked();
  void SaveNodalSystems();
  void ShowNodalSystems();
  void StartNodalSystemReadout();
  // 1 "Usuń wszystkie", 0 the deletion pick.
  void DeleteNodalSystems(int mode);
  void DeleteNodalSystemsOfPicked();

 private:
  void checkSystemsShown();
  void pickNodesWithSystem(bool* flag, PickPurpose purpose, const char* prompt);

  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  NodalSystemDialog dialog_;
};

}  // namespace tarvo
