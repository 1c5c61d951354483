#pragma once
// What the sketch marks while a command waits for a pick: squares on what
// may be picked, the cross-hair through the mouse, the construction line of
// the node commands, the distance read-out and the overall dimensions of the
// shown model with their arrowheads.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawNodePickMarks(DrawContext& c);
void DrawElementPickMarks(DrawContext& c);
// Two lines through CursorPoint across the area; nothing at (0, 0).
void DrawCrossHair(DrawContext& c);
void DrawConstructionLine(DrawContext& c);
void DrawDistanceReadout(DrawContext& c);
void DrawOverallDimensions(DrawContext& c);
// Solid wedges whose tip is at (x, y): pointing left (else right), or up
// (else down).
void DrawHorizontalDimensionArrow(DrawContext& c, int x, bool pointsLeft, int y);
void DrawVerticalDimensionArrow(DrawContext& c, int x, bool pointsUp, int y);

}  // namespace tarvo
