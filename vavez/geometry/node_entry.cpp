/*
 * Computes new node positions from typed values, without touching the model. Global points are
 * reduced to two view coordinates, converted between cartesian and polar forms there, and put back
 * with their depth unchanged.
 */
#include "vavez/geometry/node_entry.h"

#include <cmath>
#include <numbers>

namespace tarvo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

std::optional<ViewAxes> viewAxesOf(int projection) {
  switch (projection) {
    case 1: return ViewAxes{1, 2, 0};
    case 2: return ViewAxes{0, 2, 1};
    case 3: return ViewAxes{0, 1, 2};
    default: return std::nullopt;
  }
}

Vec3 alongOneAxis(const Vec3& typed, const Vec3& last) {
  Vec3 out = last;
  const Vec3 d{std::abs(typed.x - last.x), std::abs(typed.y - last.y), std::abs(typed.z - last.z)};
  // From last (0, 0, 0), typed (3, 1, 2) gives (3, 0, 0); typed (2, 2, 0) has no strict largest
  // and gives last back.
  for (int i = 0; i < 3; ++i)
    if (d[i] > d[(i + 1) % 3] && d[i] > d[(i + 2) % 3]) out[i] = typed[i];
  return out;
}

void takeCoordinateEntry(NewNodePlace& place, const CoordinateEntry& entry, const std::optional<Vec3>& lastPicked) {
  place.UseIncrements = !entry.coordinatesLast;
  if (entry.coordinatesLast || !lastPicked) {
    place.point = entry.coordinates;
    return;
  }
  // Increments are stored only on this path; typed coordinates leave the earlier ones in place.
  place.increments = entry.increments;
  place.point = *lastPicked + entry.increments;
}

PlanePosition inViewPlane(const Vec3& point, const ViewAxes& axes) { return {point[axes.across], point[axes.up]}; }

Vec3 withViewPlane(Vec3 point, const ViewAxes& axes, PlanePosition position) {
  point[axes.across] = position.h;
  point[axes.up] = position.v;
  return point;
}

NodeEntryValues nodeEntryValues(PlanePosition p, PlanePosition previous) {
  const double dh = p.h - previous.h, dv = p.v - previous.v;
  NodeEntryValues out;
  out.x = p.h;
  out.y = p.v;
  out.dx = dh;
  out.dy = dv;
  out.r = std::hypot(p.h, p.v);
  // atan2 keeps the quadrant, so the angle runs from -180 to 180 degrees: (-1, 1) gives 135.
  out.angle = std::atan2(p.v, p.h) / kDegree;
  out.dr = std::hypot(dh, dv);
  out.dangle = std::atan2(dv, dh) / kDegree;
  return out;
}

PlanePosition pointFromGroup(NodeEntryGroup group, double first, double second, PlanePosition previous) {
  switch (group) {
    case NodeEntryGroup::Main: return {first, second};
    case NodeEntryGroup::Relative: return {previous.h + first, previous.v + second};
    case NodeEntryGroup::Polar: return {first * std::cos(second * kDegree), first * std::sin(second * kDegree)};
    case NodeEntryGroup::RelativePolar:
      // From previous (1, 1), a radius of 2 at 90 degrees gives (1, 3).
      return {previous.h + first * std::cos(second * kDegree), previous.v + first * std::sin(second * kDegree)};
  }
  return previous;
}

}  // namespace tarvo
