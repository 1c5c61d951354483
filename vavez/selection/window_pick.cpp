// The window tool: what lies inside the dragged rectangle or around a click,
// the grid node of a click on empty space, the nearest node of a dimension,
// and the collection of a read-out's picks over several steps.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "vavez/selection/selection_internal.h"
#include "vavez/selection/selection_tools.h"

namespace tarvo {

namespace {

// The search box: the rectangle as dragged (whichever way), widened by the
// click tolerance along an axis on which it has no extent; inside is strict.
struct SearchBox {
  std::int64_t left, top, right, bottom;
  bool contains(ScreenPoint p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
};

SearchBox searchBoxOf(const ScreenRect& r, int clickTolerance) {
  const std::int64_t bx = r.left == r.right ? clickTolerance : 0;
  const std::int64_t by = r.top == r.bottom ? clickTolerance : 0;
  return {std::min(r.left, r.right) - bx, std::min(r.top, r.bottom) - by, std::max(r.left, r.right) + bx,
          std::max(r.top, r.bottom) + by};
}

std::vector<std::int32_t> hitsInBox(const EditorState& s, const SearchBox& box) {
  std::vector<std::int32_t> hits;
  const SelectionTool tool = s.display.tool;
  const ViewState& view = s.view;
  const bool nodes = tool == SelectionTool::Plane || s.pick.PickNodes ||
                     (s.pick.PickElements && selection::isLineTool(tool));
  if (nodes) {
    const std::size_t count = std::min(s.store.NodeTable().size(), view.NodeScreenPoints.size());
    for (std::size_t i = 0; i < count; ++i)
      if (selection::nodeTakeable(s, i) && box.contains(view.NodeScreenPoints[i]))
        hits.push_back(static_cast<std::int32_t>(i + 1));
  }
  if (s.pick.PickElements && (tool == SelectionTool::Window || tool == SelectionTool::Polygon)) {
    const bool restoring = s.pending.UnhideElementsPending;
    const ViewTables tables{s.store.NodeTable(), s.store.BarTable(), s.store.NodeVisible(), s.store.BarVisible()};
    const auto& bars = s.store.BarTable();
    const std::size_t count = std::min(bars.size(), view.BarMidPoints.size());
    for (std::size_t b = 0; b < count; ++b) {
      // The store never marks a hidden bar pickable; while hidden bars are
      // restored, they are the pickable ones.
      const bool pickable = s.store.BarPickable()[b] != 0 || (restoring && bars[b].firstNode <= 0);
      if (!pickable || !box.contains(view.BarMidPoints[b])) continue;
      const auto number = static_cast<std::int32_t>(b + 1);
      if (restoring || IsBarOnScreen(view, tables, view.area.width, view.area.height, number)) hits.push_back(number);
    }
  }
  return hits;
}

// The model axes along the screen's horizontal and vertical and the depth:
// those of the projection the header names, else the view's last ones.
std::array<std::uint8_t, 3> viewAxesOf(const EditorState& s) {
  switch (s.store.header.viewProjection) {
    case 1: return {2, 3, 1};
    case 2: return {1, 3, 2};
    case 3: return {1, 2, 3};
    default: return s.view.ProjectionAxes;
  }
}

// The node at the grid point nearest to the click. The grid's dots stand at
// multiples of the steps in the view plane, which the projection measures
// from the model's minimum corner (the origin with the whole underlay
// shown), so that origin is added back to reach model coordinates.
std::int32_t gridNode(SelectionContext& c) {
  EditorState& s = c.state;
  const ViewState& view = s.view;
  const double stepH = s.store.header.gridStepH, stepV = s.store.header.gridStepV;
  if (!(stepH > 0) || !(stepV > 0) || !c.state.geometryServices.SplitBarAtNode) return 0;
  const double scale = view.scale();
  const double h = std::nearbyint((view.PickRect.left + view.OffsetX) / scale / stepH) * stepH;
  const double v = -std::nearbyint((view.PickRect.top - view.OffsetY) / scale / stepV) * stepV;
  const bool fromZero = s.display.CalyCAD;
  const Vec3 minimum = fromZero ? Vec3{} : Vec3{view.extents.xmin, view.extents.ymin, view.extents.zmin};
  Vec3 point{};
  auto set = [&](std::uint8_t axis, double value, double shift) {
    if (axis >= 1 && axis <= 3) point[axis - 1] = value + shift;
  };
  const auto axes = viewAxesOf(s);
  set(axes[0], h, axes[0] >= 1 && axes[0] <= 3 ? minimum[axes[0] - 1] + view.projection.umin : 0);
  set(axes[1], v, axes[1] >= 1 && axes[1] <= 3 ? minimum[axes[1] - 1] + view.projection.vmin : 0);
  set(axes[2], view.WorkPlaneLevel, 0);
  return s.geometryServices.SplitBarAtNode(point);
}

void collectReadout(SelectionContext& c) {
  EditorState& s = c.state;
  PickData& d = s.pickData;
  auto& picked = s.pick.PickedItems;
  if (picked.empty() && !d.ReadoutMarks.empty() && d.ReadoutStepCount == 0) {
    d.ReadoutMarks.clear();
    c.window.redraw();
    return;
  }
  if (picked.empty() && s.display.tool == SelectionTool::Segment && d.SegmentStartNode > 0 && d.SegmentEndNode > 0) {
    const auto nodeCount = static_cast<std::int32_t>(s.store.NodeTable().size());
    if (d.SegmentStartNode <= nodeCount && d.SegmentEndNode <= nodeCount)
      PickAlongSegment(c, selection::nodePoint(s, d.SegmentStartNode), selection::nodePoint(s, d.SegmentEndNode));
    d.SegmentStartNode = d.SegmentEndNode = 0;
  }
  // A set, so a window over a large model stays linear.
  std::unordered_set<std::int32_t> held;
  held.reserve(d.ReadoutMarks.size() + picked.size());
  for (const ReadoutMark& m : d.ReadoutMarks) held.insert(m.item);
  const bool schemes = s.flags.SchemeNumberReadoutPending;
  // The first step takes the picks as they come.
  const bool firstMarks = d.ReadoutMarks.empty();
  for (std::int32_t item : picked) {
    if (!held.insert(item).second && !firstMarks) continue;
    ReadoutMark mark;
    mark.item = item;
    const auto& numbers = s.scheme.BarSchemeNumbers;
    if (schemes && item >= 1 && static_cast<std::size_t>(item) <= numbers.size())
      mark.schemeNumber = numbers[static_cast<std::size_t>(item - 1)].place;
    d.ReadoutMarks.push_back(mark);
  }
  picked.clear();
  ++d.ReadoutStepCount;
}

}  // namespace

std::int32_t PickInWindow(SelectionContext& c, int single) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> hits = hitsInBox(s, searchBoxOf(s.view.PickRect, s.pickData.ClickTolerance));
  if (hits.empty() && c.window.gridChecked()) return gridNode(c);
  std::int32_t first = 0;
  if (!hits.empty()) {
    first = hits.front();
    PickData& d = s.pickData;
    if (s.pick.PickNodes && s.display.tool == SelectionTool::Segment) {
      if (d.SegmentStartNode == 0)
        d.SegmentStartNode = first;
      else
        d.SegmentEndNode = first;
    }
    if (single == 0) s.pick.PickedItems = hits;
    if (s.pick.PickNodes) d.LastPickedPoint = selection::nodePoint(s, first);
  } else if (s.flags.DimensionPending) {
    first = NearestVisibleNode(s);
  }
  if (s.pending.ReadoutMode) collectReadout(c);
  return first;
}

std::int32_t NearestVisibleNode(const EditorState& s) {
  const auto& visible = s.store.NodeVisible();
  const auto& screen = s.view.NodeScreenPoints;
  const std::int64_t left = s.view.PickRect.left, top = s.view.PickRect.top;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  std::int32_t nearest = 0;
  const std::size_t count = std::min(visible.size(), screen.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (visible[i] == 0) continue;
    const std::int64_t dx = screen[i].x - left, dy = screen[i].y - top;
    const std::int64_t d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = static_cast<std::int32_t>(i + 1);
    }
  }
  return nearest;
}

}  // namespace tarvo
