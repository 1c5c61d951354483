#pragma once
// The loads that act along bars, drawn as rows of symbols stepped along each
// bar: line loads as arrows, and temperatures, temperature increments,
// shrinkage and tensioning as ordinates across the bar whose length follows
// the value. Every file is read once per call.

#include <functional>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawLineLoads(DrawContext& c);
void DrawNodeTemperatures(DrawContext& c);
void DrawTemperatureIncrements(DrawContext& c);
void DrawShrinkage(DrawContext& c);
void DrawTensioning(DrawContext& c);

// The step points along the screen segment a → b, `step` pixels apart from a,
// while the distance stays within rnd(|b − a|): the callback gets the point
// and the fraction s / P. Nothing for a segment of length 0.
void stepAlongBar(ScreenPoint a, ScreenPoint b, int step, const std::function<void(ScreenPoint, double)>& symbol);

}  // namespace tarvo
