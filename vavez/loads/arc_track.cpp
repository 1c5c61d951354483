#include "vavez/loads/arc_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/mat3.h"
#include "common/geometry/view_bar_axes.h"

namespace tarvo {

std::optional<ArcTrack> ComputeArcTrack(const Vec3& start, const Vec3& end, const Vec3& middle) {
  // The centre lies in the plane of the points where it is as far from the
  // start as from the middle and from the end.
  const Vec3 a = (middle - start), b = (end - start);
  const double aa = dot(a, a), bb = dot(b, b), ab = dot(a, b);
  const double d = 2 * (aa * bb - ab * ab);
  if (std::fabs(d) <= 1e-20 * std::max(1.0, aa * bb)) return std::nullopt;
  const double s = bb * (aa - ab) / d, t = aa * (bb - ab) / d;
  const Vec3 centre{start.x + s * a.x + t * b.x, start.y + s * a.y + t * b.y, start.z + s * a.z + t * b.z};
  Mat3 axes;
  if (!BuildAxesFromPoints(centre, start, middle, axes)) return std::nullopt;
  const Vec3 x = axes.column(0), y = axes.column(1);
  auto angleOf = [&](const Vec3& p) {
    const Vec3 r = (p - centre);
    const double angle = std::atan2(dot(r, y), dot(r, x));
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
  };
  const double toMiddle = angleOf(middle), toEnd = angleOf(end);
  const Vec3 r = (start - centre);
  return ArcTrack{centre, std::sqrt(dot(r, r)), toMiddle < toEnd ? toEnd : toEnd - 2 * std::numbers::pi};
}

}  // namespace tarvo
