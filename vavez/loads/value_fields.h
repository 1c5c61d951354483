#pragma once
// Value fields over picked nodes or bars: where each place lies between the
// start value (share 0) and the end value (share 1). A constant field gives
// share 0 everywhere; a segment measures the straight distance from its
// first end, not the projection onto it; an arc runs along the places in
// pick order; a reference field measures the signed distance from a plane
// through three points, in units of H.

#include <array>
#include <optional>
#include <vector>

#include "common/geometry/vec3.h"
#include "jobfiles/codes.h"
#include "vavez/loads/load_templates.h"

namespace tarvo {

struct FieldGeometry {
  Vec3 segmentStart{}, segmentEnd{};    // the segment's ends (Segment)
  std::array<Vec3, 3> reference{};     // I, J, K (Reference)
  double H = 1;                        // m, where the end value holds (Reference)
  // The plane's normal is turned -90° about I-J, so that on a plane model,
  // whose three nodes span the model plane, the distance is measured in
  // that plane across the line I-J, positive on the side of K.
  bool turnIntoPlane = false;
};

// A segment or an arc of zero length gives share 0: the start value everywhere.
std::vector<double> segmentShares(const std::vector<Vec3>& places, const Vec3& start, const Vec3& end);
std::vector<double> arcShares(const std::vector<Vec3>& places);
// The unit direction the reference distance is measured along; nullopt when
// I, J and K lie on one line.
std::optional<Vec3> referenceDirection(const std::array<Vec3, 3>& ijk, bool turnIntoPlane);

// The share of every place; nullopt only for a reference on three points of
// one line. A zero H is refused by the dialogs before it gets here.
std::optional<std::vector<double>> fieldShares(FieldMode mode, const std::vector<Vec3>& places,
                                               const FieldGeometry& geometry);

inline double fieldValue(double start, double end, double share) { return start + share * (end - start); }

// Plane models (every kind but the space truss, the space frame and the 3D
// object) measure a reference field across a line in the model plane.
bool referenceTurnsIntoPlane(ModelKind kind);

}  // namespace tarvo
