#pragma once
// Turning a stored model a quarter turn about the X axis, so that a plane
// model moves between the XY plane (grillages, plane jobs of the old layout)
// and the XZ plane (plane trusses and frames). Everything that has a
// direction turns with the nodes: direction and taper points, nodal systems,
// imperfections, moving forces with their points, the fixed components and
// springs of supports, removed freedoms and node links, concentrated forces
// and moments, line-load types in global directions, imposed displacements,
// the axes of rotation loads, axes and levels. Moments and rotations are
// turned as vectors, so their signs follow the turn.
//
// Files whose content cannot be turned exactly (the drawing underlay, the
// moving-load sets, nodal systems given by angles, nonlinear supports whose
// limits would change sign) make the turn refuse, naming them; nothing is
// then written.

#include <array>
#include <string>
#include <vector>

#include "platform/core/status.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_store.h"

namespace tarvo {

enum class QuarterTurnX {
  YToZ,  // +90 degrees: (x, y, z) -> (x, -z, y); the XY plane goes to XZ
  ZToY,  // -90 degrees: (x, y, z) -> (x, z, -y); the XZ plane goes to XY
};

std::array<double, 3> turnVector(QuarterTurnX turn, const std::array<double, 3>& v);
std::array<float, 3> turnVector(QuarterTurnX turn, const std::array<float, 3>& v);

enum class GravityRule {
  // The world turns with the model: a versor with gy != 0 is stood up as
  // gz := gy, gy := 0 (a versor without gy stays as it was).
  OldPlaneLayout,
  // The model is laid down or stood up in the world: gravity keeps its
  // direction.
  Kept,
};

// Extensions (upper case, without the dot) of the job's files that cannot be
// turned; empty when the turn can go ahead.
Result<std::vector<std::string>> filesRefusingQuarterTurn(const ModelStore& store, QuarterTurnX turn);

// Turns the node table, direction, taper and nodal-system tables of `store`
// and stages their files and every other file that holds coordinates or
// components. The caller checks filesRefusingQuarterTurn first and stages
// the header itself.
Status stageQuarterTurn(ModelStore& store, QuarterTurnX turn, GravityRule gravity, FileSetCommit& commit);

}  // namespace tarvo
