#pragma once
// The surfaces and boxes a model fragment is cut by, shared by the editor
// and the results program: pure functions from node coordinates and the
// picked points to a node mask (1 = the node lies on the surface or in the
// box). A node exactly at the tolerance belongs to the surface.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry/vec3.h"

namespace tarvo {

using NodeMask = std::vector<std::uint8_t>;

// The plane through three points: a point on it and its unit normal. Empty
// when the points are collinear.
struct FragmentPlane {
  Vec3 point;
  Vec3 normal;
};
std::optional<FragmentPlane> planeThrough(const Vec3& p0, const Vec3& p1, const Vec3& p2);
// |normal · (P − point)| <= t.
NodeMask planeBandMask(const std::vector<Vec3>& nodes, const FragmentPlane& plane, double tolerance);

// The circle through three points and the axis through its centre normal
// to its plane. Empty when the points are collinear.
struct FragmentCircle {
  Vec3 centre;
  double radius = 0;
  Vec3 axis;  // unit
};
std::optional<FragmentCircle> circleThrough(const Vec3& p0, const Vec3& p1, const Vec3& p2);
// The coordinate of P along the axis, from the centre.
double heightOnAxis(const FragmentCircle& circle, const Vec3& p);
// The distance of P from the axis.
double distanceFromAxis(const FragmentCircle& circle, const Vec3& p);

// R − t <= ρ <= R + t.
NodeMask cylinderMask(const std::vector<Vec3>& nodes, const FragmentCircle& circle, double tolerance);
// The cone through the circle and the generating point g: at height a the
// expected radius is r = R − (a / h)(R − ρg), h the height of g; a node
// belongs when r − t <= ρ <= r + t. The caller refuses a g of height 0.
NodeMask coneMask(const std::vector<Vec3>& nodes, const FragmentCircle& circle, const Vec3& generating,
                  double tolerance);

// Min − tol <= coordinate <= max + tol on each axis (0 X, 1 Y, 2 Z).
struct CoordinateBox {
  std::array<double, 3> minimum{};
  std::array<double, 3> maximum{};
  std::array<double, 3> tolerance{};
};
bool inBox(const CoordinateBox& box, const Vec3& p);
NodeMask boxMask(const std::vector<Vec3>& nodes, const CoordinateBox& box);

}  // namespace tarvo
