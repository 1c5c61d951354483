/*
 * Forms a bar's local axes: viewBarAxes settles on a third point, and BuildAxesFromPoints turns
 * the three points into right-handed unit columns or reports that they span no plane.
 */
#include "common/geometry/view_bar_axes.h"

#include <cmath>

#include "common/geometry/bar_transformation.h"

namespace tarvo {

bool BuildAxesFromPoints(const Vec3& origin, const Vec3& onX, const Vec3& inXY, Mat3& axes) {
  constexpr double kNoLength = 1e-20;
  const Vec3 x = onX - origin;
  const Vec3 d = inXY - origin;
  const Vec3 z = cross(x, d);
  // Crossing in this order puts y on the side of `inXY`.
  const Vec3 y = cross(z, x);
  const double lx = norm(x), ly = norm(y), lz = norm(z);
  if (lx <= kNoLength || ly <= kNoLength || lz <= kNoLength) return false;
  axes = Mat3::fromColumns(x / lx, y / ly, z / lz);
  return true;
}

std::optional<Mat3> viewBarAxes(const Vec3& first, const Vec3& second, std::uint8_t axisCode,
                                const std::optional<Vec3>& directionPoint) {
  // A direction parallel to the bar, such as code 3 for a vertical one, leaves this point on the
  // bar's line, and the result is then empty.
  Vec3 third = first;
  if (directionPoint)
    third = *directionPoint;
  else if (const std::optional<Vec3> code = axisCodeDirection(axisCode))
    third += *code;
  else if (std::fabs(second.x - first.x) < 0.01)
    third.x += 1;
  else
    third.z += 1;
  Mat3 axes;
  if (!BuildAxesFromPoints(first, second, third, axes)) return std::nullopt;
  return axes;
}

}  // namespace tarvo
