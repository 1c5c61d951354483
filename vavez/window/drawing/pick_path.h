#pragma once
// The path of the point tools (with the picked points' coordinates when
// asked and a rubber band to the mouse), the rubber band of a dimension
// being placed, and the user's dimension lines of the current projection.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawPickPath(DrawContext& c);
void DrawDimensionRubberBand(DrawContext& c);
void DrawDimensionLines(DrawContext& c);

}  // namespace tarvo
