#include "vavez/window/drawing/property_overlays.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/distributed_loads.h"
#include "vavez/window/drawing/layer_style.h"
#include "vavez/window/drawing/load_readouts.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/support_symbols.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kCantilever = 1;

bool visibleNode(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && n <= s.store.header.nodeCount && static_cast<std::size_t>(n) <= v.size() &&
         static_cast<std::size_t>(n) <= s.view.NodeScreenPoints.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

ScreenPoint screenOf(const EditorState& s, std::int32_t n) { return s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)]; }

// Calls `draw` with each bar (1-based) that is shown and on the screen.
template <typename F>
void forEachBarOnScreen(const DrawContext& c, F draw) {
  const EditorState& s = c.state;
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode > 0 && IsBarOnScreen(s.view, tables, c.width, c.height, b)) draw(b, bar);
  }
}

void drawBarsOfKinds(DrawContext& c, int fontSlot, std::initializer_list<std::uint8_t> kinds) {
  SetDrawStyle(c, 3, c.slot(7), PenStyle::Solid, 8, c.slot(fontSlot), {}, c.background, BrushStyle::Solid);
  forEachBarOnScreen(c, [&](std::int32_t b, const TBarRec& bar) {
    if (std::find(kinds.begin(), kinds.end(), bar.kind) == kinds.end()) return;
    if (auto e = GetBarScreenEnds(c, b)) c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
  });
}

}  // namespace

void DrawMasses(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& masses = s.scheme.ConcentratedMasses;
  if (masses.empty()) return;
  double sum = 0, largest = 0;
  for (const TMassRec& m : masses) {
    if (!visibleNode(s, m.node)) continue;
    sum += m.mass;
    largest = std::max(largest, static_cast<double>(m.mass));
  }
  SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Clear);
  if (largest > 0)
    for (const TMassRec& m : masses) {
      if (!visibleNode(s, m.node) || m.mass <= 0) continue;
      const int r = std::max(roundToScreen(m.mass / largest * 20), 4);
      const ScreenPoint p = screenOf(s, m.node);
      c.canvas.ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
    }
  SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(1), {.bold = true}, c.background, BrushStyle::Solid);
  const std::string text = translatedLabel(c, "Suma mas", ": ") +
                           FormatReal(RealMode::Variable, 4, sum, 4, labelFormatOf(s)) + " kg";
  c.canvas.text(s.output.PaperOffset.x + 2, s.output.PaperOffset.y + 2, text);
}

void DrawBarLocalSystems(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 1, 2, 2, c.background);
  const int length = axisArrowLength(c);
  const Mat3 v = viewMatrixOf(s.store.header);
  // Three labels in one font on every bar: measured once, not per bar.
  std::array<MeasuredText, 3> names;
  for (std::size_t k = 0; k < 3; ++k) names[k] = measuredText(c, kAxisNames[k]);
  const auto& nodes = s.store.NodeTable();
  const auto& directionPoints = s.store.DirectionPoints();
  const auto& mids = s.view.BarMidPoints;
  forEachBarOnScreen(c, [&](std::int32_t b, const TBarRec& bar) {
    if (static_cast<std::size_t>(b) > mids.size()) return;
    Mat3 axes;
    if (!GetBarLocalAxes(bar, nodes, directionPoints, axes)) return;
    const Mat3 m = v * axes;
    const ScreenPoint p = mids[static_cast<std::size_t>(b - 1)];
    for (std::size_t k = 0; k < 3; ++k)
      if (s.overlays.BarAxesShown[k])
        drawMeasuredVectorSymbol(c, p.x, p.y, length, m(0, static_cast<int>(k)), m(1, static_cast<int>(k)), 1, names[k]);
  });
  DrawBarsWithoutLocalSystem(c);
}

void DrawCantileverBars(DrawContext& c) { drawBarsOfKinds(c, 2, {kCantilever}); }

void DrawCableBars(DrawContext& c) {
  drawBarsOfKinds(c, 7,
                  {static_cast<std::uint8_t>(BarKind::CableEuler), static_cast<std::uint8_t>(BarKind::CableLimited)});
}

void DrawSymmetryConstraints(DrawContext& c) {
  EditorState& s = c.state;
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  const Mat3 v = viewMatrixOf(s.store.header);
  const double ppm = s.output.OutputPixelsPerMm;
  const double rotationLength = c.onPaper() ? 4 * ppm : 20;
  const double translationLength = c.onPaper() ? -roundToScreen(3 * ppm) : -12;
  const VectorSymbolForm form{.largeHeads = true, .plateSquare = true};
  for (const TRemovedDofRec& r : recordsOf(s.boundary.RemovedDofs)) {
    if (r.node <= 0 || !visibleNode(s, r.node)) continue;
    Mat3 m = v;
    const std::int32_t system = systemOf[static_cast<std::size_t>(r.node - 1)];
    if (system > 0 && !GetNodalSystemAxes(s, systems[static_cast<std::size_t>(system - 1)], m)) continue;
    const ScreenPoint p = screenOf(s, r.node);
    SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background,
                 BrushStyle::Solid);
    for (int k = 0; k < 3; ++k)
      if (r.removed[static_cast<std::size_t>(3 + k)])
        DrawVectorSymbol(c, p.x, p.y, rotationLength, m(0, k), m(1, k), 0, {}, form);
    SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(1), PenStyle::Solid, 8, c.slot(2), {}, c.background,
                 BrushStyle::Solid);
    for (int k = 0; k < 3; ++k)
      if (r.removed[static_cast<std::size_t>(k)])
        DrawVectorSymbol(c, p.x, p.y, translationLength, m(0, k), m(1, k), 0, {}, form);
  }
  if (s.flags.RemovedDofReadoutPending) DrawRemovedDofReadout(c);
}

void DrawDependentNodes(DrawContext& c) {
  const EditorState& s = c.state;
  SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  for (const TDependentNodesRec& r : recordsOf(s.boundary.DependentNodePairs)) {
    if (r.nodeA <= 0 || !visibleNode(s, r.nodeA) || !visibleNode(s, r.nodeB)) continue;
    const ScreenPoint a = screenOf(s, r.nodeA), b = screenOf(s, r.nodeB);
    c.canvas.line(a.x, a.y, b.x, b.y);
    for (ScreenPoint p : {a, b}) c.canvas.rectangle(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  }
}

void DrawDependentNodeNumbers(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 1, 2, 2, c.background);
  const auto& points = s.view.NodeScreenPoints;
  auto write = [&](std::int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > points.size()) return;
    const ScreenPoint p = points[static_cast<std::size_t>(n - 1)];
    c.canvas.text(p.x, p.y - 14, std::to_string(n));
  };
  for (std::int32_t node : s.pick.PickedItems) {
    const auto& pairs = recordsOf(s.boundary.DependentNodePairs);
    const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                   [&](const TDependentNodesRec& r) { return r.nodeA == node || r.nodeB == node; });
    if (pair == pairs.end()) continue;
    write(pair->nodeA);
    write(pair->nodeB);
  }
}

void DrawSubsoil(DrawContext& c) {
  EditorState& s = c.state;
  if (!s.store.job.exists(files::kEGR.extension())) return;
  auto& elements = s.boundary.SubsoilElements;
  if (!elements)
    if (auto read = s.store.job.readAll(files::kEGR)) elements = std::move(*read);
  if (!elements || elements->empty()) return;
  // The ordinates compare the types' moduli, or their numbers where the
  // subsoil model has no modulus.
  std::map<int, double> stiffness;
  double largest = 0;
  if (auto types = s.store.job.readAll(files::kTGR))
    for (const TSubsoilTypeRec& t : *types) {
      const int number = t.typeNumber;
      if (number <= 0) continue;
      const double k = s.store.header.subsoilKind >= 2 ? t.bedding : number;
      stiffness[number] = k;
    }
  for (const auto& [number, k] : stiffness) largest = std::max(largest, k);
  if (largest == 0) return;
  if (s.store.header.kind() >= ModelKind::Axisymmetric) return;
  slotStyle(c, 1, 6, 2, c.background);
  const Mat3 v = viewMatrixOf(s.store.header);
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  for (const TSubsoilElementRec& r : *elements) {
    if (r.bar <= 0 || static_cast<std::size_t>(r.bar) > bars.size()) continue;
    if (!IsBarOnScreen(s.view, tables, c.width, c.height, r.bar)) continue;
    const TBarRec& bar = bars[static_cast<std::size_t>(r.bar - 1)];
    Mat3 axes;
    const Mat3 m = GetBarLocalAxes(bar, s.store.NodeTable(), s.store.DirectionPoints(), axes) ? v * axes : v;
    const auto k = stiffness.find(r.subsoilType);
    const double length = k == stiffness.end() ? 0 : -30 * k->second / largest;
    if (length == 0) continue;
    stepAlongBar(screenOf(s, bar.firstNode), screenOf(s, bar.secondNode), 6, [&](ScreenPoint p, double) {
      DrawVectorSymbol(c, p.x, p.y, length, m(0, 1), m(1, 1), 0, {});
    });
  }
}

}  // namespace tarvo
