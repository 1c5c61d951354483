#pragma once
// The bars themselves and the small aids around them: the wire-frame with
// the model outline, hidden and switched-off bars, the CAD underlay, the pan
// frame, the loading notice, and the marks other commands ask for.

#include <span>
#include <string_view>

#include <QPoint>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawBars(DrawContext& c);
void DrawCadUnderlay(DrawContext& c);
void DrawPanFrame(DrawContext& c);
void DrawLoadingMessage(DrawContext& c, std::string_view text);
// Bars first..last (1-based) with the pen colour set before, width 2.
void DrawBarRange(DrawContext& c, std::int32_t first, std::int32_t last);
void DrawNewNodeMarks(DrawContext& c);
// Both set the state's flag that they found at least one bar.
void DrawTooShortBars(DrawContext& c);
void DrawBarsWithoutLocalSystem(DrawContext& c);
// The numbers of PickedItems at the midpoints of bars 1, 2, ...
void DrawBarLabels(DrawContext& c);
void DrawNodeCoordinateLabel(DrawContext& c, std::int32_t node);
void DrawPolyline(DrawContext& c, std::span<const QPoint> points);

}  // namespace tarvo
