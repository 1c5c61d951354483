#pragma once
// The steps every fragment routine shares, written once: storing the view,
// the zoom reset, the refit, the marking of the fragment and the two ways
// of deriving bars from nodes and nodes from bars.

#include <cstdint>
#include <vector>

#include "vavez/selection/fragment_context.h"

namespace tarvo::fragment {

using Flags = std::vector<std::uint8_t>;

// NodeVisible is stored as the newest earlier view.
void pushView(FragmentContext& c);
// ZoomFactor back to 1 with the window's "1 : 1" look.
void zoomReset(FragmentContext& c);
// Projection fitted to the shown nodes (to all while the whole model is
// outlined) and centred in the drawing area. Nothing while no node is shown,
// so an empty view is not followed by a message of its own.
void refit(FragmentContext& c);
// "Fragment" purple and status panel 7 "Fragment".
void markFragment(FragmentContext& c);

// New shown flags; the pickable flags stay unless given.
void setShown(ModelStore& store, Flags nodes, Flags bars);
// 1 exactly for the active bars whose two end nodes are shown.
Flags barsFromNodes(const ModelStore& store, const Flags& nodes);
// 1 exactly for the end nodes of the active bars shown.
Flags nodesFromBars(const ModelStore& store, const Flags& bars);

inline bool isSet(const Flags& flags, std::int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= flags.size() && flags[number - 1] != 0;
}
// The pick tolerance of the job, m.
double pickTolerance(const EditorState& s);

}  // namespace tarvo::fragment
