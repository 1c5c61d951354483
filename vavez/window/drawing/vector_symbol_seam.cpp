#include "vavez/window/drawing/vector_symbol_seam.h"

#include <cmath>
#include <vector>

namespace tarvo {

namespace {

int rnd(double v) { return roundToScreen(v); }

// One head whose base stands at (x, y); `pos` is advanced by its length.
void arrowHead(DrawContext& c, int x, int y, double& pos, double dx, double dy, int length, int halfWidth) {
  const double h = pos >= 0 ? length : -length;
  pos += h;
  const QPoint t(x + rnd(h * dx), y - rnd(h * dy));
  const QPoint a(x - rnd(halfWidth * dy), y - rnd(halfWidth * dx));
  const QPoint b(x + rnd(halfWidth * dy), y + rnd(halfWidth * dx));
  const std::vector<QPoint> outline{a, t, b, a};
  c.canvas.polyline(outline);
}

}  // namespace

void drawLoadVector(DrawContext& c, int x, int y, double size, double dx, double dy, const VectorSymbolStyle& style) {
  const double s = c.state.output.OutputPixelsPerMm;
  const bool paper = c.onPaper();
  const int g = paper ? rnd(s) : (style.largeHeads ? 5 : 3);
  int l = rnd(size);
  if (l == 0) l = size > 0 ? 1 : -1;
  if (std::fabs(dx) > 1e-6 || std::fabs(dy) > 1e-6) {
    c.canvas.line(x, y, x + rnd(l * dx), y - rnd(l * dy));
    double pos = l;
    int length = 6, half = 2;
    if (style.largeHeads) {
      length = style.heads == 1 ? (paper ? rnd(3 * s) : 12) : (paper ? rnd(2 * s) : 6);
      half = style.heads == 1 ? (paper ? rnd(s) : 4) : (paper ? rnd(4.0 / 3 * s) : 4);
    } else if (paper) {
      length = rnd(2 * s), half = rnd(2.0 / 3 * s);
    }
    for (int k = 0; k < style.heads; ++k)
      arrowHead(c, x + rnd(pos * dx), y - rnd(pos * dy), pos, dx, dy, length, half);
    if (!style.text.empty()) {
      pos += paper ? rnd(2 * s) : 7;
      const int tx = x + rnd(pos * dx), ty = y - rnd(pos * dy);
      c.canvas.text(tx - c.canvas.textWidth(style.text) / 2, ty - c.canvas.textHeight(style.text) / 2, style.text);
    }
    return;
  }
  if (style.plateSquare && c.state.store.header.modelKind == 9) {
    const int r = paper ? rnd(s / 2) : 2;
    c.canvas.rectangle(x - r, y - r, x + r + (paper ? 0 : 1), y + r + (paper ? 0 : 1));
    return;
  }
  if (!style.turningArc) {
    c.canvas.line(x - g, y - g, x + g, y + g);
    c.canvas.line(x + g, y - g, x - g, y + g);
    return;
  }
  const int r = l == 0 ? 3 : std::abs(l);
  const int d = rnd(0.707 * r);
  c.canvas.arc(x - r, y - r, x + r, y + r, x + d, y + d, x - d, y - d);
}

}  // namespace tarvo
