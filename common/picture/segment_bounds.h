#pragma once
// `SegmentBounds` and `CollectPointNearLine` of the segment tool, which the
// editor and the results program share: the points strictly inside the
// segment's box widened by the tolerance t and strictly within t of its line
// are collected with the key |P - A|² (the squared distance from the first
// point). A segment of no length collects nothing.

#include <cstdint>

#include "common/geometry/vec3.h"
#include "common/picture/pick_geometry.h"

namespace tarvo {

class SegmentBounds {
 public:
  SegmentBounds(const Vec3& a, const Vec3& b, double t);
  void CollectPointNearLine(SortKeys& keys, std::int32_t item, const Vec3& p) const;

 private:
  Vec3 a_, d_, low_, high_;
  double length_, t_;
};

}  // namespace tarvo
