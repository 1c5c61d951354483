/*
 * Decides whether a model kind takes moving forces, which force components it keeps, and how much
 * of a force goes to a bar's start node. The placement chosen from the kind selects the XZ or the
 * space test in forceStartShare.
 */
#include "common/geometry/force_on_bar.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

bool within(double value, double a, double b, double t) {
  return std::min(a, b) - t <= value && value <= std::max(a, b) + t;
}

}  // namespace

std::optional<ForcePlacement> movingForcePlacement(int modelKind, SolidMovingForces solid) {
  switch (modelKind) {
    case 1:
    case 3:
    case 4:
      return ForcePlacement::InXZ;
    case 2:
    case 5:
    case 6:
      return ForcePlacement::InSpace;
    case 10:
      if (solid == SolidMovingForces::InSpace) return ForcePlacement::InSpace;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

Vec3 movingForceAsTaken(const Vec3& force, int modelKind, ForcePlacement placement) {
  constexpr int kStraightBeam = 3;
  // Y and Z are summed, so (0, 0, -10) becomes (0, -10, 0).
  if (modelKind == kStraightBeam) return {force.x, force.y + force.z, 0};
  if (placement == ForcePlacement::InXZ) return {force.x, 0, force.z};
  return force;
}

std::optional<double> forceStartShare(ForcePlacement placement, const Vec3& n1, const Vec3& n2, const Vec3& p,
                                      double t) {
  // Negating the whole condition also turns away a NaN coordinate of the point, since its
  // comparisons are false.
  if (!(std::fabs(n1.z - n2.z) < t && std::fabs((n1.z + n2.z) / 2 - p.z) < t && within(p.x, n1.x, n2.x, t)))
    return std::nullopt;
  double L = 0, a = 0;
  if (placement == ForcePlacement::InXZ) {
    L = std::hypot(n2.x - n1.x, n2.z - n1.z);
    a = std::hypot(p.x - n1.x, p.z - n1.z);
  } else {
    if (!within(p.y, n1.y, n2.y, t)) return std::nullopt;
    const Vec3 d = n2 - n1;
    L = norm(d);
    // The point's distance from the bar's line, |d x v| / |d|.
    const bool onLine = std::fabs(d.x) < t || std::fabs(d.y) < t || (L > 0 && norm(cross(d, p - n1)) / L < t);
    // A bar of no length gets past this test because d.x is 0; the check on L below stops it.
    if (!onLine) return std::nullopt;
    a = norm(p - n1);
  }
  if (!(L > 0)) return std::nullopt;
  // With L = 6 and a = 1.5 the share is 0.75; a point just past the end, within t, gives slightly
  // less than 0.
  return (L - a) / L;
}

}  // namespace tarvo
