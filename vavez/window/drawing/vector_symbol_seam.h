#pragma once
// The one arrow primitive the support and load layers draw with: a directed
// line from a point along a screen direction, with arrowheads, a cross for an
// axis that points at the viewer, a small square in plate models or a turning
// arc for a moment about such an axis. The layers call only this, so the
// shared vector symbol of the sketch can take its place without touching them.

#include <string>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

struct VectorSymbolStyle {
  int heads = 0;
  std::string text;  // empty: none
  bool largeHeads = false;
  bool plateSquare = false;
  bool turningArc = false;
};

// Size in pixels, its sign the sense; (dx, dy) the screen direction, dy up.
void drawLoadVector(DrawContext& c, int x, int y, double size, double dx, double dy, const VectorSymbolStyle& style);

}  // namespace tarvo
