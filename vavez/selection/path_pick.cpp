// The path tools: nodes within the tolerance of a segment or an arc, ordered
// along it, and the bars between consecutive nodes of such a path.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/mat3.h"
#include "common/geometry/point_routines.h"
#include "common/geometry/view_bar_axes.h"
#include "common/picture/segment_bounds.h"
#include "common/picture/pick_geometry.h"
#include "vavez/selection/selection_internal.h"
#include "vavez/selection/selection_tools.h"

namespace tarvo {

using selection::nodePoint;
using selection::pickTolerance;

namespace {

bool collectsNodes(const EditorState& s) {
  return s.pick.PickNodes || (s.pick.PickElements && selection::isLineTool(s.display.tool));
}

bool derivesElements(const EditorState& s) { return s.pick.PickElements && selection::isLineTool(s.display.tool); }

bool sameCoordinates(const EditorState& s, std::int32_t a, std::int32_t b) {
  return nodePoint(s, a) == nodePoint(s, b);
}

}  // namespace

void PickAlongSegment(SelectionContext& c, const Vec3& a, const Vec3& b) {
  EditorState& s = c.state;
  SortKeys keys;
  if (collectsNodes(s)) {
    const SegmentBounds bounds(a, b, pickTolerance(s));
    const auto& nodes = s.store.NodeTable();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (selection::nodeTakeable(s, i))
        bounds.CollectPointNearLine(keys, static_cast<std::int32_t>(i + 1), Vec3{nodes[i].x, nodes[i].y, nodes[i].z});
  }
  QuickSortKeys(keys, 1, keys.keys.size());
  if (derivesElements(s)) PickChainElements(c, keys);
  auto& picked = s.pick.PickedItems;
  if (picked.empty())
    picked = keys.items;
  else
    // The first node of a polyline's leg is the joint already listed.
    selection::appendItems(picked, keys.items, s.pick.PickNodes ? 1 : 0);
}

void PickChainElements(SelectionContext& c, SortKeys& keys) {
  EditorState& s = c.state;
  const auto& path = keys.items;
  const auto& bars = s.store.BarTable();
  const auto& centres = s.store.BarCentres();
  const double t = pickTolerance(s);
  // Membership of a bar's node in the path is a lookup, so a path along a
  // long column stays linear in the bars.
  std::vector<std::uint8_t> onPath(s.store.NodeTable().size() + 1, 0);
  for (std::int32_t n : path) onPath[static_cast<std::size_t>(n)] = 1;
  auto onPathNode = [&](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) < onPath.size() && onPath[static_cast<std::size_t>(n)] != 0;
  };
  std::vector<std::int32_t> elements;
  for (std::size_t a = 0; a + 1 < path.size(); ++a) {
    const std::int32_t p = path[a], q = path[a + 1];
    if (sameCoordinates(s, p, q)) continue;
    const Vec3 m = 0.5 * (nodePoint(s, p) + nodePoint(s, q));
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (!selection::barOnShownModel(s, b)) continue;
      const auto& centre = centres[b];
      if (!(std::fabs(centre[0] - m.x) < t && std::fabs(centre[1] - m.y) < t && std::fabs(centre[2] - m.z) < t))
        continue;
      if (onPathNode(bars[b].firstNodeNumber()) || onPathNode(bars[b].secondNode))
        elements.push_back(static_cast<std::int32_t>(b + 1));
    }
  }
  auto bar = [&](std::int32_t number) -> const TBarRec& { return bars[static_cast<std::size_t>(number - 1)]; };
  PickData& d = s.pickData;
  if (elements.size() == 1) {
    const TBarRec& e = bar(elements[0]);
    const std::int32_t first = e.firstNodeNumber(), second = e.secondNode;
    const auto met = std::find_if(path.begin(), path.end(), [&](std::int32_t n) { return n == first || n == second; });
    d.SegmentStartNode = met != path.end() ? *met : first;
    d.SegmentEndNode = d.SegmentStartNode == first ? second : first;
  } else if (elements.size() >= 2) {
    // The outer end of the chain's first and last bar: the end that does
    // not coincide with a node of its neighbour.
    auto outerEnd = [&](std::int32_t end, std::int32_t neighbour) {
      const TBarRec& e = bar(end);
      const TBarRec& n = bar(neighbour);
      const std::int32_t start = e.firstNodeNumber();
      const bool joined = sameCoordinates(s, start, n.firstNodeNumber()) || sameCoordinates(s, start, n.secondNode);
      return joined ? e.secondNode : start;
    };
    d.SegmentStartNode = outerEnd(elements[0], elements[1]);
    d.SegmentEndNode = outerEnd(elements.back(), elements[elements.size() - 2]);
  }
  keys.items = std::move(elements);
  keys.keys.resize(keys.items.size());
}

void PickAlongArc(SelectionContext& c, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  EditorState& s = c.state;
  ArcCircle circle;
  // The chord's ends first: the circle's axes run from p1 towards p3.
  if (!arcCircleThrough(p1, p3, p2, circle)) {
    PickAlongSegment(c, p1, p3);
    return;
  }
  SortKeys keys;
  Mat3 axes;
  if (BuildAxesFromPoints(circle.centre, p1, p2, axes) && (s.pick.PickNodes || s.pick.PickElements)) {
    const Vec3 e1 = axes.column(0), e2 = axes.column(1), e3 = axes.column(2);
    const Vec3 toEnd = p3 - circle.centre;
    double endAngle = std::atan2(dot(toEnd, e2), dot(toEnd, e1));
    if (endAngle < 0) endAngle += 2 * std::numbers::pi;
    const double maxAngle = 1.001 * endAngle;
    const double t = pickTolerance(s);
    const auto& nodes = s.store.NodeTable();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!selection::nodeTakeable(s, i)) continue;
      const Vec3 r = Vec3{nodes[i].x, nodes[i].y, nodes[i].z} - circle.centre;
      const double x = dot(r, e1), y = dot(r, e2), z = dot(r, e3);
      if (std::fabs(z) < t && std::fabs(circle.radius - std::sqrt(x * x + y * y)) < t)
        CollectPointOnArc(keys, static_cast<std::int32_t>(i + 1), x, y, maxAngle);
    }
  }
  QuickSortKeys(keys, 1, keys.keys.size());
  if (s.pick.PickElements) PickChainElements(c, keys);
  s.pick.PickedItems = keys.items;
}

}  // namespace tarvo
