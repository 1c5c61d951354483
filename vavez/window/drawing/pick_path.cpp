#include "vavez/window/drawing/pick_path.h"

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

}  // namespace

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
      int tx = x - w / 2, ty = (y1 + y2) / 2 - h / 2;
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
      const int ty = y - h / 2;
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
