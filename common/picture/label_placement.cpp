#include "common/picture/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarvo {

namespace {

ScreenRect widened(const ScreenRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool boxesMeet(const ScreenRect& a, const ScreenRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The box of the corner `corner` (0 above right, 1 above left, 2 below
// right, 3 below left) at `gap` from the node.
ScreenRect cornerBox(ScreenPoint p, int width, int height, int gap, int corner) {
  const bool left = corner % 2 == 1, below = corner >= 2;
  const int x = left ? p.x - gap - width : p.x + gap;
  const int y = below ? p.y + gap : p.y - gap - height;
  return {x, y, x + width - 1, y + height - 1};
}

}  // namespace

bool clipSegmentToBox(double x0, double y0, double dx, double dy, double left, double top, double right, double bottom,
                      double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const std::array<std::pair<double, double>, 4> sides = {
      {{-dx, x0 - left}, {dx, right - x0}, {-dy, y0 - top}, {dy, bottom - y0}}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool boxMeetsLine(const ScreenRect& box, const ScreenLine& line) {
  double t0 = 0, t1 = 1;
  return clipSegmentToBox(line.a.x, line.a.y, line.b.x - line.a.x, line.b.y - line.a.y, box.left, box.top, box.right,
                          box.bottom, t0, t1);
}

int obstaclesMet(const ScreenRect& box, const LabelObstacles& obstacles) {
  const ScreenRect wide = widened(box, obstacles.clearance);
  int met = 0;
  for (const ScreenLine& line : obstacles.lines) met += boxMeetsLine(wide, line) ? 1 : 0;
  for (const ScreenRect& other : obstacles.boxes) met += boxesMeet(wide, other) ? 1 : 0;
  return met;
}

namespace {

// The first free corner around any of `places`, all of them tried at the
// nearest distance before any farther out; else the corner of the first
// place meeting the fewest obstacles.
ScreenRect placeLabelBesideAny(const std::vector<ScreenPoint>& places, int width, int height, int gap,
                               const LabelObstacles& obstacles) {
  // A line through a place must not reach a box at the nearest distance.
  gap = std::max(gap, obstacles.clearance + 1);
  const int step = std::max(1, height / 2);
  for (int ring = 0; ring < 3; ++ring)
    for (ScreenPoint p : places)
      for (int corner = 0; corner < 4; ++corner) {
        const ScreenRect box = cornerBox(p, width, height, gap + ring * step, corner);
        if (obstaclesMet(box, obstacles) == 0) return box;
      }
  ScreenRect best = cornerBox(places.front(), width, height, gap, 0);
  int fewest = std::numeric_limits<int>::max();
  for (int corner = 0; corner < 4; ++corner) {
    const ScreenRect box = cornerBox(places.front(), width, height, gap, corner);
    if (const int met = obstaclesMet(box, obstacles); met < fewest) {
      fewest = met;
      best = box;
    }
  }
  return best;
}

}  // namespace

ScreenRect placeLabelBesideNode(ScreenPoint node, int width, int height, int gap, const LabelObstacles& obstacles) {
  return placeLabelBesideAny({node}, width, height, gap, obstacles);
}

ScreenRect placeLabelBesideBar(const ScreenLine& bar, int width, int height, int gap, const LabelObstacles& obstacles) {
  // The middle first, then outwards by turns, never as far as the ends,
  // where the nodes' numbers and symbols stand.
  std::vector<ScreenPoint> places;
  for (double t : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
    places.push_back({bar.a.x + static_cast<int>(std::lround(t * (bar.b.x - bar.a.x))),
                      bar.a.y + static_cast<int>(std::lround(t * (bar.b.y - bar.a.y)))});
  return placeLabelBesideAny(places, width, height, gap, obstacles);
}

}  // namespace tarvo
