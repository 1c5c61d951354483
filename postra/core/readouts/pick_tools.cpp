// The selection tools of the results picture: which node a click hits, what
// a window holds, and what a segment or a chain of picked nodes selects.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "postra/core/readouts/readout_services.h"

namespace tarvo {

namespace {

bool nodeShown(const ResultsState& state, std::size_t k) {
  const auto& visible = state.model.NodeVisible;
  return k >= visible.size() || visible[k] != 0;
}

bool barShown(const ResultsState& state, std::size_t k) {
  const auto& visible = state.model.BarVisible;
  return k >= visible.size() || visible[k] != 0;
}

std::size_t shownNodeCount(const ResultsState& state) {
  return std::min(state.model.calcNodeCount(), state.picture.view.NodeScreenPoints.size());
}

bool inside(const ScreenRect& r, ScreenPoint p) {
  return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) && p.y >= std::min(r.top, r.bottom) &&
         p.y <= std::max(r.top, r.bottom);
}

double distanceToSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Bars whose two end nodes both belong to the chosen nodes.
std::vector<std::int32_t> barsBetween(const ResultsState& state, const std::vector<std::uint8_t>& chosen) {
  std::vector<std::int32_t> bars;
  const auto& table = state.model.CalcBars;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const auto a = static_cast<std::size_t>(std::abs(table[k].firstNode));
    const auto b = static_cast<std::size_t>(table[k].secondNode);
    if (a >= 1 && b >= 1 && a <= chosen.size() && b <= chosen.size() && chosen[a - 1] && chosen[b - 1] &&
        barShown(state, k))
      bars.push_back(static_cast<std::int32_t>(k + 1));
  }
  return bars;
}

void setItems(ResultsState& state, const std::vector<std::uint8_t>& chosen) {
  PickState& pick = state.pick;
  pick.PickedItems.clear();
  if (pick.PickElements) {
    pick.PickedItems = barsBetween(state, chosen);
    return;
  }
  for (std::size_t k = 0; k < chosen.size(); ++k)
    if (chosen[k]) pick.PickedItems.push_back(static_cast<std::int32_t>(k + 1));
}

}  // namespace

void SetSelectionMode(ResultsState& state, int tool) {
  state.later.selectionTool = std::clamp(tool, 1, 6);
  state.picture.view.PickPoints.clear();
}

int PickInWindow(ResultsState& state, bool select) {
  const auto& screen = state.picture.view.NodeScreenPoints;
  const std::size_t nodes = shownNodeCount(state);
  if (!select) {
    const ScreenPoint c = state.pick.cursor;
    const int tolerance = std::max(0, state.settings.ClickTolerance);
    int best = 0;
    int bestDistance = tolerance + 1;
    for (std::size_t k = 0; k < nodes; ++k) {
      if (!nodeShown(state, k)) continue;
      const int d = std::max(std::abs(screen[k].x - c.x), std::abs(screen[k].y - c.y));
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(k + 1);
      }
    }
    return best;
  }
  std::vector<std::uint8_t> chosen(nodes, 0);
  for (std::size_t k = 0; k < nodes; ++k)
    chosen[k] = nodeShown(state, k) && inside(state.picture.view.PickRect, screen[k]);
  setItems(state, chosen);
  return static_cast<int>(state.pick.PickedItems.size());
}

void ApplySelectionTool(ResultsState& state) {
  const auto tool = static_cast<SelectionTool>(state.later.selectionTool);
  const auto& points = state.picture.view.PickPoints;
  if (tool == SelectionTool::Window || tool == SelectionTool::None) {
    PickInWindow(state, true);
    return;
  }
  const auto& screen = state.picture.view.NodeScreenPoints;
  const std::size_t nodes = shownNodeCount(state);
  std::vector<std::uint8_t> chosen(nodes, 0);
  if (tool == SelectionTool::Segment) {
    if (points.size() >= 2) {
      const double tolerance = std::max(0, state.settings.ClickTolerance);
      for (std::size_t k = 0; k < nodes; ++k)
        chosen[k] = nodeShown(state, k) && distanceToSegment(screen[k], points[0].screen, points[1].screen) <= tolerance;
    }
  } else {
    for (const PickPoint& p : points)
      if (p.number >= 1 && static_cast<std::size_t>(p.number) <= nodes) chosen[p.number - 1] = 1;
  }
  setItems(state, chosen);
}

}  // namespace tarvo
