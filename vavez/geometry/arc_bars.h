#pragma once
// "Dodaj łuk..": a chain of nodes and bars along a circular, elliptic or
// parabolic arc through three picked nodes, or bars joining the nodes
// already on a circular arc ("Wynika z podziału obszaru", a count of 0).
// The dialog fills ArcSettings; the arithmetic is arc_points.h; the nodes,
// bars and files go through curve_chain.h.

#include <functional>
#include <utility>

#include "common/core/user_interface.h"
#include "vavez/geometry/arc_points.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// TFormLuki on the kept settings: true on "OK" with them rewritten.
using ArcDialog = std::function<bool(ArcSettings& settings)>;

class ArcBarsCommand {
 public:
  ArcBarsCommand(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                 ArcDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)) {}

  void StartArcBars();
  // The third point is picked.
  void AddArcBars();

 private:
  void joinNodesOnArc(const std::array<Vec3, 3>& picks);

  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  ArcDialog dialog_;
};

}  // namespace tarvo
