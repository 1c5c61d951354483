// The area tools: a polygon clicked on the screen, a plane through three
// picked nodes, and the polygon's point on a CAD underlay.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/geometry/mat3.h"
#include "common/geometry/view_bar_axes.h"
#include "common/picture/pick_geometry.h"
#include "jobfiles/bound_files.h"
#include "vavez/selection/selection_internal.h"
#include "vavez/selection/selection_tools.h"

namespace tarvo {

void PickInPolygon(SelectionContext& c) {
  EditorState& s = c.state;
  auto& ring = s.view.PickPoints;
  if (ring.empty()) return;
  // The polygon is closed by a copy of its first point, which stays.
  ring.push_back(ring.front());
  std::int64_t xmin = ring[0].screen.x, xmax = xmin, ymin = ring[0].screen.y, ymax = ymin;
  for (const PickPoint& p : ring) {
    xmin = std::min<std::int64_t>(xmin, p.screen.x);
    xmax = std::max<std::int64_t>(xmax, p.screen.x);
    ymin = std::min<std::int64_t>(ymin, p.screen.y);
    ymax = std::max<std::int64_t>(ymax, p.screen.y);
  }
  auto inside = [&](ScreenPoint p) {
    return xmin < p.x && p.x < xmax && ymin < p.y && p.y < ymax && insidePolygon(ring, p, PolygonEdgePoint::Outside);
  };
  auto& picked = s.pick.PickedItems;
  const ViewState& view = s.view;
  if (s.pick.PickNodes) {
    const std::size_t count = std::min(s.store.NodeTable().size(), view.NodeScreenPoints.size());
    for (std::size_t i = 0; i < count; ++i)
      if (selection::nodeTakeable(s, i) && inside(view.NodeScreenPoints[i]))
        picked.push_back(static_cast<std::int32_t>(i + 1));
  }
  if (s.pick.PickElements) {
    const auto& bars = s.store.BarTable();
    const std::size_t count = std::min(bars.size(), view.BarMidPoints.size());
    for (std::size_t b = 0; b < count; ++b)
      if (bars[b].firstNode > 0 && s.store.BarVisible()[b] != 0 && s.store.BarPickable()[b] != 0 &&
          inside(view.BarMidPoints[b]))
        picked.push_back(static_cast<std::int32_t>(b + 1));
  }
}

void PickInPlane(SelectionContext& c) {
  EditorState& s = c.state;
  const auto& points = s.view.PickPoints;
  if (points.size() < 3) return;
  Mat3 axes;
  if (!BuildAxesFromPoints(points[0].model, points[1].model, points[2].model, axes)) {
    showError(c.ui, "Trzy węzły w jednej linii");
    return;
  }
  const Vec3 normal = axes.column(2);
  const Vec3 origin = points[0].model;
  const double t = selection::pickTolerance(s);
  auto& picked = s.pick.PickedItems;
  picked.clear();
  if (s.pick.PickNodes) {
    const auto& nodes = s.store.NodeTable();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (s.store.NodeVisible()[i] != 0 &&
          std::fabs(dot(normal, Vec3{nodes[i].x, nodes[i].y, nodes[i].z} - origin)) <= t)
        picked.push_back(static_cast<std::int32_t>(i + 1));
  }
  if (s.pick.PickElements) {
    const auto& centres = s.store.BarCentres();
    for (std::size_t b = 0; b < centres.size(); ++b) {
      if (!selection::barOnShownModel(s, b)) continue;
      const Vec3 centre{centres[b][0], centres[b][1], centres[b][2]};
      if (std::fabs(dot(normal, centre - origin)) <= t) picked.push_back(static_cast<std::int32_t>(b + 1));
    }
  }
}

std::int32_t PickCadUnderlayPoint(SelectionContext& c, int x, int y) {
  EditorState& s = c.state;
  TJobHeaderRec& header = s.store.header;
  std::int32_t pos = 0;
  std::int64_t best = 32000;
  const auto& lines = s.view.CadScreenLines;
  auto squared = [&](ScreenPoint p) {
    const std::int64_t dx = std::int64_t{p.x} - x, dy = std::int64_t{p.y} - y;
    return dx * dx + dy * dy;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i + 1);
    if (const std::int64_t d = squared(lines[i].a); d < best) best = d, pos = number;
    if (const std::int64_t d = squared(lines[i].b); d < best) best = d, pos = -number;
  }
  Vec3 clicked{};
  ScreenToPlanePoint(s.view, header, x, y, clicked);
  if (header.underlayPlane == 0) header.underlayPlane = 3;
  const int plane = header.underlayPlane <= 3 ? header.underlayPlane : 3;
  // The two in-plane coordinates of the underlay's plane and the normal one.
  const int first = plane == 1 ? 1 : 0;
  const int second = plane == 3 ? 1 : 2;
  const int normal = plane == 1 ? 0 : plane == 2 ? 1 : 2;
  PickPoint point;
  point.screen = {x, y};
  point.model = clicked;
  if (pos != 0) {
    auto segment = s.store.job.typed(files::kCAD).read(static_cast<std::size_t>(std::abs(pos) - 1));
    if (!segment) {
      showError(c.ui, segment.message());
    } else {
      Vec3 end = clicked;
      end[first] = pos > 0 ? segment->x1 : segment->x2;
      end[second] = pos > 0 ? segment->y1 : segment->y2;
      const double du = clicked[first] - end[first], dv = clicked[second] - end[second];
      if (std::sqrt(du * du + dv * dv) <= static_cast<double>(header.underlayPickRadius)) {
        point.model = end;
        const ScreenLine& line = lines[static_cast<std::size_t>(std::abs(pos) - 1)];
        point.screen = pos > 0 ? line.a : line.b;
      }
    }
  }
  point.model[normal] = static_cast<double>(header.underlayZ);
  s.view.PickPoints.push_back(point);
  return pos;
}

}  // namespace tarvo
