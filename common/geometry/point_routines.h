#pragma once
// Small routines on points of the model that the pick tools of the pictures
// use: the angle at a point, a point set one metre aside, and the circle of
// an arc pick.

#include "common/geometry/vec3.h"

namespace tarvo {

// Angle P1-P0-P2 in radians; 0 when either arm has no length.
double AngleBetween(const Vec3& apex, const Vec3& first, const Vec3& second);

// P with one coordinate changed by one metre, to the left of the direction
// P→Q seen in the XY plane.
Vec3 OffsetPointSideways(const Vec3& p, const Vec3& q);

// The circle through three points of an arc pick, in model space. False when
// the points do not span a plane.
struct ArcCircle {
  Vec3 centre{};
  double radius = 0;
};
bool arcCircleThrough(const Vec3& p1, const Vec3& p2, const Vec3& p3, ArcCircle& circle);

}  // namespace tarvo
