#pragma once
// The path of the point tools (with the picked points' coordinates when
// asked and a rubber band to the mouse), the rubber band of a dimension
// being placed, and the user's dimension lines of the current projection.

#include <QPoint>
#include <vector>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// Screen points along the circular arc from `a` through `b` to `c`, the
// ends exact; empty when the three lie on a line.
std::vector<QPoint> arcThroughScreenPoints(QPoint a, QPoint b, QPoint c);
// Screen points along the circle about `centre` through `start`, from
// `start` the shorter way to the ray towards `towards`; empty when the
// circle or the ray has no size.
std::vector<QPoint> arcAboutScreenCentre(QPoint centre, QPoint start, QPoint towards);

void DrawPickPath(DrawContext& c);
void DrawDimensionRubberBand(DrawContext& c);
void DrawDimensionLines(DrawContext& c);

}  // namespace tarvo
