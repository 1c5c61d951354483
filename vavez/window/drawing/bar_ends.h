#pragma once
// Where a bar's ends lie on the sketch.

#include <optional>

#include "common/picture/view_state.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

struct BarScreenEnds {
  ScreenPoint p1, p2;
};

// The screen points of the start and end of bar `bar` (1-based); with
// "Skurczone" both ends move "IkonaPrg" pixels towards each other (on paper
// rnd(s × OutputPixelsPerMm / 4)). Nothing for a bar outside the table, a
// hidden bar, or a bar whose node has no screen point: every caller skips
// such a bar rather than drawing with ends it does not have.
std::optional<BarScreenEnds> GetBarScreenEnds(const DrawContext& c, std::int32_t bar);

}  // namespace tarvo
