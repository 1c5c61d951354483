// The path and area tools of the results picture: nodes within the pick
// tolerance of a segment, an arc or a plane through picked nodes, nodes and
// bar midpoints inside a clicked polygon, and the bars and points along a
// picked path.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/mat3.h"
#include "common/geometry/view_bar_axes.h"
#include "common/picture/segment_bounds.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/state/pick_protocol.h"

namespace tarvo {

using namespace pick_tables;

namespace {

// Node numbers are 1-based and the vector 0-based, hence the minus one. The number isn't checked
// here, so run it through validNode first; BuildBarPath does that for each pair before it takes a
// midpoint.
Vec3 nodeAt(const ResultsState& s, std::int32_t n) { return s.model.CalcNodes[static_cast<std::size_t>(n) - 1]; }

bool validNode(const ResultsState& s, std::int32_t n) {
  return n >= 1 && static_cast<std::size_t>(n) <= s.model.CalcNodes.size();
}

// Compares positions exactly, without the pick tolerance, so two different node numbers at one
// place count as the same joint. A number outside the model gives false, even against itself.
bool nodesCoincide(const ResultsState& s, std::int32_t a, std::int32_t b) {
  if (!validNode(s, a) || !validNode(s, b)) return false;
  const Vec3 p = nodeAt(s, a), q = nodeAt(s, b);
  return p.x == q.x && p.y == q.y && p.z == q.z;
}

// Takes the 0-based index, unlike validNode and nodeAt, which take the 1-based number.
bool candidateNode(const ResultsState& s, std::size_t k) { return nodeVisible(s, k) && nodePickable(s, k); }

// The arrow of deflections along a path reads its points.
void expandForArrow(ResultsState& s) {
  // ExpandPathPoints reads PickedItems as bar numbers and starts from PathStartNode, so this runs
  // only after BuildBarPath and after the picked list is stored.
  const int kind = static_cast<int>(s.JobHeader.kind());
  if (kind >= 3 && kind <= 6 && isPending(s, PendingAction::DeflectionArrow)) ExpandPathPoints(s);
}

}  // namespace

// Sizes the flags anew to the node count, so a list left from a model of another size can't be
// indexed wrongly. Earlier pick limits are lost: hidden nodes become unpickable, shown ones
// pickable.
void makeShownNodesPickable(ResultsState& state) {
  ResultsModel& m = state.model;
  m.NodePickable.assign(m.CalcNodes.size(), 1);
  for (std::size_t k = 0; k < m.NodePickable.size(); ++k) m.NodePickable[k] = nodeVisible(state, k) ? 1 : 0;
}

void makeShownBarsPickable(ResultsState& state) {
  ResultsModel& m = state.model;
  m.BarPickable.assign(m.CalcBars.size(), 1);
  for (std::size_t k = 0; k < m.BarPickable.size(); ++k) m.BarPickable[k] = barVisible(state, k) ? 1 : 0;
}

// Collects the candidate nodes near the segment and sorts them by key, then swaps them for bars
// when elements are picked. The sort must come before BuildBarPath, which pairs each node with its
// neighbour in the list.
void PickAlongSegment(ResultsState& state, const Vec3& a, const Vec3& b) {
  const SegmentBounds bounds(a, b, state.pickTolerance);
  SortKeys keys;
  for (std::size_t k = 0; k < state.model.calcNodeCount(); ++k)
    if (candidateNode(state, k)) bounds.CollectPointNearLine(keys, static_cast<std::int32_t>(k + 1), state.model.CalcNodes[k]);
  QuickSortKeys(keys, 1, keys.keys.size());
  if (state.pick.PickElements) BuildBarPath(state, keys);
  auto& picked = state.pick.PickedItems;
  const bool polyline = state.later.selectionTool == static_cast<int>(SelectionTool::Polyline);
  if (polyline && !picked.empty()) {
    // The first node of a further leg is the corner already listed.
    const std::size_t skip = state.pick.PickNodes && !state.pick.PickElements && !keys.items.empty() ? 1 : 0;
    // With nodes 4, 7, 9 listed and a new leg 9, 12, 15, skipping one entry gives 4, 7, 9, 12, 15.
    // Bars keep their first entry, since two legs share a corner node and not a bar. The skip
    // stays 0 for an empty leg, so the iterator never passes the end.
    picked.insert(picked.end(), keys.items.begin() + static_cast<std::ptrdiff_t>(skip), keys.items.end());
  } else {
    picked = keys.items;
  }
  expandForArrow(state);
}

void PickAlongArc(ResultsState& state, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Mat3 chord;
  if (!BuildAxesFromPoints(p0, p2, p1, chord)) {
    PickAlongSegment(state, p1, p2);
    return;
  }
  const Vec3 e1 = chord.column(0), e2 = chord.column(1);
  const double l = norm(p2 - p0) / 2;
  const double f = dot(p1 - p0, e1), u = dot(p1 - p0, e2);
  // In the chord's axes p0 is (0, 0), p2 is (2l, 0) and p1 is (f, u); the centre (l, c) is equally
  // far from all three. For l = 4, f = 4, u = 2 this gives c = 1 - 2 * 2 = -3 and a radius of 5.
  // The tests for tiny f and u keep the division away from zero.
  const double c = std::abs(f) < 1e-20 ? u / 2 : std::abs(u) < 1e-20 ? 0 : u / 2 - (f / u) * (l - f / 2);
  const double radius = std::sqrt(c * c + l * l);
  const Vec3 centre = p0 + l * e1 + c * e2;
  SortKeys keys;
  Mat3 arc;
  if (BuildAxesFromPoints(centre, p0, p1, arc)) {
    const Vec3 a1 = arc.column(0), a2 = arc.column(1), a3 = arc.column(2);
    double endAngle = std::atan2(dot(p2 - centre, a2), dot(p2 - centre, a1));
    // atan2 returns negative angles for the lower half, so -90 degrees becomes 270 and the sweep
    // from p0 is measured in one direction.
    if (endAngle < 0) endAngle += 2 * std::numbers::pi;
    // A margin of 0.1 percent, so that rounding doesn't lose the end point p2: 270 degrees becomes
    // 270.27.
    const double maxAngle = 1.001 * endAngle;
    const double t = state.pickTolerance;
    for (std::size_t k = 0; k < state.model.calcNodeCount(); ++k) {
      if (!candidateNode(state, k)) continue;
      const Vec3 r = state.model.CalcNodes[k] - centre;
      const double x = dot(r, a1), y = dot(r, a2), z = dot(r, a3);
      // z is the distance from the arc's plane and the second term the distance from the circle;
      // both must be below the tolerance before the angle is looked at.
      if (std::abs(z) < t && std::abs(radius - std::sqrt(x * x + y * y)) < t)
        CollectPointOnArc(keys, static_cast<std::int32_t>(k + 1), x, y, maxAngle);
    }
  }
  QuickSortKeys(keys, 1, keys.keys.size());
  if (state.pick.PickElements) BuildBarPath(state, keys);
  // An arc replaces the earlier selection, whereas a further polyline leg extends it.
  state.pick.PickedItems = keys.items;
  expandForArrow(state);
}

// Works on screen positions and appends to PickedItems without clearing it. With both kinds
// picked, node numbers come first and bar numbers follow in the same list, with nothing to mark
// where one ends.
void PickInPolygon(ResultsState& state) {
  auto& ring = state.picture.view.PickPoints;
  if (ring.empty()) return;
  // Counted before the first corner is repeated to close the ring; the closing point remains in
  // PickPoints afterwards.
  const std::size_t corners = ring.size();
  ring.push_back(ring.front());
  // The box starts at 16000 and 0 as it always did: it only widens the box,
  // the crossings decide.
  long long xmin = 16000, ymin = 16000, xmax = 0, ymax = 0;
  for (std::size_t k = 0; k < corners; ++k) {
    xmin = std::min<long long>(xmin, ring[k].screen.x);
    xmax = std::max<long long>(xmax, ring[k].screen.x);
    ymin = std::min<long long>(ymin, ring[k].screen.y);
    ymax = std::max<long long>(ymax, ring[k].screen.y);
  }
  // The box is a cheap rejection before the crossings are counted. Its comparisons are strict, so
  // a point on the box's border is outside.
  auto inside = [&](ScreenPoint p) {
    return xmin < p.x && p.x < xmax && ymin < p.y && p.y < ymax &&
           insidePolygon(ring, p, PolygonEdgePoint::CountCrossingsBelow);
  };
  auto& picked = state.pick.PickedItems;
  const ViewState& view = state.picture.view;
  if (state.pick.PickNodes) {
    // The shorter of the two lengths, since the screen points may not match the model's node
    // count.
    const std::size_t nodes = std::min(state.model.calcNodeCount(), view.NodeScreenPoints.size());
    for (std::size_t k = 0; k < nodes; ++k)
      if (candidateNode(state, k) && inside(view.NodeScreenPoints[k])) picked.push_back(static_cast<std::int32_t>(k + 1));
  }
  if (state.pick.PickElements) {
    const std::size_t bars = std::min(state.model.CalcBars.size(), view.BarMidPoints.size());
    for (std::size_t b = 0; b < bars; ++b)
      if (barVisible(state, b) && barPickable(state, b) && inside(view.BarMidPoints[b]))
        picked.push_back(static_cast<std::int32_t>(b + 1));
  }
}

// Uses the first three picked points and ignores further ones. The plane has no edges: whatever is
// shown within the tolerance on either side is taken, and the pickable flags play no part here.
void PickInPlane(ResultsState& state, UserInterface& ui) {
  const auto& points = state.picture.view.PickPoints;
  if (points.size() < 3) return;
  Mat3 axes;
  if (!BuildAxesFromPoints(points[0].model, points[1].model, points[2].model, axes)) {
    showError(ui, "Trzy węzły w jednej linii");
    return;
  }
  const Vec3 normal = axes.column(2);
  const Vec3 origin = points[0].model;
  const double t = state.pickTolerance;
  auto& picked = state.pick.PickedItems;
  // Cleared only once the plane is known, so too few points or three in one line leave the former
  // selection as it was.
  picked.clear();
  if (state.pick.PickNodes) {
    for (std::size_t k = 0; k < state.model.calcNodeCount(); ++k)
      if (nodeVisible(state, k) && std::abs(dot(normal, state.model.CalcNodes[k] - origin)) <= t)
        picked.push_back(static_cast<std::int32_t>(k + 1));
  }
  if (state.pick.PickElements) {
    const auto& centres = state.model.BarCentres;
    // A bar is judged by its centre alone: one that cuts the plane with its centre farther off is
    // left out.
    for (std::size_t b = 0; b < centres.size(); ++b)
      if (barVisible(state, b) && std::abs(dot(normal, centres[b] - origin)) <= t)
        picked.push_back(static_cast<std::int32_t>(b + 1));
  }
}

// Turns sorted nodes into the bars joining neighbours and sets PathStartNode and PathEndNode. The
// result overwrites the nodes in path. If no bar is found, the list becomes empty and both end
// nodes keep their earlier values.
void BuildBarPath(ResultsState& state, SortKeys& path) {
  const ResultsModel& m = state.model;
  const auto& nodes = path.items;
  const double t = state.pickTolerance;
  // One entry longer than the node list so that the 1-based number is the index; entry 0 stays
  // unused.
  std::vector<std::uint8_t> onPath(m.CalcNodes.size() + 1, 0);
  for (std::int32_t n : nodes)
    if (n >= 1 && static_cast<std::size_t>(n) < onPath.size()) onPath[static_cast<std::size_t>(n)] = 1;
  auto isOnPath = [&](std::int32_t n) { return n >= 1 && static_cast<std::size_t>(n) < onPath.size() && onPath[static_cast<std::size_t>(n)]; };
  std::vector<std::int32_t> bars;
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    const std::int32_t a = nodes[k], b = nodes[k + 1];
    // Neighbours at one point have no bar between them, and their midpoint would be the joint
    // itself.
    if (!validNode(state, a) || !validNode(state, b) || nodesCoincide(state, a, b)) continue;
    const Vec3 mid = 0.5 * (nodeAt(state, a) + nodeAt(state, b));
    for (std::size_t j = 0; j < m.CalcBars.size() && j < m.BarCentres.size(); ++j) {
      const Vec3 c = m.BarCentres[j];
      if (!(std::abs(c.x - mid.x) < t && std::abs(c.y - mid.y) < t && std::abs(c.z - mid.z) < t)) continue;
      // A matching centre isn't enough: two crossing diagonals share a midpoint, and this keeps
      // the one with an end on the path.
      if (isOnPath(m.CalcBars[j].firstNode) || isOnPath(m.CalcBars[j].secondNode))
        bars.push_back(static_cast<std::int32_t>(j + 1));
    }
  }
  auto bar = [&](std::int32_t b) -> const TBarRec& { return m.CalcBars[static_cast<std::size_t>(b) - 1]; };
  auto touches = [&](std::int32_t node, const TBarRec& other) {
    return nodesCoincide(state, node, other.firstNode) || nodesCoincide(state, node, other.secondNode);
  };
  LaterSubsystemValues& later = state.later;
  if (bars.size() == 1) {
    const TBarRec& e = bar(bars[0]);
    const auto met = std::find_if(nodes.begin(), nodes.end(), [&](std::int32_t n) { return n == e.firstNode || n == e.secondNode; });
    later.PathStartNode = met != nodes.end() ? *met : e.firstNode;
    later.PathEndNode = later.PathStartNode == e.firstNode ? e.secondNode : e.firstNode;
  } else if (bars.size() >= 2) {
    // The free end of an outer bar is the one that doesn't touch its neighbour. For bars 3-5 and
    // 5-8, node 3 starts the path and node 8 ends it. Touching goes by position, so bars meeting
    // through two coincident nodes still connect.
    const TBarRec& first = bar(bars[0]);
    later.PathStartNode = touches(first.firstNode, bar(bars[1])) ? first.secondNode : first.firstNode;
    const TBarRec& last = bar(bars.back());
    later.PathEndNode = touches(last.firstNode, bar(bars[bars.size() - 2])) ? last.secondNode : last.firstNode;
  }
  // nodes is a reference to path.items, so this must stay after its last use. The keys belonged to
  // the nodes and are reset to match the bars' count.
  path.items = std::move(bars);
  path.keys.assign(path.items.size(), 0.0);
}

// Walks the picked bars from PathStartNode and replaces them with the nodes and intermediate
// points passed on the way. A second run would take those point numbers for bars.
void ExpandPathPoints(ResultsState& state) {
  const ResultsModel& m = state.model;
  const auto bars = state.pick.PickedItems;
  std::int32_t current = state.later.PathStartNode;
  std::vector<std::int32_t> chain{current};
  const auto calcNodes = static_cast<std::int32_t>(m.calcNodeCount());
  const auto& counts = m.IntermediatePointCounts;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::int32_t b = bars[i];
    if (b < 1 || static_cast<std::size_t>(b) > m.CalcBars.size()) continue;
    const TBarRec& e = m.CalcBars[static_cast<std::size_t>(b) - 1];
    const bool forward = current == e.firstNode;
    if (!counts.empty() && static_cast<std::size_t>(b) <= counts.size()) {
      // Intermediate points are numbered after the calculation nodes, bar by bar. With 100 nodes
      // and counts 2 and 3, bar 2 owns points 103 to 105; entered at its second node, it lists
      // them as 105, 104, 103.
      std::int32_t before = 0;
      for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(b); ++j) before += counts[j];
      const std::int32_t n = counts[static_cast<std::size_t>(b) - 1];
      for (std::int32_t k = 1; k <= n; ++k) chain.push_back(calcNodes + before + (forward ? k : n + 1 - k));
    }
    const std::int32_t other = forward ? e.secondNode : e.firstNode;
    chain.push_back(other);
    if (i + 1 == bars.size()) break;
    current = other;
    const std::int32_t nb = bars[i + 1];
    if (nb < 1 || static_cast<std::size_t>(nb) > m.CalcBars.size()) continue;
    const TBarRec& next = m.CalcBars[static_cast<std::size_t>(nb) - 1];
    // The next bar may start at another node in the same place. That node joins the chain too and
    // becomes current, otherwise the direction test of the next bar would fail to recognise its
    // first node.
    if (next.firstNode != current && next.secondNode != current) {
      current = nodesCoincide(state, next.firstNode, current) ? next.firstNode : next.secondNode;
      chain.push_back(current);
    }
  }
  // Drops only repeats that stand side by side, so a closed path still lists its start node again
  // at the end.
  chain.erase(std::unique(chain.begin(), chain.end()), chain.end());
  state.pick.PickedItems = std::move(chain);
}

}  // namespace tarvo
