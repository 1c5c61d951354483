// Making, placing and deleting dimension lines.

#include "vavez/selection/dimensions.h"

#include <cmath>
#include <optional>

namespace tarvo {

namespace {

std::optional<ScreenPoint> nodeScreenPoint(const EditorState& s, std::int32_t node) {
  const auto count = static_cast<std::int32_t>(s.store.NodeTable().size());
  if (node < 1 || node > count || static_cast<std::size_t>(node) > s.view.NodeScreenPoints.size())
    return std::nullopt;
  return s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
}

// The global coordinate a dimension measures, by the view's projection:
// 0 X, 1 Y, 2 Z; nothing in a view that is no coordinate plane.
std::optional<int> measuredAxis(int projection, bool vertical) {
  switch (projection) {
    case 1: return vertical ? 2 : 1;  // YZ
    case 2: return vertical ? 2 : 0;  // XZ
    case 3: return vertical ? 1 : 0;  // XY
    default: return std::nullopt;
  }
}

double coordinate(const TNodeRec& n, int axis) { return axis == 0 ? n.x : axis == 1 ? n.y : n.z; }

void pickPrompt(SelectionContext& c) {
  c.state.pending.PromptShown = true;
  c.window.showPrompt("Wymiary - wybierz węzły");
}

void showDimensions(SelectionContext& c) {
  c.state.display.PokazWym = true;
  c.window.setMenuItemChecked("PokazWym", true);
  c.window.drawDimensionLines();
}

}  // namespace

void StartDimension(SelectionContext& c) {
  EditorState& s = c.state;
  if (c.window.prompterShown()) c.window.showPrompterTopic("Wybierz wymiary");
  s.pick.PickActive = true;
  s.flags.DimensionPending = true;
  s.pick.PickNodes = true;
  c.window.EnableMainButtons(false, true);
  c.window.setFinishVisible(true);
  s.display.tool = SelectionTool::Segment;
  c.window.checkSelectionTool(static_cast<int>(SelectionTool::Segment));
  s.pending.PromptShown = true;
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  if (!s.pickData.DimensionList.empty()) c.window.drawDimensionLines();
  if (store.modelKind() == ModelKind::StraightBeam)
    c.window.redraw();
  else
    c.window.drawNodePickMarks();
  c.window.showPrompt("Wymiary - wybierz węzły");
}

void PlaceDimension(SelectionContext& c) {
  EditorState& s = c.state;
  const std::vector<PickPoint>& points = s.view.PickPoints;
  if (points.size() < 2) return;
  c.window.showPrompt("");
  const ScreenPoint popupPoint = c.window.cursorScreenPosition();
  DimensionRecord d;
  d.firstNode = points[0].number;
  d.secondNode = points[1].number;
  const ScreenPoint a = points[0].screen, b = points[1].screen;
  if (a.x != b.x && a.y != b.y) {
    s.pickData.DimensionList.push_back(d);
    c.window.openDimensionPopup(popupPoint);
    return;
  }
  d.vertical = a.x == b.x;
  d.horizontal = !d.vertical;
  s.pickData.DimensionList.push_back(d);
  StartDimensionPlacing(c);
}

void StartDimensionPlacing(SelectionContext& c) {
  EditorState& s = c.state;
  s.pending.PromptShown = false;
  c.window.showPrompt("Ustal miejsce wymiaru");
  s.pickData.DimensionPlacing = true;
  c.window.updateSketchMarks();
}

void ChooseDimensionOrientation(SelectionContext& c, bool vertical) {
  std::vector<DimensionRecord>& dimensions = c.state.pickData.DimensionList;
  if (!dimensions.empty()) {
    dimensions.back().vertical = vertical;
    dimensions.back().horizontal = !vertical;
  }
  StartDimensionPlacing(c);
}

void PickDimensionNodes(SelectionContext& c) {
  EditorState& s = c.state;
  if (s.pickData.DimensionList.empty()) return;
  DimensionRecord& d = s.pickData.DimensionList.back();
  d.projection = s.store.header.viewProjection;
  const auto first = nodeScreenPoint(s, d.firstNode);
  const auto second = nodeScreenPoint(s, d.secondNode);
  const double scale = s.view.scale();
  if (first && second && scale > 0) {
    const ScreenPoint cursor = s.pickData.CursorPoint;
    d.offset = d.vertical ? (cursor.x - first->x) / scale : (cursor.y - first->y) / scale;
    if (const auto axis = measuredAxis(d.projection, d.vertical))
      d.value = std::fabs(coordinate(s.store.node(d.secondNode), *axis) - coordinate(s.store.node(d.firstNode), *axis));
  }
  showDimensions(c);
  c.window.updateSketchMarks();
  pickPrompt(c);
}

void StartRemoveDimension(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickActive = true;
  s.flags.RemoveDimensionPending = true;
  c.window.EnableMainButtons(false, true);
  c.window.setFinishVisible(true);
  s.display.tool = SelectionTool::Window;
  c.window.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  s.pending.PromptShown = true;
  showDimensions(c);
  c.window.showPrompt("Usuwanie wymiarów - wybierz wielkość wymiaru");
}

void RemoveDimension(SelectionContext& c) {
  EditorState& s = c.state;
  const ScreenRect& r = s.view.PickRect;
  const double scale = s.view.scale();
  std::vector<DimensionRecord> kept;
  for (const DimensionRecord& d : s.pickData.DimensionList) {
    if (d.value == 0) continue;
    // A dimension whose node was deleted has no place left on the sketch.
    const auto p1 = nodeScreenPoint(s, d.firstNode), p2 = nodeScreenPoint(s, d.secondNode);
    if (!p1 || !p2) continue;
    const int shift = static_cast<int>(std::nearbyint(d.offset * scale));
    const ScreenPoint middle = d.vertical ? ScreenPoint{p1->x + shift, (p1->y + p2->y) / 2}
                                          : ScreenPoint{(p1->x + p2->x) / 2, p1->y + shift};
    const bool framed = r.left <= middle.x && middle.x <= r.right && r.top <= middle.y && middle.y <= r.bottom;
    if (!framed) kept.push_back(d);
  }
  s.pickData.DimensionList = std::move(kept);
  c.window.redraw();
}

}  // namespace tarvo
