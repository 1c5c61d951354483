/*
 * Builds planes and circles from three points and marks the nodes that lie on or in a shape.
 * BuildAxesFromPoints supplies the frame, whose third column becomes the plane's normal or the
 * circle's axis. The mask functions differ only in the test they hand to maskOf; cylinder and cone
 * both measure from the circle's axis.
 */
#include "common/picture/fragment_shapes.h"

#include <cmath>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

namespace {

constexpr double kNoLength = 1e-20;

template <typename Inside>
NodeMask maskOf(const std::vector<Vec3>& nodes, Inside inside) {
  NodeMask mask(nodes.size(), 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) mask[i] = inside(nodes[i]) ? 1 : 0;
  return mask;
}

bool within(double value, double expected, double tolerance) {
  return expected - tolerance <= value && value <= expected + tolerance;
}

}  // namespace

std::optional<FragmentPlane> planeThrough(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Mat3 axes;
  if (!BuildAxesFromPoints(p0, p1, p2, axes)) return std::nullopt;
  return FragmentPlane{p0, axes.column(2)};
}

NodeMask planeBandMask(const std::vector<Vec3>& nodes, const FragmentPlane& plane, double tolerance) {
  // The normal has unit length, so the dot product is the distance itself and compares directly
  // with the tolerance.
  return maskOf(nodes, [&](const Vec3& p) { return std::fabs(dot(plane.normal, p - plane.point)) <= tolerance; });
}

std::optional<FragmentCircle> circleThrough(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Mat3 axes;
  if (!BuildAxesFromPoints(p0, p1, p2, axes)) return std::nullopt;
  const Vec3 e1 = axes.column(0), e2 = axes.column(1);
  // In the plane's axes from p0: p1 at (2l, 0), p2 at (F, U); the centre
  // lies on x = l, at the height c equally far from p0 and p2.
  const double l = norm(p1 - p0) / 2;
  const double f = dot(p2 - p0, e1), u = dot(p2 - p0, e2);
  // Equating l² + c² with (f − l)² + (u − c)² gives the last formula below. For (0, 0), (6, 0),
  // (1, 3): l = 3, f = 1, u = 3, so c = 1.5 − (1/3) · 2.5 = 2/3 and the radius is √(9 + 4/9) ≈
  // 3.073.
  double c = 0;
  if (std::fabs(f) < kNoLength)
    c = u / 2;
  else if (std::fabs(u) >= kNoLength)
    c = u / 2 - (f / u) * (l - f / 2);
  return FragmentCircle{p0 + l * e1 + c * e2, std::sqrt(c * c + l * l), axes.column(2)};
}

double heightOnAxis(const FragmentCircle& circle, const Vec3& p) { return dot(p - circle.centre, circle.axis); }

double distanceFromAxis(const FragmentCircle& circle, const Vec3& p) {
  const Vec3 d = p - circle.centre;
  // Taking away the part along the axis leaves the radial part, which holds only for a unit axis.
  return norm(d - dot(d, circle.axis) * circle.axis);
}

NodeMask cylinderMask(const std::vector<Vec3>& nodes, const FragmentCircle& circle, double tolerance) {
  return maskOf(nodes, [&](const Vec3& p) { return within(distanceFromAxis(circle, p), circle.radius, tolerance); });
}

NodeMask coneMask(const std::vector<Vec3>& nodes, const FragmentCircle& circle, const Vec3& generating,
                  double tolerance) {
  const double h = heightOnAxis(circle, generating), rhoG = distanceFromAxis(circle, generating);
  return maskOf(nodes, [&](const Vec3& p) {
    // The radius runs linearly from the circle's at height 0 to rhoG at height h: with radius 5, h
    // = 4 and rhoG = 2 it is 3.5 at height 2. Both heights use the same axis, so reversing the
    // axis changes nothing.
    const double r = circle.radius - heightOnAxis(circle, p) / h * (circle.radius - rhoG);
    return within(distanceFromAxis(circle, p), r, tolerance);
  });
}

bool inBox(const CoordinateBox& box, const Vec3& p) {
  for (int a = 0; a < 3; ++a) {
    const auto i = static_cast<std::size_t>(a);
    if (p[a] < box.minimum[i] - box.tolerance[i] || p[a] > box.maximum[i] + box.tolerance[i]) return false;
  }
  return true;
}

NodeMask boxMask(const std::vector<Vec3>& nodes, const CoordinateBox& box) {
  return maskOf(nodes, [&](const Vec3& p) { return inBox(box, p); });
}

}  // namespace tarvo
