/*
 * Collects the points near a segment. The constructor works out the widened box, direction and
 * length once, so that one object can test many points.
 */
#include "common/picture/segment_bounds.h"

#include <algorithm>

namespace tarvo {

SegmentBounds::SegmentBounds(const Vec3& a, const Vec3& b, double t)
    : a_(a),
      d_(b - a),
      low_{std::min(a.x, b.x) - t, std::min(a.y, b.y) - t, std::min(a.z, b.z) - t},
      high_{std::max(a.x, b.x) + t, std::max(a.y, b.y) + t, std::max(a.z, b.z) + t},
      length_(norm(b - a)),
      t_(t) {}

void SegmentBounds::CollectPointNearLine(SortKeys& keys, std::int32_t item, const Vec3& p) const {
  if (!(length_ > 0)) return;
  // The distance test below measures from the endless line; this box is what stops points far
  // beyond the ends.
  if (!(low_.x < p.x && p.x < high_.x && low_.y < p.y && p.y < high_.y && low_.z < p.z && p.z < high_.z)) return;
  const Vec3 fromA = p - a_;
  // |fromA × d| is the area of a parallelogram on base |d|, so dividing by the length gives the
  // distance from the line.
  if (norm(cross(fromA, d_)) / length_ < t_) {
    keys.keys.push_back(dot(fromA, fromA));
    keys.items.push_back(item);
  }
}

}  // namespace tarvo
