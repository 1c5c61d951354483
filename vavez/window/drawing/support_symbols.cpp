#include "vavez/window/drawing/support_symbols.h"

#include <functional>
#include <map>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

const std::array<std::string, 6> kLocalNames{"x`", "y`", "z`", "xx`", "yy`", "zz`"};

bool strictlyInside(const DrawContext& c, ScreenPoint p) {
  const ScreenPoint o = c.state.output.PaperOffset;
  return o.x < p.x && p.x < o.x + c.width && o.y < p.y && p.y < o.y + c.height;
}

bool nodeVisible(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && static_cast<std::size_t>(n) <= v.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

bool switchedOff(const EditorState& s, std::int32_t node, int component) {
  const auto& flags = s.scheme.SchemeSupportFlags;
  return node >= 1 && static_cast<std::size_t>(node) <= flags.size() &&
         flags[static_cast<std::size_t>(node - 1)][static_cast<std::size_t>(component)] < 0;
}

std::vector<TSupportRec> supports(const EditorState& s) {
  auto read = s.store.job.readFirst(files::kPOD, s.store.header.supportCount);
  return read ? *read : std::vector<TSupportRec>{};
}

ScreenAxes systemAxes(const EditorState& s, const TNodalSystemRec& system) {
  ScreenAxes axes;
  axes.ok = GetNodalSystemAxes(s, system, axes.m);
  return axes;
}

}  // namespace

std::vector<TNodalSystemRec> nodalSystemsForDrawing(const EditorState& s) {
  if (!s.store.NodalSystems().empty() || !s.store.job.exists(files::kKIW.extension())) return s.store.NodalSystems();
  auto read = s.store.job.readAll(files::kKIW);
  return read ? *read : std::vector<TNodalSystemRec>{};
}

std::vector<std::int32_t> nodeSystemMap(const std::vector<TNodalSystemRec>& systems, std::int32_t nodeCount) {
  std::vector<std::int32_t> map(static_cast<std::size_t>(std::max(nodeCount, 0)), 0);
  for (std::size_t k = 0; k < systems.size(); ++k) {
    const std::int32_t n = systems[k].node;
    if (n >= 1 && n <= nodeCount) map[static_cast<std::size_t>(n - 1)] = static_cast<std::int32_t>(k + 1);
  }
  return map;
}

ScreenAxes GetSupportAxes(const EditorState& s, const std::vector<TNodalSystemRec>& systems,
                          std::int32_t systemNumber, const TSupportRec& support) {
  if (support.turned != 0) {
    TNodalSystemRec turn;
    turn.node = support.node;
    turn.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
    turn.angleZ = support.angle;
    return systemAxes(s, turn);
  }
  if (systemNumber > 0 && static_cast<std::size_t>(systemNumber) <= systems.size())
    return systemAxes(s, systems[static_cast<std::size_t>(systemNumber - 1)]);
  return {viewMatrixOf(s.store.header), false};
}

namespace {

// One fixed component of a shown support: its node, the node's screen
// point, the axes of the support and the symbol's signed size.
struct SupportStroke {
  std::int32_t node;
  ScreenPoint at;
  int component;
  const ScreenAxes& axes;
  int size;
};

// Every stroke DrawSupportIcons draws, rotations first; nothing while the
// icons are off.
void forEachSupportStroke(const DrawContext& c, const std::function<void(const SupportStroke&)>& stroke) {
  const EditorState& s = c.state;
  if (s.store.header.supportCount <= 0 || !s.display.PokazIkonyPodpor ||
      !s.store.job.exists(files::kTYP.extension()) || !s.store.job.exists(files::kPOD.extension()))
    return;
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  const int big = symbolSize(c, s.symbols.IkonaPdp, 5);
  const int small = c.onPaper() ? roundToScreen(2.0 * s.symbols.IkonaPdp * s.output.OutputPixelsPerMm / 15)
                                : 2 * s.symbols.IkonaPdp / 3;
  const auto& points = s.view.NodeScreenPoints;
  for (const TSupportRec& r : supports(s)) {
    const std::int32_t n = r.node;
    if (n < 1 || n > s.store.header.nodeCount || static_cast<std::size_t>(n) > points.size()) continue;
    const ScreenPoint p = points[static_cast<std::size_t>(n - 1)];
    if (!strictlyInside(c, p) || !nodeVisible(s, n)) continue;
    const ScreenAxes axes = GetSupportAxes(s, systems, systemOf[static_cast<std::size_t>(n - 1)], r);
    for (int i = 3; i < 6; ++i)
      if (r.fixed[static_cast<std::size_t>(i)]) stroke({n, p, i, axes, big});
    for (int i = 0; i < 3; ++i)
      if (r.fixed[static_cast<std::size_t>(i)]) stroke({n, p, i, axes, -small});
  }
}

constexpr VectorSymbolForm kSupportForm{.largeHeads = true, .plateSquare = true};

}  // namespace

void DrawSupportIcons(DrawContext& c) {
  EditorState& s = c.state;
  forEachSupportStroke(c, [&](const SupportStroke& k) {
    const int slot = k.component >= 3 ? 2 : 5;
    SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(switchedOff(s, k.node, k.component) ? 4 : slot), PenStyle::Solid, 8,
                 c.slot(2), {}, c.background, BrushStyle::Solid);
    const int a = k.component % 3;
    DrawVectorSymbol(c, k.at.x, k.at.y, k.size, k.axes.m(0, a), k.axes.m(1, a), 0, {}, kSupportForm);
  });
  if (s.data.MarkedSupportNodes.empty()) return;
  SetDrawStyle(c, 3, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  for (std::int32_t n : s.data.MarkedSupportNodes) {
    if (n < 1 || static_cast<std::size_t>(n) > s.view.NodeScreenPoints.size()) continue;
    const ScreenPoint p = s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)];
    c.canvas.rectangle(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
  }
}

void addSupportIconExtents(const DrawContext& c, LabelObstacles& into) {
  forEachSupportStroke(c, [&](const SupportStroke& k) {
    const int a = k.component % 3;
    addHeadlessSymbolExtent(c, k.at.x, k.at.y, k.size, k.axes.m(0, a), k.axes.m(1, a), kSupportForm, into);
  });
  // The marks of faulty supports.
  for (std::int32_t n : c.state.data.MarkedSupportNodes) {
    if (n < 1 || static_cast<std::size_t>(n) > c.state.view.NodeScreenPoints.size()) continue;
    const ScreenPoint p = c.state.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)];
    into.boxes.push_back({p.x - 4, p.y - 4, p.x + 4, p.y + 4});
  }
}

void DrawSupportReadout(DrawContext& c) {
  EditorState& s = c.state;
  if (s.pickData.ReadoutMarks.empty()) return;
  const auto all = supports(s);
  std::map<std::int32_t, const TSupportRec*> byNode;
  for (const TSupportRec& r : all) byNode[r.node] = &r;  // the later record of a node wins
  auto types = s.store.job.readAll(files::kTYP);
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  const ModelKind kind = s.store.header.kind();
  const int size = symbolSize(c, s.symbols.IkonaPdp, 5);
  LabelLines label;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const auto found = byNode.find(mark.item);
    const std::int32_t n = mark.item;
    if (found == byNode.end() || n < 1 || static_cast<std::size_t>(n) > s.view.NodeScreenPoints.size() ||
        n > s.store.header.nodeCount)
      continue;
    const TSupportRec& r = *found->second;
    // A type beyond the file cannot be read: that node draws no label and
    // the others go on.
    if (!types || r.supportType < 1 || r.supportType > types->size()) continue;
    const TSupportTypeRec& type = (*types)[r.supportType - 1u];
    const auto supportKind = static_cast<SupportKind>(type.supportKind);
    std::array<double, 6> stiffness{};
    bool known = false;
    if (supportKind == SupportKind::Elastic) {
      for (int i = 0; i < 3; ++i) {
        stiffness[static_cast<std::size_t>(i)] = type.translationStiffness[static_cast<std::size_t>(i)];
        stiffness[static_cast<std::size_t>(i + 3)] = type.rotationStiffness[static_cast<std::size_t>(i)];
      }
      known = true;
    } else if (supportKind == SupportKind::Foundation && s.propertyServices.ComputeFoundationStiffness) {
      stiffness = s.propertyServices.ComputeFoundationStiffness(type);
      known = true;
    }
    std::array<std::string, 6> names = componentNamesFor(kind);
    const ScreenPoint p = s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)];
    const ScreenAxes axes = GetSupportAxes(s, systems, systemOf[static_cast<std::size_t>(n - 1)], r);
    if (axes.ok) {
      SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
      for (int a = 0; a < 3; ++a)
        DrawVectorSymbol(c, p.x, p.y, size, axes.m(0, a), axes.m(1, a), 1, kLocalNames[static_cast<std::size_t>(a)]);
      names = kLocalNames;
      if (isPlaneBarModel(kind) || (liesInXY(kind) && kind != ModelKind::Axisymmetric)) names[2] = std::string(1, 'Z');
    }
    for (std::size_t i = 0; i < 6; ++i) {
      if (!r.fixed[i]) continue;
      // Columns and walls have no stiffness of their own here: they read
      // "Sztywna", never a value left from another support.
      if (!known) {
        label.add(joined({names[i], "=Sztywna"}));
        continue;
      }
      label.add(joined({names[i], "=", variableValue(s, stiffness[i], 4), i < 3 ? "kN/mm" : "kNm/°"}));
    }
    drawLabel(c, p.x, p.y, label, LabelSide::BelowRight);
  }
}

}  // namespace tarvo
