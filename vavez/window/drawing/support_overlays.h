#pragma once
// What supports and bar sections are, beyond the support symbols: frames
// around the supports of the chosen type, nonlinear supports with their
// read-out, the kind read-out of picked supports, and the bars of a
// section-direction command with the y', z' axes of their sections.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawSupportsOfType(DrawContext& c);
void DrawNonlinearSupports(DrawContext& c);
void DrawSupportKindReadout(DrawContext& c);
void DrawSectionOrientation(DrawContext& c);

}  // namespace tarvo
