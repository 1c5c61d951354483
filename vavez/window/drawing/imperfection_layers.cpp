#include "vavez/window/drawing/imperfection_layers.h"

#include <array>
#include <string>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

bool visibleNode(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && static_cast<std::size_t>(n) <= v.size() &&
         static_cast<std::size_t>(n) <= s.view.NodeScreenPoints.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

const TImperfectionRec* imperfectionAt(const EditorState& s, std::int32_t node) {
  for (const TImperfectionRec& r : s.overlays.NodeImperfections)
    if (r.node == node) return &r;
  return nullptr;
}

std::string millimetres(const EditorState& s, double metres) {
  return FormatReal(RealMode::Variable, 4, metres * 1000, 4, readoutFormat(s));
}

// One label per mark at an imperfect node, below and to the left of it.
template <typename Lines>
void labelMarks(DrawContext& c, Lines lines) {
  const EditorState& s = c.state;
  LabelLines label;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const TImperfectionRec* r = imperfectionAt(s, mark.item);
    if (!r || !visibleNode(s, mark.item)) continue;
    lines(*r, label);
    const ScreenPoint p = s.view.NodeScreenPoints[static_cast<std::size_t>(mark.item - 1)];
    drawLabel(c, p.x, p.y, label);
    label.lines.clear();
  }
}

}  // namespace

void DrawImperfectionMarks(DrawContext& c) {
  const EditorState& s = c.state;
  if (!s.overlays.ImperfectionScreenOffsets) return;
  const auto& offsets = *s.overlays.ImperfectionScreenOffsets;
  const auto& points = s.view.NodeScreenPoints;
  SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  std::vector<std::uint8_t> imperfect(points.size(), 0);
  for (const TImperfectionRec& r : s.overlays.NodeImperfections)
    if (r.node > 0 && static_cast<std::size_t>(r.node) <= imperfect.size()) imperfect[r.node - 1u] = 1;
  auto displaced = [&](std::int32_t n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const ScreenPoint d = i < offsets.size() ? offsets[i] : ScreenPoint{};
    return ScreenPoint{points[i].x + d.x, points[i].y - d.y};
  };
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    if (!IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (!imperfect[bar.firstNode - 1u] && !imperfect[bar.secondNode - 1u]) continue;
    const ScreenPoint a = displaced(bar.firstNode), e = displaced(bar.secondNode);
    c.canvas.line(a.x, a.y, e.x, e.y);
  }
  for (std::int32_t n = 1; n <= static_cast<std::int32_t>(imperfect.size()); ++n) {
    if (!imperfect[static_cast<std::size_t>(n - 1)] || !visibleNode(s, n)) continue;
    const ScreenPoint p = points[static_cast<std::size_t>(n - 1)];
    c.canvas.rectangle(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
  }
}

void DrawImperfectionValueReadout(DrawContext& c) {
  const EditorState& s = c.state;
  static constexpr std::array<const char*, 3> kNames{"dx=", "dy=", "dz="};
  labelMarks(c, [&](const TImperfectionRec& r, LabelLines& label) {
    for (std::size_t k = 0; k < 3; ++k)
      if (r.displacement[k] != 0) label.add(joined({kNames[k], millimetres(s, r.displacement[k]), "mm"}));
  });
}

void DrawImperfectionTypeReadout(DrawContext& c) {
  const EditorState& s = c.state;
  labelMarks(c, [&](const TImperfectionRec& r, LabelLines& label) {
    std::string title;
    if (r.vector) title = "Wektor";
    if (r.inclination) title = "Od pionu";
    if (r.bow) title = "Wygięcie";
    if (r.eccentricity) title = "Mimośród";
    label.add(title);
    const char* suffix = r.axes == 0 ? "" : (r.axes == 1 ? "`" : "\"");
    const std::array<std::string, 3> names = r.axes == 0
                                                 ? std::array<std::string, 3>{"dX", "dY", "dZ"}
                                                 : std::array<std::string, 3>{std::string("dx") + suffix,
                                                                              std::string("dy") + suffix,
                                                                              std::string("dz") + suffix};
    auto values = [&](const char* unit) {
      for (std::size_t k = 0; k < 3; ++k)
        if (r.entered[k] != 0) label.add(joined({names[k], "=", millimetres(s, r.entered[k]), unit}));
    };
    if (r.vector) values("mm");
    if (r.inclination) values("mm/m");
  });
}

void DrawConstructionAxes(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& points = s.pickData.ConstructionPoints;
  if (points.size() < 3) return;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  Mat3 axes;
  if (!BuildAxesFromPoints(points[0], points[1], points[2], axes)) return;
  const Mat3 v = viewMatrixOf(s.store.header);
  const Mat3 m = v * axes;
  const ScreenPoint p = ProjectPointToScreen(s.view, v, points[0]);
  DrawVectorSymbol(c, p.x, p.y, 30, m(0, 1), m(1, 1), 1, "y`");
  DrawVectorSymbol(c, p.x, p.y, 30, m(0, 2), m(1, 2), 1, "z`");
}

}  // namespace tarvo
