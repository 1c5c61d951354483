#include "vavez/window/drawing/pick_aids.h"

#include <cmath>

#include "common/picture/view_math.h"
#include "platform/widgets/canvas_text.h"
#include "vavez/window/drawing/imperfection_layers.h"
#include "vavez/window/drawing/readout_labels.h"

namespace tarvo {

namespace {

constexpr double kTiny = 1e-6;

bool isSet(const std::vector<std::uint8_t>& flags, std::size_t i) { return i < flags.size() && flags[i] != 0; }

}  // namespace

void DrawNodePickMarks(DrawContext& c) {
  // Node icons on the sketch are what "Ikony węzłów" shows, so it is checked.
  c.state.display.IkonyWezlow = true;
  const EditorState& s = c.state;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  const int size = s.store.header.kind() == ModelKind::StraightBeam ? 3 : 2;
  const auto& points = s.view.NodeScreenPoints;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!isSet(s.store.NodePickable(), i) || !isSet(s.store.NodeVisible(), i)) continue;
    const ScreenPoint p = points[i];
    if (p.x <= 0 || p.x >= c.width || p.y <= 0 || p.y >= c.height) continue;
    c.canvas.rectangle(p.x - 1, p.y - 1, p.x + size, p.y + size);
  }
}

void DrawElementPickMarks(DrawContext& c) {
  const EditorState& s = c.state;
  SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.slot(3), BrushStyle::Solid);
  const auto& bars = s.store.BarTable();
  const auto& mids = s.view.BarMidPoints;
  const ViewTables tables{s.store.NodeTable(), bars, s.store.NodeVisible(), s.store.BarVisible()};
  for (std::size_t b = 0; b < bars.size() && b < mids.size(); ++b) {
    const bool marked = s.pending.UnhideElementsPending
                            ? bars[b].firstNode < 0
                            : isSet(s.store.BarPickable(), b) &&
                                  IsBarOnScreen(s.view, tables, c.width, c.height, static_cast<std::int32_t>(b + 1));
    if (marked) c.canvas.rectangle(mids[b].x - 1, mids[b].y - 1, mids[b].x + 2, mids[b].y + 2);
  }
}

void DrawCrossHair(DrawContext& c) {
  const ScreenPoint p = c.state.pickData.CursorPoint;
  if (p.x == 0 && p.y == 0) return;
  c.canvas.setPenStyle(PenStyle::Solid);
  c.canvas.setPen(c.crossHair, 1);
  c.canvas.line(0, p.y, c.width, p.y);
  c.canvas.line(p.x, 0, p.x, c.height);
}

void DrawConstructionLine(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& points = s.pickData.ConstructionPoints;
  if (points.empty()) return;
  if (s.flags.NodesOnArcPending && s.store.header.viewProjection != 0) {
    SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Clear);
    const ScreenRect& r = s.view.ArcScreenRect;
    c.canvas.ellipse(r.left, r.top, r.right, r.bottom);
    return;
  }
  const Mat3 m = viewMatrixOf(s.store.header);
  const ScreenPoint p1 = ProjectPointToScreen(s.view, m, points[0]);
  std::optional<ScreenPoint> p2;
  if (points.size() >= 2) {
    p2 = ProjectPointToScreen(s.view, m, points[1]);
    SetDrawStyle(c, 3, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
    c.canvas.line(p1.x, p1.y, p2->x, p2->y);
  }
  auto mark = [&](ScreenPoint p, const Vec3& point) {
    SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
    c.canvas.rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    const std::vector<std::string> lines = coordinateLines(s, point);
    DrawValueLabel(c.canvas, readoutLabelArea(c), p.x, p.y, lines, static_cast<int>(lines.size()),
                   {.right = false, .below = true}, readoutLabelStyle(c));
  };
  mark(p1, points[0]);
  if (p2) mark(*p2, points[1]);
  // A space rotation keeps a coordinate of the line's own axes: they are shown.
  if (s.flags.RotateNodesPending && points.size() == 3) DrawConstructionAxes(c);
}

void DrawDistanceReadout(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& nodes = s.store.NodeTable();
  const auto& screen = s.view.NodeScreenPoints;
  const NumberFormat format = readoutFormat(s);
  auto valid = [&](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= nodes.size() && static_cast<std::size_t>(n) <= screen.size();
  };
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    if (!valid(mark.item) || !valid(mark.second)) continue;
    const ScreenPoint a = screen[static_cast<std::size_t>(mark.item - 1)];
    const ScreenPoint b = screen[static_cast<std::size_t>(mark.second - 1)];
    SetDrawStyle(c, 2, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
    c.canvas.line(a.x, a.y, b.x, b.y);
    const TNodeRec& na = nodes[static_cast<std::size_t>(mark.item - 1)];
    const TNodeRec& nb = nodes[static_cast<std::size_t>(mark.second - 1)];
    const double dx = nb.x - na.x, dy = nb.y - na.y, dz = nb.z - na.z;
    const bool ax = std::fabs(dx) > kTiny, ay = std::fabs(dy) > kTiny, az = std::fabs(dz) > kTiny;
    // The slope only of a segment in a plane of two axes and along neither.
    double angle = 0;
    if (!ax && ay && az) angle = std::atan2(dz, dy);
    if (ax && !ay && az) angle = std::atan2(dz, dx);
    if (ax && ay && !az) angle = std::atan2(dy, dx);
    std::vector<std::string> lines;
    if (ax) AddLabelLine(lines, "dx=", "m", dx, format);
    if (ay) AddLabelLine(lines, "dy=", "m", dy, format);
    if (az) AddLabelLine(lines, "dz=", "m", dz, format);
    if (lines.size() >= 2) AddLabelLine(lines, "d=", "m", std::sqrt(dx * dx + dy * dy + dz * dz), format);
    if (angle != 0) AddLabelLine(lines, "kąt=", "°", angle * 180 / M_PI, format);
    if (lines.empty()) continue;
    DrawValueLabel(c.canvas, readoutLabelArea(c), (a.x + b.x) / 2, (a.y + b.y) / 2, lines,
                   static_cast<int>(lines.size()), {.right = true, .below = false}, readoutLabelStyle(c));
  }
}

void DrawHorizontalDimensionArrow(DrawContext& c, int x, bool pointsLeft, int y) {
  const int e = pointsLeft ? 1 : -1;
  const bool paper = c.onPaper();
  const int rows = paper ? 6 : 2, step = paper ? 6 : 4, length = paper ? 38 : 12;
  for (int i = 1; i <= rows; ++i) {
    c.canvas.line(x + step * i * e, y - i, x + length * e, y - i);
    c.canvas.line(x + step * i * e, y + i, x + length * e, y + i);
  }
}

void DrawVerticalDimensionArrow(DrawContext& c, int x, bool pointsUp, int y) {
  const int e = pointsUp ? 1 : -1;
  const bool paper = c.onPaper();
  const int rows = paper ? 6 : 2, step = paper ? 6 : 4, length = paper ? 38 : 12;
  for (int i = 1; i <= rows; ++i) {
    c.canvas.line(x - i, y + step * i * e, x - i, y + length * e);
    c.canvas.line(x + i, y + step * i * e, x + i, y + length * e);
  }
}

void DrawOverallDimensions(DrawContext& c) {
  const EditorState& s = c.state;
  const int projection = s.store.header.viewProjection;
  const auto& screen = s.view.NodeScreenPoints;
  if (s.view.ZoomFactor != 1 || projection == 0 || s.store.header.fillFactor > 0.9f || screen.empty()) return;
  const auto& nodes = s.store.NodeTable();
  bool any = false;
  double lo[3] = {}, hi[3] = {};
  int l = 0, r = 0, t = 0, b = 0;
  for (std::size_t i = 0; i < nodes.size() && i < screen.size(); ++i) {
    if (!isSet(s.store.NodeVisible(), i)) continue;
    const double v[3] = {nodes[i].x, nodes[i].y, nodes[i].z};
    const ScreenPoint p = screen[i];
    if (!any) {
      for (int k = 0; k < 3; ++k) lo[k] = hi[k] = v[k];
      l = r = p.x;
      t = b = p.y;
      any = true;
      continue;
    }
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
  }
  if (!any) return;
  const int hAxis = projection == 1 ? 1 : 0, vAxis = projection == 3 ? 1 : 2;
  const NumberFormat format = readoutFormat(s);
  const std::string h = FormatResultValue(format.decimals, hi[hAxis] - lo[hAxis], format);
  const std::string v = FormatResultValue(format.decimals, hi[vAxis] - lo[vAxis], format);
  SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Solid);
  const double u = c.onPaper() ? s.output.OutputPixelsPerMm / 5 : 1;
  auto px = [u](double k) { return roundToScreen(k * u); };
  const int clearance = px(30);
  if (clearance + c.canvas.textWidth(h) < r - l) {
    c.canvas.line(l, t - px(5), l, t - px(22));
    c.canvas.line(r, t - px(5), r, t - px(22));
    const int y = t - px(17);
    c.canvas.line(l, y, r, y);
    DrawHorizontalDimensionArrow(c, l, true, y);
    DrawHorizontalDimensionArrow(c, r, false, y);
    c.canvas.text((l + r) / 2 - c.canvas.textWidth(h) / 2 - 2, y - c.canvas.textHeight("1"), std::string(" ").append(h).append(" "));
  }
  if (clearance + c.canvas.textWidth(v) < b - t) {
    c.canvas.line(r + px(15), t, r + px(35), t);
    c.canvas.line(r + px(15), b, r + px(35), b);
    const int x = r + clearance;
    c.canvas.line(x, t, x, b);
    DrawVerticalDimensionArrow(c, x, true, t);
    DrawVerticalDimensionArrow(c, x, false, b);
    // Beside its line, on the side away from the model, so the line never
    // strikes through the figure.
    c.canvas.text(x + px(4), (t + b) / 2 - c.canvas.textHeight(v) / 2, v);
  }
}

}  // namespace tarvo
