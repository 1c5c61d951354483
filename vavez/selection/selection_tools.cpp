// Choosing the tool, applying it, the coordinate read-outs and the pick
// tolerance.

#include "vavez/selection/selection_tools.h"

#include <array>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/core/pick_tolerance.h"
#include "vavez/selection/selection_internal.h"

namespace tarvo {

namespace {

// The node a pick point stands for, else the point clicked.
Vec3 modelPointOf(const EditorState& s, const PickPoint& p) {
  if (p.number >= 1 && static_cast<std::size_t>(p.number) <= s.store.NodeTable().size())
    return selection::nodePoint(s, p.number);
  return p.model;
}

constexpr std::array<const char*, 6> kToolTopics{"Wybór/Okno",     "Wybór/Odcinek",  "Wybór/Łamana",
                                                 "Wybór/Łuk",      "Wybór/Wielokąt", "Wybór/Płaszczyzna"};

}  // namespace

void ApplySelectionTool(SelectionContext& c) {
  EditorState& s = c.state;
  if (s.zoom.ZoomByClickActive) return;
  const auto& points = s.view.PickPoints;
  const bool picking = s.pick.PickNodes || s.pick.PickElements;
  switch (s.display.tool) {
    case SelectionTool::Window:
      (void)PickInWindow(c, 0);
      break;
    case SelectionTool::Segment:
      if (picking && points.size() >= 2) PickAlongSegment(c, modelPointOf(s, points[0]), modelPointOf(s, points[1]));
      break;
    case SelectionTool::Polyline:
      // Each leg reads the points afresh: a leg never changes them.
      for (std::size_t i = 1; picking && i < points.size(); ++i)
        PickAlongSegment(c, modelPointOf(s, points[i - 1]), modelPointOf(s, points[i]));
      break;
    case SelectionTool::Arc:
      if (picking && points.size() >= 3)
        PickAlongArc(c, modelPointOf(s, points[0]), modelPointOf(s, points[1]), modelPointOf(s, points[2]));
      break;
    case SelectionTool::Polygon:
      PickInPolygon(c);
      break;
    case SelectionTool::Plane:
      PickInPlane(c);
      break;
    case SelectionTool::None:
      break;
  }
}

void SetSelectionMode(SelectionContext& c, int tool) {
  if (tool < 1 || tool > 6) return;
  EditorState& s = c.state;
  const auto chosen = static_cast<SelectionTool>(tool);
  if (c.window.prompterShown()) c.window.showPrompterTopic(kToolTopics[static_cast<std::size_t>(tool - 1)]);
  c.window.checkSelectionTool(tool);
  s.display.tool = chosen;
  if (chosen == SelectionTool::Window) s.view.PickPoints.clear();
  c.window.setSketchCursor(chosen == SelectionTool::Polygon ? SelectionCursor::Cross : SelectionCursor::Arrow);
  s.pickData.CursorPoint = {};
  ModelStore& store = s.store;
  if (chosen != SelectionTool::Window && chosen != SelectionTool::Polygon) {
    ElementFlags flags{store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()};
    store.setElementFlags(std::move(flags));
    c.window.redraw();
  } else if (s.pick.PickElements) {
    std::vector<std::uint8_t> ends(store.NodeTable().size(), 0);
    const auto& bars = store.BarTable();
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (bars[b].firstNode <= 0 || store.BarVisible()[b] == 0) continue;
      for (std::int32_t n : {bars[b].firstNode, bars[b].secondNode})
        if (n >= 1 && static_cast<std::size_t>(n) <= ends.size()) ends[static_cast<std::size_t>(n - 1)] = 1;
    }
    ElementFlags flags{store.NodeVisible(), store.BarVisible(), std::move(ends), store.BarPickable()};
    store.setElementFlags(std::move(flags));
  }
  // The polyline is ended by the mouse.
  if (chosen == SelectionTool::Polyline) c.window.setFinishEnabled(false);
  // The tool stays fixed until the pick ends, except while loads are
  // distributed, where the tools change between steps. The command itself
  // can still be ended: without "Zakończ" the sketch's menu had nothing left
  // to show and the pick could not be left.
  if (chosen != SelectionTool::Window && !s.pending.LoadDistributionPending) {
    c.window.SetPickMenuItems(false);
    if (s.pick.PickActive) c.window.setFinishVisible(true);
  }
}

void AddCoordinateReadouts(SelectionContext& c) {
  ApplySelectionTool(c);
  EditorState& s = c.state;
  if (s.pick.PickedItems.empty()) return;
  c.window.checkCoordinateReadoutItem();
  s.display.PokazWsp = true;
  auto& readouts = s.pickData.CoordinateReadouts;
  readouts.insert(readouts.end(), s.pick.PickedItems.begin(), s.pick.PickedItems.end());
  c.window.redraw();
}

void AskPickTolerance(SelectionContext& c) {
  if (c.window.prompterShown()) c.window.showPrompterTopic("Wybór/Odchyłka");
  c.window.EnableMainButtons(false, false);
  TJobHeaderRec& header = c.state.store.header;
  NumberFormat format;
  format.decimalPoint = c.window.decimalPointChosen();
  OneValueRequest request;
  request.caption = " Wybór";
  request.label = "Odchyłka od linii";
  request.text = pickToleranceText(static_cast<double>(header.pickTolerance), format);
  if (const auto text = c.window.askOneValue(request)) {
    if (const auto value = checkPickTolerance(*text, c.ui)) header.pickTolerance = static_cast<float>(*value);
  }
  c.window.EnableMainButtons(true, true);
}

}  // namespace tarvo
