#pragma once
// The displacement an imperfection gives each picked node, without widgets:
// a vector, an inclination from the vertical along a segment or over a
// plane, and a circular bow over a chord or a cylindrical one over a plane.
// Values and displacements are in metres (metres per metre for an
// inclination), global components.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/geometry/vec3.h"
#include "platform/core/status.h"

namespace tarvo {

struct NodePlace {
  std::int32_t node = 0;
  Vec3 at{};
};
// The nodes that get an imperfection with their displacement, in pick order.
using NodeDisplacements = std::vector<std::pair<std::int32_t, Vec3>>;

inline constexpr const char* kBowError = "Nie można wyznaczyć łuku";
inline constexpr const char* kCollinearPlaneError = "Trzy węzły na prostej";

// "Wektor": every node the same displacement.
NodeDisplacements vectorImperfections(const std::vector<NodePlace>& picked, const Vec3& values);
// "Od pionu" along a segment: the first node is the reference; every other
// node moves by values × its distance from it.
NodeDisplacements inclinationAlongSegment(const std::vector<NodePlace>& picked, const Vec3& values);
// "Od pionu" over the plane P1, P2, P3: a node at distance e from the line
// P1-P2 (within the plane, e > 1e-6) moves rate × e along the plane's normal.
// Invalid (kCollinearPlaneError) when the points do not span a plane.
Result<NodeDisplacements> inclinationOverPlane(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                               const Vec3& p3, double rate);
// "Wygięcie" over the chord P1-P2 with the apex at its middle + `bow`: the
// nodes between the first and the last are moved radially onto the arc.
// Invalid (kBowError) when the chord and the bow span no plane.
Result<NodeDisplacements> bowAlongSegment(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                          const Vec3& bow);
// "Wygięcie" over the plane P1, P2, P3: a cylindrical bow with its axis along
// P1-P2 spanning from that line to the parallel through P3, rise `rise` at
// mid-span along the normal (a negative rise bows the other way). Invalid
// (kCollinearPlaneError, kBowError for a zero rise) with nothing assigned.
Result<NodeDisplacements> bowOverPlane(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                       const Vec3& p3, double rise);

}  // namespace tarvo
