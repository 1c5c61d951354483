#include "vavez/window/drawing/pick_path.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/canvas_text.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/readout_labels.h"

namespace tarvo {

namespace {

std::optional<ScreenPoint> nodePoint(const EditorState& s, std::int32_t n) {
  const auto& points = s.view.NodeScreenPoints;
  if (n < 1 || static_cast<std::size_t>(n) > points.size()) return std::nullopt;
  return points[static_cast<std::size_t>(n - 1)];
}

// A picked node stands where the node is shown now, after any pan or zoom
// since it was picked; a free point keeps its screen point.
ScreenPoint shownAt(const EditorState& s, const PickPoint& p) {
  if (p.number > 0)
    if (auto n = nodePoint(s, p.number)) return *n;
  return p.screen;
}

// Points along a circular arc on the screen, the ends exact: from angle a0
// over `sweep` radians about (cx, cy).
std::vector<QPoint> arcPoints(double cx, double cy, double r, double a0, double sweep, QPoint from, QPoint to) {
  const int steps = std::clamp(static_cast<int>(std::abs(sweep) * r / 4), 8, 180);
  std::vector<QPoint> path{from};
  for (int i = 1; i < steps; ++i) {
    const double a = a0 + sweep * i / steps;
    path.emplace_back(static_cast<int>(std::lround(cx + r * std::cos(a))), static_cast<int>(std::lround(cy + r * std::sin(a))));
  }
  path.push_back(to);
  return path;
}

double angleOf(double x, double y, double cx, double cy) { return std::atan2(y - cy, x - cx); }

// Angle from a0 to a1 the positive way, in [0, 2 pi).
double positiveTurn(double a0, double a1) {
  double t = std::fmod(a1 - a0, 2 * M_PI);
  return t < 0 ? t + 2 * M_PI : t;
}

}  // namespace

std::vector<QPoint> arcThroughScreenPoints(QPoint a, QPoint b, QPoint c) {
  const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y(), cx = c.x(), cy = c.y();
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::abs(d) < 1e-9) return {};
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  const double r = std::hypot(ax - ox, ay - oy);
  const double start = angleOf(ax, ay, ox, oy);
  const double toMiddle = positiveTurn(start, angleOf(bx, by, ox, oy));
  const double toEnd = positiveTurn(start, angleOf(cx, cy, ox, oy));
  // The way from the start that meets the middle point before the end.
  const double sweep = toMiddle <= toEnd ? toEnd : toEnd - 2 * M_PI;
  return arcPoints(ox, oy, r, start, sweep, a, c);
}

std::vector<QPoint> arcAboutScreenCentre(QPoint centre, QPoint start, QPoint towards) {
  const double ox = centre.x(), oy = centre.y();
  const double r = std::hypot(start.x() - ox, start.y() - oy);
  if (r < 1 || (towards.x() == centre.x() && towards.y() == centre.y())) return {};
  const double a0 = angleOf(start.x(), start.y(), ox, oy);
  double sweep = positiveTurn(a0, angleOf(towards.x(), towards.y(), ox, oy));
  if (sweep > M_PI) sweep -= 2 * M_PI;
  const double a1 = a0 + sweep;
  const QPoint end(static_cast<int>(std::lround(ox + r * std::cos(a1))), static_cast<int>(std::lround(oy + r * std::sin(a1))));
  return arcPoints(ox, oy, r, a0, sweep, start, end);
}

void DrawPickPath(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& points = s.view.PickPoints;
  const ScreenPoint cursor = s.pickData.CursorPoint;
  if ((cursor.x == 0 && cursor.y == 0) || points.empty()) return;
  const SelectionTool tool = s.display.tool;
  const bool coordinates =
      s.display.PokazWspWezlow && tool != SelectionTool::Polygon &&
      (tool == SelectionTool::Arc || tool == SelectionTool::Plane || s.flags.RotateNodesPending ||
       s.flags.MoveAlongLinePending || s.flags.MirrorNodesPending || s.flags.NodesOnLinePending);
  if (coordinates)
    for (const PickPoint& p : points) {
      const std::vector<std::string> lines = coordinateLines(s, p.model);
      const ScreenPoint at = shownAt(s, p);
      DrawValueLabel(c.canvas, readoutLabelArea(c), at.x, at.y, lines, static_cast<int>(lines.size()),
                     {.right = false, .below = true}, readoutLabelStyle(c));
    }
  c.canvas.setPenStyle(PenStyle::Solid);
  // An arc picked by three points shows, once two are given, the arc they
  // and the cursor make: through the middle point, or about the centre
  // picked first when the arc command takes its centre.
  if (points.size() == 2 && (tool == SelectionTool::Arc || s.flags.ArcBarsPending)) {
    const ScreenPoint p0 = shownAt(s, points[0]), p1 = shownAt(s, points[1]);
    const std::uint8_t way = s.data.arcSettings.ArcGivenBy;
    const bool aboutCentre = s.flags.ArcBarsPending && (way == 4 || way == 5);
    const std::vector<QPoint> arc =
        aboutCentre ? arcAboutScreenCentre({p0.x, p0.y}, {p1.x, p1.y}, {cursor.x, cursor.y})
                    : arcThroughScreenPoints({p0.x, p0.y}, {p1.x, p1.y}, {cursor.x, cursor.y});
    if (!arc.empty()) {
      c.canvas.setPen(c.crossHair, 1);
      c.canvas.polyline(arc);
      return;
    }
  }
  c.canvas.setPen(clPurple, 3);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const ScreenPoint a = shownAt(s, points[i - 1]), b = shownAt(s, points[i]);
    c.canvas.line(a.x, a.y, b.x, b.y);
  }
  c.canvas.setPen(c.crossHair, 1);
  const ScreenPoint last = shownAt(s, points.back());
  c.canvas.line(last.x, last.y, cursor.x, cursor.y);
}

void DrawDimensionRubberBand(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& list = s.pickData.DimensionList;
  if (list.empty()) return;
  const DimensionRecord& d = list.back();
  const auto p1 = nodePoint(s, d.firstNode), p2 = nodePoint(s, d.secondNode);
  if (!p1 || !p2) return;
  const ScreenPoint k = s.pickData.CursorPoint;
  c.canvas.setPenStyle(PenStyle::Solid);
  c.canvas.setPen(clSilver, 1);
  const std::vector<QPoint> path =
      d.vertical ? std::vector<QPoint>{{p1->x, p1->y}, {k.x, p1->y}, {k.x, p2->y}, {p2->x, p2->y}}
                 : std::vector<QPoint>{{p1->x, p1->y}, {p1->x, k.y}, {p2->x, k.y}, {p2->x, p2->y}};
  c.canvas.polyline(path);
}

void DrawDimensionLines(DrawContext& c) {
  const EditorState& s = c.state;
  const int projection = s.store.header.viewProjection;
  if (projection == 0) return;
  SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Solid);
  const double k = c.onPaper() ? s.output.OutputPixelsPerMm / 5 : 1;
  auto px = [k](double v) { return roundToScreen(v * k); };
  const NumberFormat format = readoutFormat(s);
  for (const DimensionRecord& d : s.pickData.DimensionList) {
    if (d.projection != projection || d.firstNode > s.store.header.nodeCount ||
        d.secondNode > s.store.header.nodeCount)
      continue;
    const auto p1 = nodePoint(s, d.firstNode), p2 = nodePoint(s, d.secondNode);
    if (!p1 || !p2) continue;
    const std::string t = std::string(" ").append(FormatReal(RealMode::Variable, 0, d.value, format.decimals, format)).append(" ");
    const int e = d.offset > 0 ? px(5) : -px(5);
    const int shift = roundToScreen(d.offset * s.view.scale());
    const int w = c.canvas.textWidth(t), h = c.canvas.textHeight(t);
    const int x1 = p1->x, y1 = p1->y, x2 = p2->x, y2 = p2->y;
    if (d.vertical) {
      const int x = x1 + shift;
      c.canvas.line(x1, y1, x + e, y1);
      c.canvas.line(x2, y2, x + e, y2);
      const int gap = std::abs(y1 - y2);
      const bool down = y2 >= y1;  // the second node lies below the first
      // The text stands beside the line, on its side away from the nodes.
      const int tx = shift >= 0 ? x + px(4) : x - w - px(4);
      int ty = (y1 + y2) / 2 - h / 2;
      if (gap > h + px(30)) {
        c.canvas.line(x, y1, x, y2);
        DrawVerticalDimensionArrow(c, x, down, y1);
        DrawVerticalDimensionArrow(c, x, !down, y2);
      } else {
        const int over = down ? px(15) : -px(15);
        c.canvas.line(x, y1 - over, x, y2 + over);
        DrawVerticalDimensionArrow(c, x, !down, y1);
        DrawVerticalDimensionArrow(c, x, down, y2);
        if (gap <= h + px(5)) ty = y2 < y1 ? y1 + px(15) : y1 - px(15) - h;
      }
      c.canvas.text(tx, ty, t);
    } else {
      const int y = y1 + shift;
      c.canvas.line(x1, y1, x1, y + e);
      c.canvas.line(x2, y2, x2, y + e);
      const int gap = std::abs(x1 - x2);
      const bool right = x2 >= x1;
      int tx = (x1 + x2) / 2 - w / 2;
      // The text stands over or under the line, on its side away from the nodes.
      const int ty = shift > 0 ? y + px(2) : y - h - px(2);
      if (gap > w + px(30)) {
        c.canvas.line(x1, y, x2, y);
        DrawHorizontalDimensionArrow(c, x1, right, y);
        DrawHorizontalDimensionArrow(c, x2, !right, y);
      } else {
        const int over = right ? px(15) : -px(15);
        c.canvas.line(x1 - over, y, x2 + over, y);
        DrawHorizontalDimensionArrow(c, x1, !right, y);
        DrawHorizontalDimensionArrow(c, x2, right, y);
        if (gap <= w + px(5)) tx = x1 <= x2 ? x1 - (w + px(15)) : x1 + px(15);
      }
      c.canvas.text(tx, ty, t);
    }
  }
}

}  // namespace tarvo
