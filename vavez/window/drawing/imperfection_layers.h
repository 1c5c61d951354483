#pragma once
// Node imperfections on the sketch: the bars at imperfect nodes drawn
// displaced by the magnified imperfection, marks at those nodes, the two
// read-outs of picked nodes, and the local axes y', z' of the construction
// line of the node commands.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawImperfectionMarks(DrawContext& c);
void DrawImperfectionValueReadout(DrawContext& c);
void DrawImperfectionTypeReadout(DrawContext& c);
void DrawConstructionAxes(DrawContext& c);

}  // namespace tarvo
