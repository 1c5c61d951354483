#pragma once
// Bar-end zones on the sketch ("Końce belek"): a square at the zone's
// length from the bar's end, or at the shortened end for a zone of no
// length; and the rule that a zone of a quarter of its bar or more does not
// fit.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// Paints the zones; changes no table. A zone that does not fit is left out
// here: removeEndZonesInShortBars clears it before the screen is painted.
void DrawBarEnds(DrawContext& c);

// Before the screen picture is painted, while "Końce belek" are shown:
// clears the end code of every zone of a bar on the screen (width x height)
// that is at least a quarter of the bar long, marks the model changed and
// tells the user once. The zone record stays in <job>.KON. Gives the bars
// changed; the caller then redraws.
std::vector<std::int32_t> removeEndZonesInShortBars(EditorState& s, UserInterface& ui, int width, int height);

}  // namespace tarvo
