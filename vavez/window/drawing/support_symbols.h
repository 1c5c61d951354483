#pragma once
// The supports on the sketch: one line per fixed component along the
// support's axes, silver where the current scheme switches the component
// off, the marks of the supports the model check found faulty, and the
// stiffness read-out of picked support nodes.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawSupportIcons(DrawContext& c);
void DrawSupportReadout(DrawContext& c);

}  // namespace tarvo
