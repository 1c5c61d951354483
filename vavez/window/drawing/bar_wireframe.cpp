#include "vavez/window/drawing/bar_wireframe.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "platform/widgets/canvas_text.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/shift_frame.h"
#include "vavez/window/drawing/bar_ends.h"

namespace tarvo {

namespace {

void drawEnds(DrawContext& c, const BarScreenEnds& e) {
  c.canvas.line(e.p1.x, e.p1.y, e.p2.x, e.p2.y);
}

NumberFormat labelFormat(const EditorState& s) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  f.minimumNumber = s.store.header.minimumNumber;
  return f;
}

ValueLabelStyle labelStyle(const DrawContext& c) {
  ValueLabelStyle style;
  style.box = c.offScreen() ? clWhite : clYellow;
  style.background = c.background;
  style.gap = c.onPaper() ? roundToScreen(2 * c.state.output.OutputPixelsPerMm) : 5;
  return style;
}

LabelArea labelArea(const DrawContext& c) {
  return {c.state.output.PaperOffset.x, c.state.output.PaperOffset.y, c.width, c.height};
}

}  // namespace

void DrawBars(DrawContext& c) {
  EditorState& s = c.state;
  const ModelKind kind = s.store.header.kind();
  if (kind >= ModelKind::Solid) return;
  const auto& bars = s.store.BarTable();
  const auto count = static_cast<std::int32_t>(bars.size());
  if ((s.data.FragmentKind != 0 && s.display.ZarysModelu) || s.data.WholeModelOutline) {
    setSlotPen(c, 4, 1);
    for (std::int32_t b = 1; b <= count; ++b)
      if (bars[static_cast<std::size_t>(b - 1)].firstNode > 0)
        if (auto e = GetBarScreenEnds(c, b)) drawEnds(c, *e);
  }
  if (s.pending.UnhideElementsPending && s.pick.PickElements) {
    setSlotPen(c, 3, 1);
    const auto& points = s.view.NodeScreenPoints;
    for (const TBarRec& bar : bars) {
      if (bar.firstNode >= 0) continue;
      const auto n1 = static_cast<std::size_t>(-bar.firstNode), n2 = static_cast<std::size_t>(bar.secondNode);
      if (n1 < 1 || n2 < 1 || n1 > points.size() || n2 > points.size()) continue;
      c.canvas.line(points[n1 - 1].x, points[n1 - 1].y, points[n2 - 1].x, points[n2 - 1].y);
    }
  }
  const bool picking = s.pick.PickNodes || s.pick.PickElements;
  const bool thick = s.display.PokazCAD || (kind == ModelKind::StraightBeam && !picking) || s.display.SiatkaWybor;
  setSlotPen(c, 1, thick ? 2 : 1);
  const ViewTables tables = tablesOf(s);
  for (std::int32_t b = 1; b <= count; ++b)
    if (IsBarOnScreen(s.view, tables, c.width, c.height, b))
      if (auto e = GetBarScreenEnds(c, b)) drawEnds(c, *e);
  // The view-rotation dialog shows the axes icon over the bars, drawn by its
  // own layer; the variable-structure marks wait until it closes.
  if (s.output.rotationDialogOpen) return;
  if (s.data.SwitchedOffBarsShown && !s.data.BarSwitchedOffInScheme.empty()) {
    setSlotPen(c, 4, 3);
    const auto& off = s.data.BarSwitchedOffInScheme;
    for (std::int32_t b = 1; b <= count && static_cast<std::size_t>(b) <= off.size(); ++b)
      if (off[static_cast<std::size_t>(b - 1)] && IsBarOnScreen(s.view, tables, c.width, c.height, b))
        if (auto e = GetBarScreenEnds(c, b)) drawEnds(c, *e);
  }
}

void DrawCadUnderlay(DrawContext& c) {
  int number = 10;  // red when the value is missing or empty
  std::string text;
  if (c.settings && c.settings->RegReadString("ZURE\\SCREEN", "KolorCad", text) && !text.empty()) {
    try {
      number = std::stoi(text);
    } catch (...) {
      number = 0;
    }
  }
  // A number outside the table keeps the pen's colour: the canvas is told the
  // width alone with the colour it last had.
  const std::optional<QColor> colour = cadColourOf(number);
  if (colour) c.penColour = *colour;
  c.canvas.setPen(c.penColour, 1);
  c.canvas.setBrush(c.background);
  bool solid = false;
  if (c.settings) (void)c.settings->RegReadBool("ZURE\\SCREEN", "CiaglaCad", solid);
  c.canvas.setPenStyle(solid ? PenStyle::Solid : PenStyle::Dot);
  // The segments were placed with the nodes, the paper's offset included.
  const ScreenPoint o = c.state.output.PaperOffset;
  const auto& lines = c.state.view.CadScreenLines;
  for (const ScreenLine& l : lines) c.canvas.line(l.a.x, l.a.y, l.b.x, l.b.y);
  const QColor mark = c.background == clWhite ? clBlack : clWhite;
  for (const ScreenLine& l : lines)
    for (const ScreenPoint& p : {l.a, l.b}) {
      c.canvas.pixel(p.x, p.y, mark);
      c.canvas.pixel(p.x + 1, p.y, mark);
      c.canvas.pixel(p.x + 1, p.y + 1, mark);
      c.canvas.pixel(p.x, p.y + 1, mark);
    }
  c.canvas.setPenStyle(PenStyle::Solid);
  if (c.state.store.header.nodeCount != 0 || lines.empty()) return;
  // The extent of the underlay through the same mapping that placed its
  // segments, so the four lines frame what is drawn.
  int left = lines.front().a.x, right = left, top = lines.front().a.y, bottom = top;
  for (const ScreenLine& l : lines)
    for (const ScreenPoint& p : {l.a, l.b}) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  setSlotPen(c, 2, 1);
  c.canvas.line(left, o.y, left, o.y + c.height);
  c.canvas.line(right, o.y, right, o.y + c.height);
  c.canvas.line(o.x, bottom, o.x + c.width, bottom);
  c.canvas.line(o.x, top, o.x + c.width, top);
}

void DrawPanFrame(DrawContext& c) {
  const EditorState& s = c.state;
  if (c.offScreen()) return;
  if (s.pending.ZoomWindowMode || (s.pick.PickActive && s.display.tool == SelectionTool::Window)) return;
  drawShiftFrame(c.canvas, c.width, c.height, c.background, c.crossHair);
}

void DrawLoadingMessage(DrawContext& c, std::string_view text) {
  c.canvas.setPen(clRed, 1);
  c.canvas.setFontColour(clRed);
  CanvasFont font;
  font.pointSize = 12;
  font.bold = true;
  c.canvas.setFont(font);
  c.canvas.text(c.width / 2 - c.canvas.textWidth(text) / 2, c.height / 2 - 10, text);
}

void DrawBarRange(DrawContext& c, std::int32_t first, std::int32_t last) {
  if (last < first) return;
  for (std::int32_t b = first; b <= last; ++b)
    if (auto e = GetBarScreenEnds(c, b)) {
      c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
    }
}

void DrawNewNodeMarks(DrawContext& c) {
  const EditorState& s = c.state;
  setSlotPen(c, 2, 1);
  const std::int32_t from = s.data.NewNodesFrom == 0 ? 1 : s.data.NewNodesFrom;
  const auto& points = s.view.NodeScreenPoints;
  const int size = s.store.header.kind() == ModelKind::StraightBeam ? 3 : 2;
  for (std::int32_t n = from; n <= s.store.header.nodeCount && static_cast<std::size_t>(n) <= points.size(); ++n) {
    const ScreenPoint p = points[static_cast<std::size_t>(n - 1)];
    if (p.x > 0 && p.x < c.width && p.y > 0 && p.y < c.height) c.canvas.rectangle(p.x - 1, p.y - 1, p.x + size, p.y + size);
  }
}

void DrawTooShortBars(DrawContext& c) {
  EditorState& s = c.state;
  SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.slot(8), BrushStyle::Solid);
  const auto& bars = s.store.BarTable();
  const auto& nodes = s.store.NodeTable();
  const auto& mids = s.view.BarMidPoints;
  const double minimal = s.store.header.minBarLength;
  bool found = false;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const TBarRec& b = bars[i];
    if (b.firstNode <= 0 || static_cast<std::size_t>(b.firstNode) > nodes.size() || b.secondNode < 1 ||
        static_cast<std::size_t>(b.secondNode) > nodes.size() || i >= mids.size())
      continue;
    const TNodeRec& a = nodes[static_cast<std::size_t>(b.firstNode - 1)];
    const TNodeRec& e = nodes[static_cast<std::size_t>(b.secondNode - 1)];
    const double length = std::sqrt((a.x - e.x) * (a.x - e.x) + (a.y - e.y) * (a.y - e.y) + (a.z - e.z) * (a.z - e.z));
    if (length < minimal) {
      c.canvas.rectangle(mids[i].x - 3, mids[i].y - 3, mids[i].x + 3, mids[i].y + 3);
      found = true;
    }
  }
  s.TooShortBarsFound = found;
}

void DrawBarsWithoutLocalSystem(DrawContext& c) {
  EditorState& s = c.state;
  const std::vector<std::string> lines{"Bez układu"};
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  const ModelKind kind = s.store.header.kind();
  const auto pointCount = s.store.DirectionPoints().size();
  bool found = false;
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode <= 0 || !IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
    // A direction point that is not in the table leaves the bar without a
    // system whatever the kind; space kinds also need axes that can be built.
    bool none = bar.directionPoint < 0 || static_cast<std::size_t>(bar.directionPoint) > pointCount;
    if (!none && hasSpaceFrameBars(kind)) {
      Mat3 axes;
      none = !GetBarLocalAxes(bar, s.store.NodeTable(), s.store.DirectionPoints(), axes);
    }
    if (!none) continue;
    auto e = GetBarScreenEnds(c, b);
    if (!e) continue;
    setSlotPen(c, 3, 3);
    c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
    const ScreenPoint m = s.view.BarMidPoints[static_cast<std::size_t>(b - 1)];
    DrawValueLabel(c.canvas, labelArea(c), m.x, m.y, lines, 1, {.right = false, .below = true}, labelStyle(c));
    found = true;
  }
  s.BarsWithoutSystemFound = found;
}

void DrawBarLabels(DrawContext& c) {
  const EditorState& s = c.state;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
  const auto& mids = s.view.BarMidPoints;
  const ScreenPoint o = s.output.PaperOffset;
  const int halfHeight = c.canvas.textHeight("0") / 2;  // one line height for every number
  for (std::size_t i = 0; i < s.pick.PickedItems.size() && i < mids.size(); ++i) {
    // A label whose bar's midpoint is off the area would be clipped whole;
    // laying out its text is the costly part of this layer.
    if (mids[i].x < o.x || mids[i].x > o.x + c.width || mids[i].y < o.y || mids[i].y > o.y + c.height) continue;
    const std::string text = std::to_string(s.pick.PickedItems[i]);
    c.canvas.text(mids[i].x - c.canvas.textWidth(text) / 2, mids[i].y - halfHeight, text);
  }
}

void DrawNodeCoordinateLabel(DrawContext& c, std::int32_t node) {
  const EditorState& s = c.state;
  const auto& nodes = s.store.NodeTable();
  const auto& points = s.view.NodeScreenPoints;
  if (node < 1 || static_cast<std::size_t>(node) > nodes.size() || static_cast<std::size_t>(node) > points.size())
    return;
  const TNodeRec& n = nodes[static_cast<std::size_t>(node - 1)];
  const ModelKind kind = s.store.header.kind();
  std::vector<int> axes;
  if (kind == ModelKind::StraightBeam)
    axes = {0};
  else if (isPlaneBarModel(kind))
    axes = {0, 2};
  else if (liesInXY(kind))
    axes = {0, 1};
  else
    axes = {0, 1, 2};
  const double values[3] = {n.x, n.y, n.z};
  std::vector<std::string> lines;
  const NumberFormat format = labelFormat(s);
  for (int a : axes)
    AddLabelLine(lines, s.ComponentNames[static_cast<std::size_t>(a)] + "=", "m", values[a], format);
  const ScreenPoint p = points[static_cast<std::size_t>(node - 1)];
  DrawValueLabel(c.canvas, labelArea(c), p.x, p.y, lines, static_cast<int>(lines.size()),
                 {.right = false, .below = true}, labelStyle(c));
}

void DrawPolyline(DrawContext& c, std::span<const QPoint> points) { c.canvas.polyline(points); }

}  // namespace tarvo
