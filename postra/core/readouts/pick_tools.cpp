// The window tool, the choice of the tool and the single-click finds of the
// results picture; the path and area tools are in path_tools.cpp.

#include "postra/core/readouts/pick_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "postra/core/readouts/pick_tables.h"
#include "postra/core/state/pick_protocol.h"

namespace tarvo {

using namespace pick_tables;

namespace {

bool inDraggedRect(const ScreenRect& r, int h, int v, ScreenPoint p) {
  return r.left - h < p.x && p.x < r.right + h && r.top - v < p.y && p.y < r.bottom + v;
}

// The calculation nodes that stand for a model node; the deflection
// read-out without its hinge-node option takes only these on the deflected
// shape.
std::vector<std::uint8_t> modelNodeRows(const ResultsState& state) {
  std::vector<std::uint8_t> rows(state.model.calcNodeCount(), 0);
  for (std::int32_t index : state.model.NodeIndexOfNumber)
    if (index >= 1 && static_cast<std::size_t>(index) <= rows.size()) rows[static_cast<std::size_t>(index) - 1] = 1;
  return rows;
}

}  // namespace

bool displacedPick(const ResultsState& state) {
  return state.modes.DeflectedView && state.variants.CurrentVariant[0] > 0 && !state.pick.FinishAfterDispatch &&
         !isPending(state, PendingAction::ChartPick) && !isPending(state, PendingAction::CoursePick) &&
         !isPending(state, PendingAction::Courses);
}

namespace {

// The lines of the picture a click may take a node or bar on: the deformed
// line of the shown variant, and the model's own places where the outline
// is drawn (the deflected view with "Zarys modelu", the list's outline
// drawn under a pick that ends after its action, any picture without the
// deformed line).
struct DrawnLines {
  bool deformed = false;
  bool model = true;
};

DrawnLines drawnLines(const ResultsState& state) {
  DrawnLines lines;
  lines.deformed = state.modes.DeflectedView && state.variants.CurrentVariant[0] > 0 &&
                   !isPending(state, PendingAction::ChartPick) && !isPending(state, PendingAction::CoursePick) &&
                   !isPending(state, PendingAction::Courses) &&
                   state.picture.DisplacedScreenPoints.size() >= state.model.calcNodeCount();
  if (!lines.deformed) return lines;
  const auto& deflections = state.resultMenus.menus[static_cast<std::size_t>(ResultMenu::Deflections)];
  const auto outline = deflections.find(ModeItem::ZarysModelu);
  lines.model = state.pick.FinishAfterDispatch ||
                (state.modes.DeflectionMode && outline != deflections.end() && outline->second.checked);
  return lines;
}

ScreenPoint modelScreenPoint(const ResultsState& state, std::size_t k) {
  const auto& screen = state.picture.view.NodeScreenPoints;
  return k < screen.size() ? screen[k] : ScreenPoint{};
}

ScreenPoint displacedScreenPoint(const ResultsState& state, std::size_t k) {
  const auto& displaced = state.picture.DisplacedScreenPoints;
  return k < displaced.size() ? displaced[k] : modelScreenPoint(state, k);
}

}  // namespace

ScreenPoint pickScreenPoint(const ResultsState& state, std::size_t k) {
  const auto& displaced = state.picture.DisplacedScreenPoints;
  if (displacedPick(state) && k < displaced.size()) return displaced[k];
  const auto& screen = state.picture.view.NodeScreenPoints;
  return k < screen.size() ? screen[k] : ScreenPoint{};
}

std::string_view selectionPrompterTopic(int tool) {
  static constexpr std::array<std::string_view, 6> kTopics = {"Wybór/Okno",    "Wybór/Odcinek",  "Wybór/Łamana",
                                                              "Wybór/Łuk",     "Wybór/Wielokąt", "Wybór/Płaszczyzna"};
  return tool >= 1 && tool <= 6 ? kTopics[static_cast<std::size_t>(tool - 1)] : std::string_view();
}

void SetSelectionMode(ResultsState& state, int tool) {
  tool = std::clamp(tool, 1, 6);
  const auto chosen = static_cast<SelectionTool>(tool);
  state.later.selectionTool = tool;
  state.pick.cursor = {};
  if (chosen == SelectionTool::Window) state.picture.view.PickPoints.clear();
  ResultsModel& m = state.model;
  if (chosen == SelectionTool::Plane) {
    makeShownNodesPickable(state);
  } else if (static_cast<int>(state.JobHeader.kind()) < 7 && chosen != SelectionTool::Window) {
    m.NodePickable.assign(m.CalcNodes.size(), 0);
    for (std::size_t b = 1; b <= m.CalcBars.size(); ++b) {
      if (!IsBarShown(m, b)) continue;
      for (std::int32_t n : {m.CalcBars[b - 1].firstNode, m.CalcBars[b - 1].secondNode})
        if (n >= 1 && static_cast<std::size_t>(n) <= m.NodePickable.size()) m.NodePickable[static_cast<std::size_t>(n) - 1] = 1;
    }
  }
}

std::int32_t PickInWindow(ResultsState& state, WindowPick pick) {
  const ScreenRect& r = state.picture.view.PickRect;
  const int h = r.left == r.right ? state.settings.ClickTolerance : 0;
  const int v = r.top == r.bottom ? state.settings.ClickTolerance : 0;
  const auto tool = static_cast<SelectionTool>(state.later.selectionTool);
  const bool pathTool = tool == SelectionTool::Segment || tool == SelectionTool::Polyline || tool == SelectionTool::Arc;
  const PickState& p = state.pick;
  std::vector<std::int32_t> hits;
  if (tool == SelectionTool::Plane || p.PickNodes || (p.PickElements && pathTool)) {
    const std::size_t nodes = std::min(state.model.calcNodeCount(), state.picture.view.NodeScreenPoints.size());
    const bool modelNodesOnly = displacedPick(state) && isPending(state, PendingAction::DeflectionReadout) &&
                                !state.later.readoutOptions.deflections.hingeNodes;
    const std::vector<std::uint8_t> modelRows = modelNodesOnly ? modelNodeRows(state) : std::vector<std::uint8_t>{};
    // A node is taken where the user sees it: on the deformed line or on
    // the model outline drawn under it.
    const DrawnLines lines = drawnLines(state);
    for (std::size_t k = 0; k < nodes; ++k) {
      if (!nodeVisible(state, k) || !nodePickable(state, k)) continue;
      if (modelNodesOnly && !modelRows[k]) continue;
      const bool hit = (lines.deformed && inDraggedRect(r, h, v, displacedScreenPoint(state, k))) ||
                       (lines.model && inDraggedRect(r, h, v, modelScreenPoint(state, k)));
      if (hit) hits.push_back(static_cast<std::int32_t>(k + 1));
    }
  }
  if (p.PickElements && (tool == SelectionTool::Window || tool == SelectionTool::Polygon || tool == SelectionTool::None)) {
    const auto& mids = state.picture.view.BarMidPoints;
    for (std::size_t b = 1; b <= std::min(state.model.CalcBars.size(), mids.size()); ++b)
      if (IsBarShown(state.model, b) && barPickable(state, b - 1) && inDraggedRect(r, h, v, mids[b - 1]))
        hits.push_back(static_cast<std::int32_t>(b));
  }
  if (hits.empty()) return isPending(state, PendingAction::NewDimension) ? NearestShownNode(state) : 0;
  if (pick == WindowPick::Replace) state.pick.PickedItems = hits;
  return hits.front();
}

void ApplySelectionTool(ResultsState& state, UserInterface& ui) {
  const auto tool = static_cast<SelectionTool>(state.later.selectionTool);
  if (tool == SelectionTool::Window || tool == SelectionTool::None) {
    PickInWindow(state, WindowPick::Replace);
    return;
  }
  if (!state.pick.PickNodes && !state.pick.PickElements) return;
  const auto& points = state.picture.view.PickPoints;
  switch (tool) {
    case SelectionTool::Segment:
      if (points.size() >= 2) PickAlongSegment(state, points[0].model, points[1].model);
      break;
    case SelectionTool::Polyline: {
      // The segments read the points as they stood when the tool applied.
      const std::vector<PickPoint> corners = points;
      for (std::size_t k = 1; k < corners.size(); ++k) PickAlongSegment(state, corners[k - 1].model, corners[k].model);
      break;
    }
    case SelectionTool::Arc:
      if (points.size() >= 3) PickAlongArc(state, points[0].model, points[1].model, points[2].model);
      break;
    case SelectionTool::Polygon: PickInPolygon(state); break;
    case SelectionTool::Plane: PickInPlane(state, ui); break;
    default: break;
  }
}

namespace {

// The screen polyline of a bar as the picture draws it: its first end, its
// intermediate points (at fractions k / (n + 1)) and its second end, on the
// deformed line or on the model's own places.
std::vector<ScreenPoint> drawnBarLine(const ResultsState& state, std::size_t bar, bool deformed) {
  const ResultsModel& m = state.model;
  const TBarRec& b = m.CalcBars[bar];
  auto at = [&](std::size_t k) { return deformed ? displacedScreenPoint(state, k) : modelScreenPoint(state, k); };
  std::vector<ScreenPoint> line{at(static_cast<std::size_t>(b.firstNode) - 1)};
  const auto count = bar < m.IntermediatePointCounts.size()
                         ? static_cast<std::size_t>(std::max(m.IntermediatePointCounts[bar], 0))
                         : std::size_t{0};
  const std::size_t first = m.firstPointRow(bar);
  for (std::size_t j = 0; j < count; ++j) line.push_back(at(first + j));
  line.push_back(at(static_cast<std::size_t>(b.secondNode) - 1));
  return line;
}

}  // namespace

BarAtClick FindBarAtClick(const ResultsState& state, const TReadoutOptionsRec& options) {
  const ScreenRect& r = state.picture.view.PickRect;
  const double cx = r.right, cy = r.top;
  const ResultsModel& m = state.model;
  // The bar is taken where it is drawn: the deformed line with its points
  // between the nodes when the deflected shape is shown, the model line
  // when it is drawn (under the deformed one or alone); the nearest drawn
  // line within the band wins, and the place is the fraction along it.
  const double band = 2.0 * state.settings.ClickTolerance;
  const DrawnLines lines = drawnLines(state);
  std::vector<bool> which;
  if (lines.deformed) which.push_back(true);
  if (lines.model) which.push_back(false);
  BarAtClick found;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t b = 1; b <= m.CalcBars.size(); ++b) {
    if (!IsBarShown(m, b)) continue;
    for (const bool deformed : which) {
    const std::vector<ScreenPoint> line = drawnBarLine(state, b - 1, deformed);
    const double pieces = static_cast<double>(line.size() - 1);
    for (std::size_t j = 0; j + 1 < line.size(); ++j) {
      const double ax = line[j].x, ay = line[j].y;
      const double dx = line[j + 1].x - ax, dy = line[j + 1].y - ay;
      const double length2 = dx * dx + dy * dy;
      if (length2 == 0) continue;
      const double t = std::clamp(((cx - ax) * dx + (cy - ay) * dy) / length2, 0.0, 1.0);
      const double distance = std::hypot(cx - (ax + t * dx), cy - (ay + t * dy));
      const double position = (static_cast<double>(j) + t) / pieces;
      // A click on the first end node is not this bar's.
      if (distance > band || position <= 0 || distance >= nearest) continue;
      nearest = distance;
      found = {static_cast<std::int32_t>(b), position};
    }
    }
  }
  if (found.bar != 0 && options.valueAtNode) {
    const TBarRec& bar = m.CalcBars[static_cast<std::size_t>(found.bar) - 1];
    const Vec3 p = m.CalcNodes[static_cast<std::size_t>(bar.firstNode) - 1];
    const Vec3 q = m.CalcNodes[static_cast<std::size_t>(bar.secondNode) - 1];
    const double L = norm(q - p);
    if (L > 0) {
      const double s = std::clamp(options.distanceFromNode, 0.0, L);
      found.position = found.position >= 0.5 ? (L - s) / L : s / L;
    }
  }
  return found;
}

std::int32_t NearestShownNode(const ResultsState& state) {
  const ScreenRect& r = state.picture.view.PickRect;
  const std::size_t nodes = std::min(state.model.calcNodeCount(), state.picture.view.NodeScreenPoints.size());
  std::int32_t best = 0;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (std::size_t k = 0; k < nodes; ++k) {
    if (!nodeVisible(state, k)) continue;
    const ScreenPoint p = state.picture.view.NodeScreenPoints[k];
    const long long dx = p.x - r.left, dy = p.y - r.top;
    if (dx * dx + dy * dy < bestDistance) {
      bestDistance = dx * dx + dy * dy;
      best = static_cast<std::int32_t>(k + 1);
    }
  }
  return best;
}

}  // namespace tarvo
