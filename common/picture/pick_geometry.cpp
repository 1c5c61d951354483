/*
 * Sorts collected pick candidates by key and tests points against arcs and polygons.
 * CollectPointOnArc appends to both arrays of a SortKeys together, which keeps them parallel for
 * QuickSortKeys to order later. insidePolygon stands apart and works on screen coordinates alone.
 */
#include "common/picture/pick_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tarvo {

namespace {

// Indices are 0-based here. The smaller part is sorted by recursion and the
// larger by the loop, so the depth stays logarithmic.
void sortRange(SortKeys& s, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  while (lo < hi) {
    // Held by value, because the swaps below may move the pivot's entry.
    const double pivot = s.keys[static_cast<std::size_t>(lo + (hi - lo) / 2)];
    std::ptrdiff_t i = lo, j = hi;
    while (i <= j) {
      while (s.keys[static_cast<std::size_t>(i)] < pivot) ++i;
      while (pivot < s.keys[static_cast<std::size_t>(j)]) --j;
      // Equal indices also pass, so both move on and the loop ends with j < i; lo..j then holds no
      // key above the pivot and i..hi none below it.
      if (i <= j) {
        std::swap(s.keys[static_cast<std::size_t>(i)], s.keys[static_cast<std::size_t>(j)]);
        std::swap(s.items[static_cast<std::size_t>(i)], s.items[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (j - lo < hi - i) {
      sortRange(s, lo, j);
      lo = i;
    } else {
      sortRange(s, i, hi);
      hi = j;
    }
  }
}

}  // namespace

void QuickSortKeys(SortKeys& sortKeys, std::size_t first, std::size_t last) {
  const std::size_t size = std::min(sortKeys.keys.size(), sortKeys.items.size());
  last = std::min(last, size);
  if (first < 1) first = 1;
  // Empty arrays give last = 0 and leave here, before positions become 0-based.
  if (first >= last) return;
  sortRange(sortKeys, static_cast<std::ptrdiff_t>(first) - 1, static_cast<std::ptrdiff_t>(last) - 1);
}

void CollectPointOnArc(SortKeys& keys, std::int32_t item, double x, double y, double maxAngle) {
  // atan2 gives −π..π. An angle of −0.002 becomes about 6.281, near the end of a full turn, while
  // −0.0005 is mirrored to 0.0005 and stays at the start.
  double angle = std::atan2(y, x);
  if (angle < -0.001)
    angle += 2 * std::numbers::pi;
  else if (angle < 0)
    angle = -angle;
  if (angle < maxAngle) {
    keys.keys.push_back(angle);
    keys.items.push_back(item);
  }
}

bool insidePolygon(std::span<const PickPoint> ring, ScreenPoint p, PolygonEdgePoint edge) {
  const double px = p.x;
  const std::int64_t py = p.y;
  int crossings = 0, below = 0;
  double lowest = 0, highest = 0;
  for (std::size_t k = 1; k < ring.size(); ++k) {
    const std::int64_t x0 = ring[k - 1].screen.x, y0 = ring[k - 1].screen.y;
    const std::int64_t x1 = ring[k].screen.x, y1 = ring[k].screen.y;
    // Only one end of an edge may lie on the row itself, so a ring passing through a vertex there
    // is counted once and a horizontal edge never.
    if (!((y0 >= py && y1 < py) || (y0 < py && y1 >= py))) continue;
    // A vertical edge gives its x without division, which keeps the equality test below exact.
    const double x = x0 == x1 ? static_cast<double>(x1)
                              : static_cast<double>((x1 - x0) * (py - y0)) / static_cast<double>(y1 - y0) +
                                    static_cast<double>(x0);
    if (x == px && edge == PolygonEdgePoint::Outside) return false;
    if (crossings == 0 || x < lowest) lowest = x;
    if (crossings == 0 || x > highest) highest = x;
    ++crossings;
    if (x < px) ++below;
  }
  return crossings > 0 && px > lowest && px < highest && below % 2 == 1;
}

}  // namespace tarvo
