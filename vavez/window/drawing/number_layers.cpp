#include "vavez/window/drawing/number_layers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/picture/label_placement.h"
#include "common/picture/view_state.h"
#include "jobfiles/bound_files.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/layer_style.h"
#include "vavez/window/drawing/support_symbols.h"

namespace tarvo {

namespace {

std::optional<ScreenPoint> nodePoint(const EditorState& s, std::int32_t node) {
  const auto& points = s.view.NodeScreenPoints;
  if (node < 1 || static_cast<std::size_t>(node) > points.size()) return std::nullopt;
  return points[static_cast<std::size_t>(node - 1)];
}

bool nodeShown(const EditorState& s, std::int32_t node) {
  const auto& visible = s.store.NodeVisible();
  return node >= 1 && static_cast<std::size_t>(node) <= visible.size() &&
         visible[static_cast<std::size_t>(node - 1)] != 0;
}

void drawBarLine(DrawContext& c, std::int32_t bar) {
  if (auto e = GetBarScreenEnds(c, bar)) c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
}

// The number centred on the bar's midpoint.
void writeAtMidpoint(DrawContext& c, std::int32_t bar, const std::string& text) {
  const auto& mids = c.state.view.BarMidPoints;
  if (bar < 1 || static_cast<std::size_t>(bar) > mids.size()) return;
  const ScreenPoint m = mids[static_cast<std::size_t>(bar - 1)];
  c.canvas.text(m.x - c.canvas.textWidth(text) / 2, m.y - c.canvas.textHeight(text) / 2, text);
}

// The item's own number when "Numer" of the list window is ticked, else its
// place in the pick.
std::string pickedLabel(const EditorState& s, std::int32_t item, std::size_t position) {
  return std::to_string(s.store.header.showNumbers == 1 ? item : static_cast<std::int32_t>(position + 1));
}

void drawBarsOfList(DrawContext& c, const std::vector<std::int32_t>& bars) {
  slotStyle(c, 3, 3, 2, c.background);
  if (bars.empty() || !c.state.pick.PickElements) return;
  const auto count = static_cast<std::int32_t>(c.state.store.BarTable().size());
  for (std::int32_t b : bars)
    if (b <= count) drawBarLine(c, b);
}

// What a node's number keeps clear of: every bar drawn and the support
// symbols, as wide as the widest of their pens.
LabelObstacles nodeNumberObstacles(const DrawContext& c) {
  LabelObstacles o;
  const auto count = static_cast<std::int32_t>(c.state.store.BarTable().size());
  for (std::int32_t b = 1; b <= count; ++b)
    if (auto e = GetBarScreenEnds(c, b)) o.lines.push_back({e->p1, e->p2});
  addSupportIconExtents(c, o);
  if (c.onPaper()) {
    const int lineFactor = c.settings ? readSettingInt(*c.settings, "DRUKARKA", "GrLini", 1) : 1;
    o.clearance = std::max(3, c.state.output.SymbolPenWidth) * std::max(1, lineFactor) / 2 + 1;
  } else {
    o.clearance = 2;
  }
  return o;
}

}  // namespace

void DrawBarsOfMaterial(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 2, 5, 2, c.background);
  if (s.store.header.kind() == ModelKind::StraightBeam) c.canvas.setPen(c.penColour, c.penWidth = 4);
  // Set directly: a material line on paper keeps its width whatever the
  // printer's line factor.
  if (s.output.target == OutputTarget::Printer) c.canvas.setPen(c.penColour, c.penWidth = 6);
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  const std::int32_t shown = s.data.ShownMaterial;
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.material != shown && bar.secondMaterial != shown) continue;
    if (IsBarOnScreen(s.view, tables, c.width, c.height, b)) drawBarLine(c, b);
  }
}

QColor materialColour(std::int32_t material) {
  // Twelve colours far enough apart to tell materials apart; more repeat.
  static const std::array<QColor, 12> kColours{{{0, 0, 255}, {220, 0, 0}, {0, 150, 0}, {200, 120, 0},
                                                {160, 0, 160}, {0, 150, 150}, {120, 70, 0}, {255, 0, 200},
                                                {90, 90, 90}, {120, 180, 0}, {0, 90, 160}, {200, 60, 90}}};
  return kColours[static_cast<std::size_t>(std::max(material, 1) - 1) % kColours.size()];
}

void DrawMaterialMap(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  std::vector<bool> used;
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const std::int32_t material = bars[static_cast<std::size_t>(b - 1)].material;
    if (material < 1 || !IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
    if (used.size() < static_cast<std::size_t>(material)) used.resize(static_cast<std::size_t>(material));
    used[static_cast<std::size_t>(material - 1)] = true;
    c.canvas.setPen(materialColour(material), c.penWidth = 3);
    drawBarLine(c, b);
  }
  if (used.empty()) return;
  // The legend names the materials shown, each in its colour, at the right
  // below the scale line.
  const auto records = s.store.job.readFirst(files::kMAT, static_cast<std::int64_t>(used.size()));
  std::vector<std::string> lines;
  std::vector<QColor> colours;
  for (std::size_t m = 0; m < used.size(); ++m) {
    if (!used[m]) continue;
    std::string name = std::to_string(m + 1) + ".";
    if (records && m < records->size()) name += " " + (*records)[m].name;
    lines.push_back(name);
    colours.push_back(materialColour(static_cast<std::int32_t>(m + 1)));
  }
  slotStyle(c, 1, 1, 2, c.background);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, c.canvas.textWidth(line));
  const int rowHeight = c.canvas.textHeight("1") + 2;
  const int x = s.output.PaperOffset.x + c.width - widest - 30, top = s.output.PaperOffset.y + 2 * rowHeight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int y = top + static_cast<int>(i) * rowHeight;
    c.canvas.setPen(colours[i], c.penWidth = 3);
    c.canvas.line(x, y + rowHeight / 2, x + 16, y + rowHeight / 2);
    c.canvas.setFontColour(colours[i]);
    c.canvas.text(x + 20, y, lines[i]);
  }
}

void DrawPickedNodeNumbers(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& items = s.pick.PickedItems;
  slotStyle(c, 1, 2, 2, c.slot(2));
  for (std::int32_t node : items)
    if (auto p = nodePoint(s, node)) c.canvas.rectangle(p->x - 1, p->y - 1, p->x + 2, p->y + 2);
  slotStyle(c, 1, 2, 2, c.background);
  // Each number in the first corner around its node that no bar, support
  // symbol or number placed before it meets, half a millimetre (three
  // pixels) off the node: read beside a bar, never through one.
  LabelObstacles obstacles = nodeNumberObstacles(c);
  const int gap = c.onPaper() ? roundToScreen(s.output.OutputPixelsPerMm / 2) : 3;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto p = nodePoint(s, items[i]);
    if (!p) continue;
    const std::string text = pickedLabel(s, items[i], i);
    const ScreenRect box =
        placeLabelBesideNode(*p, c.canvas.textWidth(text), c.canvas.textHeight(text), gap, obstacles);
    c.canvas.text(box.left, box.top, text);
    obstacles.boxes.push_back(box);
  }
}

void DrawPickedElementNumbers(DrawContext& c) {
  const auto& items = c.state.pick.PickedItems;
  slotStyle(c, 1, 2, 3, c.background);
  for (std::size_t i = 0; i < items.size(); ++i) writeAtMidpoint(c, items[i], pickedLabel(c.state, items[i], i));
}

void DrawNodeNumbers(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 1, 2, 2, c.background);
  const int above = c.onPaper() ? c.canvas.textHeight("1") : 13;
  const auto count = static_cast<std::int32_t>(s.store.NodeTable().size());
  for (std::int32_t n = 1; n <= count; ++n)
    if (nodeShown(s, n))
      if (auto p = nodePoint(s, n)) c.canvas.text(p->x, p->y - above, std::to_string(n));
}

void DrawBarNumbers(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 1, 2, 3, c.background);
  const ViewTables tables = tablesOf(s);
  const auto count = static_cast<std::int32_t>(s.store.BarTable().size());
  for (std::int32_t b = 1; b <= count; ++b)
    if (IsBarOnScreen(s.view, tables, c.width, c.height, b)) writeAtMidpoint(c, b, std::to_string(b));
}

void DrawCoordinateReadouts(DrawContext& c) {
  const EditorState& s = c.state;
  slotStyle(c, 2, 3, 3, c.background);
  const auto count = static_cast<std::int32_t>(s.store.NodeTable().size());
  for (std::int32_t node : s.pickData.CoordinateReadouts) {
    if (node > count || !nodeShown(s, node)) continue;
    if (!s.display.TylkoWezly) {
      DrawNodeCoordinateLabel(c, node);
      continue;
    }
    // The label draws with its own style; the markers need theirs back.
    slotStyle(c, 2, 3, 3, c.background);
    if (auto p = nodePoint(s, node)) c.canvas.rectangle(p->x - 2, p->y - 2, p->x + 2, p->y + 2);
  }
}

// The motif of a duplication, and in its repeated pick the motifs copied so far.
void DrawWorkingBars(DrawContext& c) {
  drawBarsOfList(c, c.state.pick.WorkingNodes);
  if (!c.state.pickData.DuplicationHighlight.empty()) drawBarsOfList(c, c.state.pickData.DuplicationHighlight);
}

void DrawCollectedBars(DrawContext& c) { drawBarsOfList(c, c.state.data.CollectedBars); }

void DrawPickedNodeMarks(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& nodes = s.pick.WorkingNodes;
  if (nodes.empty()) return;
  slotStyle(c, 1, 3, 2, c.slot(3));
  auto mark = [&](std::int32_t node) {
    if (auto p = nodePoint(s, node)) c.canvas.rectangle(p->x - 2, p->y - 2, p->x + 3, p->y + 3);
  };
  for (std::int32_t node : nodes) mark(node);
  const std::int32_t current = s.data.CurrentNodeIndex;
  if (current > 0 && static_cast<std::size_t>(current) <= nodes.size()) {
    slotStyle(c, 1, 7, 2, c.slot(7));
    mark(nodes[static_cast<std::size_t>(current - 1)]);
  }
}

}  // namespace tarvo
