#pragma once
// Whether a moving force's point lies on a bar, and which share of it the
// bar's start node takes. The editor, which refuses a force off the model,
// and the solver, which places the force, ask the same question here, so
// the editor accepts exactly the forces the solver places.

#include <optional>

#include "common/geometry/vec3.h"

namespace tarvo {

// Plane models lie in XZ and test the point there; space models test it in
// space.
enum class ForcePlacement { InXZ, InSpace };

// Which models take moving forces, by the model-kind code of the job header
// (1 plane truss, 2 space truss, 3 straight beam, 4 plane frame, 5
// grillage, 6 space frame, 10 solid): the plane kinds test a force's point
// in XZ, the space kinds in space; a solid in space when `solid` says so
// (the solver places forces on a solid without plate elements); every
// other kind takes none.
enum class SolidMovingForces { Refused, InSpace };
std::optional<ForcePlacement> movingForcePlacement(int modelKind, SolidMovingForces solid);

// A moving force's components as a model of the kind takes them: a
// straight beam (3) bends in XY, so its transverse load is Y whether the
// track generation wrote Y or the editor's dialog Z; the other plane
// models lie in XZ and take no Y.
Vec3 movingForceAsTaken(const Vec3& force, int modelKind, ForcePlacement placement);

// The start node's share w1 = (L - a) / L by the lever rule, a being the
// point's distance from the start; empty when the point is not on the bar
// within `tolerance` [m]: the bar must be level (its ends' Z within the
// tolerance), at the point's height and span it in X (and in Y in space);
// in space the point must also lie within the tolerance of the bar's line,
// or the bar run along X or Y. A bar of no length takes nothing.
std::optional<double> forceStartShare(ForcePlacement placement, const Vec3& start, const Vec3& end, const Vec3& point,
                                      double tolerance);

}  // namespace tarvo
