#include "vavez/window/drawing/vector_symbols.h"

#include <QPoint>
#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/picture/view_math.h"
#include "platform/widgets/colours.h"

namespace tarvo {

namespace {

constexpr double kInPlane = 1e-6;

// x moved by d pixels, kept inside the screen's integer range.
int moved(int x, double d) { return screenSum(x, roundToScreen(d)); }

void setPenWidth(DrawContext& c, int width) {
  c.canvas.setPen(c.penColour, width);
  c.penWidth = width;
}

struct HeadSize {
  int length, halfWidth;
};

HeadSize headSize(const DrawContext& c, bool large, int heads) {
  if (!c.onPaper()) {
    if (large) return heads == 1 ? HeadSize{12, 4} : HeadSize{6, 4};
    return {6, 2};
  }
  const double s = c.state.output.OutputPixelsPerMm;
  if (large && heads == 1) return {roundToScreen(3 * s), roundToScreen(s)};
  if (large) return {roundToScreen(2 * s), roundToScreen(4.0 / 3.0 * s)};
  return {roundToScreen(2 * s), roundToScreen(2.0 / 3.0 * s)};
}

// A moment about an axis at the viewer: a half circle whose open head is
// turned by the sense and mirrored in the projection onto XZ, where the
// depth axis points away from the viewer.
void drawTurningArc(DrawContext& c, int x, int y, int l) {
  const int r = l == 0 ? 3 : std::abs(l);
  const int d = roundToScreen(0.707 * r);
  const int width = c.penWidth;
  setPenWidth(c, 2);
  const bool xz = c.state.store.header.viewProjection == 2;
  std::array<QPoint, 5> head;
  if ((l > 0) != xz) {
    c.canvas.arc(x - r, y - r, x + r, y + r, x + r, y + r, x - r, y - r);
    c.canvas.line(x + d, y + d, x, y);
    setPenWidth(c, 1);
    const QPoint e(x - d, y - d);
    head = {e, e + QPoint(-3, -3), e + QPoint(-8, 8), e + QPoint(3, 3), e};
  } else {
    c.canvas.arc(x - r, y - r, x + r, y + r, x + r, y - r, x - r, y + r);
    c.canvas.line(x - d, y + d, x, y);
    setPenWidth(c, 1);
    const QPoint e(x + d, y - d);
    head = {e, e + QPoint(3, -3), e + QPoint(8, 8), e + QPoint(-3, 3), e};
  }
  c.canvas.polyline(head);
  setPenWidth(c, width);
}

}  // namespace

void DrawArrowHead(DrawContext& c, int x, int y, int& pos, double dx, double dy, int length, int halfWidth) {
  const int width = c.penWidth;
  const QColor colour = c.penColour;
  const int h = pos >= 0 ? length : -length;
  pos += h;
  const QPoint apex(moved(x, h * dx), moved(y, -h * dy));
  const QPoint a(moved(x, -halfWidth * dy), moved(y, -halfWidth * dx));
  const QPoint b(moved(x, halfWidth * dy), moved(y, halfWidth * dx));
  // The shaft under the head is erased, so the head stays open.
  c.canvas.setPen(c.background, 1);
  c.canvas.line(x, y, apex.x(), apex.y());
  c.canvas.setPen(colour, 1);
  const std::array<QPoint, 4> outline{a, apex, b, a};
  c.canvas.polyline(outline);
  // A pen change costs as much as a short line; thousands of heads are drawn
  // with a one-pixel pen, which the outline has already set.
  if (width != 1) c.canvas.setPen(colour, width);
}

MeasuredText measuredText(const DrawContext& c, std::string_view text) {
  if (text.empty()) return {};
  return {text, c.canvas.textWidth(text), c.canvas.textHeight(text)};
}

void DrawVectorSymbol(DrawContext& c, int x, int y, double size, double dx, double dy, int heads,
                      std::string_view text, VectorSymbolForm form) {
  // Measured only when the symbol is in the plane, where the text is written.
  const bool inPlane = std::fabs(dx) > kInPlane || std::fabs(dy) > kInPlane;
  drawMeasuredVectorSymbol(c, x, y, size, dx, dy, heads, inPlane ? measuredText(c, text) : MeasuredText{}, form);
}

void drawMeasuredVectorSymbol(DrawContext& c, int x, int y, double size, double dx, double dy, int heads,
                              const MeasuredText& text, VectorSymbolForm form) {
  const bool paper = c.onPaper();
  const double s = c.state.output.OutputPixelsPerMm;
  const int g = paper ? roundToScreen(s) : (form.largeHeads ? 5 : 3);
  int l = roundToScreen(size);
  if (l == 0) l = size > 0 ? 1 : -1;
  if (std::fabs(dx) > kInPlane || std::fabs(dy) > kInPlane) {
    c.canvas.line(x, y, moved(x, l * dx), moved(y, -l * dy));
    int p = c.penWidth < 2 ? l : (l >= 0 ? l + 1 : l - 1);
    const HeadSize head = headSize(c, form.largeHeads, heads);
    for (int k = 0; k < heads; ++k)
      DrawArrowHead(c, moved(x, p * dx), moved(y, -p * dy), p, dx, dy, head.length, head.halfWidth);
    if (!text.text.empty()) {
      p += paper ? roundToScreen(2 * s) : 7;
      const int tx = moved(x, p * dx), ty = moved(y, -p * dy);
      c.canvas.text(tx - text.width / 2, ty - text.height / 2, text.text);
    }
    return;
  }
  if (form.plateSquare && c.state.store.header.kind() == ModelKind::Plate) {
    const int width = c.penWidth;
    setPenWidth(c, 1);
    if (paper) {
      const int r = roundToScreen(s / 2);
      c.canvas.rectangle(x - r, y - r, x + r, y + r);
    } else {
      c.canvas.rectangle(x - 2, y - 2, x + 3, y + 3);
    }
    setPenWidth(c, width);
    return;
  }
  if (!form.turningArc) {
    if (c.penWidth > 1) setPenWidth(c, paper ? 4 : 2);
    c.canvas.line(x - g, y - g, x + g, y + g);
    c.canvas.line(x + g, y - g, x - g, y + g);
    return;
  }
  drawTurningArc(c, x, y, l);
}

// The same places as drawMeasuredVectorSymbol draws at.
void addHeadlessSymbolExtent(const DrawContext& c, int x, int y, double size, double dx, double dy,
                             VectorSymbolForm form, LabelObstacles& into) {
  const bool paper = c.onPaper();
  const double s = c.state.output.OutputPixelsPerMm;
  int l = roundToScreen(size);
  if (l == 0) l = size > 0 ? 1 : -1;
  if (std::fabs(dx) > kInPlane || std::fabs(dy) > kInPlane) {
    into.lines.push_back({{x, y}, {moved(x, l * dx), moved(y, -l * dy)}});
    return;
  }
  int r = 0;
  if (form.plateSquare && c.state.store.header.kind() == ModelKind::Plate) r = paper ? roundToScreen(s / 2) : 3;
  else if (!form.turningArc) r = paper ? roundToScreen(s) : (form.largeHeads ? 5 : 3);
  else r = l == 0 ? 3 : std::abs(l);
  into.boxes.push_back({x - r, y - r, x + r, y + r});
}

void DrawAxesIcon(DrawContext& c) {
  const EditorState& s = c.state;
  const bool paper = c.onPaper();
  const double px = s.output.OutputPixelsPerMm;
  const int e = paper ? roundToScreen(10 * px) : 50;
  const int f = paper ? roundToScreen(6.5 * px) : 28;
  // A zoomed sketch has a scroll strip along its right edge.
  const int z = !paper && s.view.ZoomFactor != 1 ? 17 : 0;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  const int x0 = s.output.PaperOffset.x + c.width - e - z;
  const int y0 = s.output.PaperOffset.y + c.height - e - 5;
  const Mat3 m = viewMatrixOf(s.store.header);
  const std::array<std::string, 3> names{s.store.header.kind() == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z"};
  for (int k = 0; k < 3; ++k)
    DrawVectorSymbol(c, x0, y0, f, m(0, k), m(1, k), 0, names[static_cast<std::size_t>(k)], {.largeHeads = true});
}

void DrawGrid(DrawContext& c) {
  const EditorState& s = c.state;
  const ViewState& v = s.view;
  if (v.FitScale == 0) return;
  SetDrawStyle(c, 1, c.slot(4), PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Solid);
  const QColor dot = c.background == clWhite ? clBlack : clWhite;
  const int w = c.width, h = c.height;
  const int x0 = screenSum(0, -static_cast<long long>(v.OffsetX)), y0 = v.OffsetY;
  c.canvas.line(x0, 0, x0, h);
  c.canvas.line(0, y0, w, y0);
  c.canvas.text(x0 - 7, y0 - 6, "0 0");
  const auto& area = s.data.StartAreaPixels;
  c.canvas.line(screenSum(x0, area[0]), 0, screenSum(x0, area[0]), h);
  c.canvas.line(0, screenSum(y0, -static_cast<long long>(area[1])), w, screenSum(y0, -static_cast<long long>(area[1])));

  const double k = v.FitScale * v.ZoomFactor;
  const double stepX = s.store.header.gridStepH * k, stepY = s.store.header.gridStepV * k;
  if (!(s.store.header.gridStepH > 0 && s.store.header.gridStepV > 0) || stepX < 2 || stepY < 2) return;
  auto drawDot = [&](int x, int y) {
    c.canvas.pixel(x, y, dot);
    c.canvas.pixel(x - 1, y, dot);
    c.canvas.pixel(x - 1, y - 1, dot);
    c.canvas.pixel(x, y - 1, dot);
  };
  // Each run of dots ends with the first one beyond the edge, so the grid
  // reaches the border of the area whatever the offset. A run that starts
  // off the area skips the dots before it, so an origin far away costs no
  // more than one near.
  const auto firstStep = [](long long from, long long edge, double step, int least) {
    const double steps = std::floor(static_cast<double>(from - edge) / step) - 1;
    return static_cast<int>(std::clamp<double>(steps, least, std::numeric_limits<int>::max() / 2));
  };
  auto drawColumn = [&](int x) {
    for (int j = firstStep(y0, h, stepY, 0);; ++j) {
      const int y = moved(y0, -j * stepY);
      drawDot(x, y);
      if (y < 0) break;
    }
    for (int j = firstStep(0, y0, stepY, 1);; ++j) {
      const int y = moved(y0, j * stepY);
      drawDot(x, y);
      if (y > h) break;
    }
  };
  for (int m = firstStep(0, x0, stepX, 0);; ++m) {
    const int x = moved(x0, m * stepX);
    drawColumn(x);
    if (x > w) break;
  }
  for (int m = firstStep(x0, w, stepX, 1);; ++m) {
    const int x = moved(x0, -m * stepX);
    drawColumn(x);
    if (x < 0) break;
  }
}

}  // namespace tarvo
