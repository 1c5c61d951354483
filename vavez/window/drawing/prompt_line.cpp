#include "vavez/window/drawing/prompt_line.h"

#include "platform/widgets/canvas_text.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/readout_labels.h"

namespace tarvo {

namespace {

const char* toolName(SelectionTool tool) {
  switch (tool) {
    case SelectionTool::Window: return "Okno";
    case SelectionTool::Segment: return "Dwa punkty";
    case SelectionTool::Polyline: return "Punkty";
    case SelectionTool::Arc: return "Trzy punkty";
    case SelectionTool::Polygon: return "Wielokąt";
    case SelectionTool::Plane: return "Trzy węzły";
    default: return "";
  }
}

std::string number(std::int32_t n) { return std::to_string(n); }

}  // namespace

void ShowPrompt(DrawContext& c, int width, const std::string& prompt) {
  EditorState& s = c.state;
  if (s.pick.PickActive && c.offScreen()) return;
  if (c.offScreen())
    SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
  else if (!prompt.empty()) {
    SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(3), {.bold = true}, c.background, BrushStyle::Solid);
    s.pick.CurrentPrompt = prompt;
  } else {
    // The old line is written again in the background colour, which wipes it.
    SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.background, {.bold = true}, c.background, BrushStyle::Solid);
  }
  const ScreenPoint o = s.output.PaperOffset;
  const std::string& shown = s.pick.CurrentPrompt;
  c.canvas.text(o.x + width / 2 - c.canvas.textWidth(shown) / 2, o.y + 2, shown);
  // PromptShown is the flag the commands call ShowToolName.
  if (s.pending.PromptShown) {
    const std::string tool = toolName(s.display.tool);
    if (!tool.empty()) c.canvas.text(c.width - c.canvas.textWidth(tool) - 5, 2, tool);
    if (s.pending.NewBarsPending && s.data.NewBarDivisions > 0)
      c.canvas.text(3, 2, std::string("Podział: ").append(number(s.data.NewBarDivisions)));
  }
  s.pick.CurrentPrompt = prompt;
  if (s.pick.PickActive) DrawPanFrame(c);
}

void DrawNodeInfo(DrawContext& c) {
  const EditorState& s = c.state;
  const std::int32_t n = s.data.FoundNode;
  const auto& nodes = s.store.NodeTable();
  const auto& points = s.view.NodeScreenPoints;
  if (n < 1 || static_cast<std::size_t>(n) > nodes.size() || static_cast<std::size_t>(n) > points.size()) return;
  const ScreenPoint p = points[static_cast<std::size_t>(n - 1)];
  SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.slot(3), BrushStyle::Solid);
  c.canvas.fill(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  const TNodeRec& node = nodes[static_cast<std::size_t>(n - 1)];
  const std::vector<std::string> lines = coordinateLines(s, {node.x, node.y, node.z});
  DrawValueLabel(c.canvas, readoutLabelArea(c), p.x, p.y, lines, static_cast<int>(lines.size()),
                 {.right = false, .below = true}, readoutLabelStyle(c));
}

void DrawBarInfo(DrawContext& c, std::int32_t bar) {
  const EditorState& s = c.state;
  const auto& bars = s.store.BarTable();
  if (bar < 1 || static_cast<std::size_t>(bar) > bars.size()) return;
  bool secondData = false;
  for (const TBarRec& b : bars) secondData = secondData || b.secondMaterial != 0 || b.secondSection != 0;
  const auto ends = GetBarScreenEnds(c, bar);
  if (!ends) return;
  SetDrawStyle(c, 4, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  c.canvas.line(ends->p1.x, ends->p1.y, ends->p2.x, ends->p2.y);
  const TBarRec& b = bars[static_cast<std::size_t>(bar - 1)];
  std::string materials = std::string("Mat:").append(number(b.material));
  std::string sections = std::string("Prz:").append(number(b.section));
  if (secondData) {
    materials.append("/").append(number(b.secondMaterial));
    sections.append("/").append(number(b.secondSection));
  }
  const std::vector<std::string> lines = {std::string("Belka:").append(number(bar)),
                                          number(std::abs(b.firstNode)).append(",").append(number(b.secondNode)),
                                          materials, sections};
  const ScreenPoint m = static_cast<std::size_t>(bar) <= s.view.BarMidPoints.size()
                            ? s.view.BarMidPoints[static_cast<std::size_t>(bar - 1)]
                            : ScreenPoint{(ends->p1.x + ends->p2.x) / 2, (ends->p1.y + ends->p2.y) / 2};
  DrawValueLabel(c.canvas, readoutLabelArea(c), m.x, m.y, lines, 4, {.right = false, .below = true},
                 readoutLabelStyle(c));
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  for (auto [node, p] : {std::pair{std::abs(b.firstNode), ends->p1}, std::pair{b.secondNode, ends->p2}}) {
    const std::string text = number(node);
    c.canvas.text(p.x - c.canvas.textWidth(text) / 2, p.y - 14, text);
  }
}

void DrawBarInfoList(DrawContext& c) {
  const EditorState& s = c.state;
  if (s.pickData.ReadoutMarks.empty() || !s.pick.PickElements) return;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) DrawBarInfo(c, mark.item);
}

}  // namespace tarvo
