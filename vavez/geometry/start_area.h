#pragma once
// The start area of a new model ("Obszar początkowy") without its widgets:
// the prompter topic and the settings flag of each model kind, the captions
// of its edits for the plane of the view, and what its "OK" takes of the
// typed values.

#include <optional>
#include <string_view>

#include "jobfiles/codes.h"
#include "vavez/geometry/geometry_services.h"

namespace tarvo {

// The prompter topic of a kind that starts in the start area, and the
// ZURE flag that says its tip was shown; nullopt for the other kinds.
struct StartAreaTopic {
  std::string_view topic;
  std::string_view shownFlag;
};
std::optional<StartAreaTopic> startAreaTopicOf(ModelKind kind);

// The captions of the size, level and grid-step edits for the plane of the
// view (1 YZ, 2 XZ, 3 XY).
struct StartAreaCaptions {
  std::string_view width, height, level, stepX, stepY;
};
StartAreaCaptions startAreaCaptionsOf(int projection);

// The area as "OK" takes it: a size of 0 or less becomes 10 m, as Enter
// makes it, so the view can be fitted to it; a zero grid step takes the
// other one and the grid stays on only when both steps are above 0, so a
// snapped click always lands on a point of a grid.
void settleStartArea(StartFrameChoice& choice);

}  // namespace tarvo
