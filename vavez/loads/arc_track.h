#pragma once
// The circle of an arc track, shared by the generation of the positions and
// the drawing of the tracks, so the forces stand on the arc that is drawn.

#include <optional>

#include "common/geometry/vec3.h"

namespace tarvo {

// The circle through the start, middle and end of an arc track: its centre,
// radius and the signed angle swept from the start through the middle to the
// end, measured in the axes that BuildAxesFromPoints(centre, start, middle)
// gives (so the middle lies at a positive angle below 180°). An arc stored
// in a set holds start, middle, end in its slots 1, 2, 3. Nothing for three
// points on one line or two that coincide.
struct ArcTrack {
  Vec3 centre;
  double radius = 0;
  double sweep = 0;  // radians, -2π..2π
};
std::optional<ArcTrack> ComputeArcTrack(const Vec3& start, const Vec3& end, const Vec3& middle);

}  // namespace tarvo
