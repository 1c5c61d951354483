/*
 * Computes an angle at a point, a point moved aside and the circle of an arc pick, each directly
 * from coordinates.
 */
#include "common/geometry/point_routines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

double AngleBetween(const Vec3& apex, const Vec3& first, const Vec3& second) {
  const Vec3 a = first - apex, b = second - apex;
  const double la = norm(a), lb = norm(b);
  if (la == 0 || lb == 0) return 0;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0));
}

Vec3 OffsetPointSideways(const Vec3& p, const Vec3& q) {
  constexpr double kQuarter = std::numbers::pi / 4;
  // Coinciding points in plan give the angle 0, so P moves by +Y.
  const double t = std::atan2(q.y - p.y, q.x - p.x);
  Vec3 r = p;
  if (t > -kQuarter && t < kQuarter) r.y += 1;
  else if (t >= kQuarter && t <= 3 * kQuarter) r.x -= 1;
  else if (t >= -3 * kQuarter && t <= -kQuarter) r.x += 1;
  else r.y -= 1;
  return r;
}

bool arcCircleThrough(const Vec3& p1, const Vec3& p2, const Vec3& p3, ArcCircle& circle) {
  constexpr double kNoLength = 1e-20;
  Mat3 axes;
  if (!BuildAxesFromPoints(p1, p2, p3, axes)) return false;
  const Vec3 x = axes.column(0);
  const Vec3 y = axes.column(1);
  const double d = norm(p2 - p1) / 2;
  const Vec3 r = p3 - p1;
  const double c = dot(r, x), b = dot(r, y);
  // The centre lies d along x and f along y; equal distance to p1 and p3 = (c, b) gives f. For c =
  // b = d = 1, f = 0.5 - 0.5 = 0.
  double f = 0;
  if (std::fabs(c) < kNoLength) f = b / 2;
  else if (std::fabs(b) < kNoLength) f = 0;
  else f = b / 2 - (c / b) * (d - c / 2);
  for (int i = 0; i < 3; ++i) circle.centre[i] = p1[i] + d * x[i] + f * y[i];
  circle.radius = std::sqrt(d * d + f * f);
  return true;
}

}  // namespace tarvo
