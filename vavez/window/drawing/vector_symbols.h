#pragma once
// The one primitive most symbols of the sketch are built from (a directed
// line from a point, with arrowheads and a text, or a cross, a square or a
// turning arc for an axis pointing at the viewer), the axes icon in the
// corner and the dot grid of the view plane.

#include <string_view>

#include "common/picture/label_placement.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// The special forms a symbol may take when its axis points at the viewer.
struct VectorSymbolForm {
  bool largeHeads = false;
  bool plateSquare = false;  // a small square in the plate kind
  bool turningArc = false;   // a moment: a half circle with an open head
};

// The symbol of one vector at (x, y): `size` pixels (its sign the sense) in
// the screen direction (dx, dy up), `heads` arrowheads apex to base, then
// `text` (empty: none) beyond the last head. Pen, brush and font are the
// caller's; the pen width changes only where a form says so.
void DrawVectorSymbol(DrawContext& c, int x, int y, double size, double dx, double dy, int heads,
                      std::string_view text, VectorSymbolForm form = {});

// A symbol's text with its size in the current font, for layers that write
// the same few texts on thousands of symbols and measure each once.
struct MeasuredText {
  std::string_view text;
  int width = 0, height = 0;
};
MeasuredText measuredText(const DrawContext& c, std::string_view text);

// As above, with the text measured by the caller in the font in use.
void drawMeasuredVectorSymbol(DrawContext& c, int x, int y, double size, double dx, double dy, int heads,
                              const MeasuredText& text, VectorSymbolForm form = {});

// What a symbol drawn without heads and text covers, added to `into`: its
// line, or for an axis at the viewer the box of its cross or square (a
// turning arc: the box of its circle).
void addHeadlessSymbolExtent(const DrawContext& c, int x, int y, double size, double dx, double dy,
                             VectorSymbolForm form, LabelObstacles& into);

// One open arrowhead whose base is at (x, y); `pos`, the signed distance of
// (x, y) from the symbol's origin, advances by `length` in its own sense.
void DrawArrowHead(DrawContext& c, int x, int y, int& pos, double dx, double dy, int length, int halfWidth);

// The global axes at the bottom-right corner of the drawing area.
void DrawAxesIcon(DrawContext& c);

// The origin lines, the start-area lines and the dots of the view plane's
// grid. No dots while a grid step is not positive or closer than 2 pixels on
// the screen: there would be no end to them, or millions.
void DrawGrid(DrawContext& c);

}  // namespace tarvo
