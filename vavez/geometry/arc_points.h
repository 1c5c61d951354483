#pragma once
// The curve arithmetic of "Dodaj łuk..": from the three picked points and
// the arc settings, the points of the chain of nodes along a circular,
// elliptic or parabolic arc, in chain order, and the point the bars' section
// axis may turn to. No model, no widgets: the command makes the nodes and
// bars of these points.

#include <array>
#include <optional>
#include <vector>

#include "common/geometry/vec3.h"
#include "vavez/geometry/curve_settings.h"

namespace tarvo {

// Why no chain was made.
enum class ArcRefusal {
  None,
  Collinear,      // the three points on one line
  BadSidePoint,   // ellipse: the side point outside the semi-axis
  BadMiddleNode,  // parabola: the side point above an end of the chord
  Degenerate,     // no axes at the centre: nothing is made, nothing said
  NeedsAlongArc,  // more than a half circle divided along the chord
};

struct ArcChain {
  ArcRefusal refusal = ArcRefusal::None;
  // Consecutive points make a bar each; two equal neighbours (the apex of
  // an ellipse's quarters) make none.
  std::vector<Vec3> points;
  // The centre of the circle or ellipse, or the chord's midpoint of a
  // parabola.
  Vec3 centre{};
};

// The chain for `picks` (the three points in pick order; for ways 4 and 5
// the first is the centre). A proportion of exactly 0.5 stores ArcAngle
// 180, and an odd parabola count is raised by one in `settings`.
ArcChain arcPoints(ArcSettings& settings, const std::array<Vec3, 3>& picks);

// The centre of the circle through the three points, as the three-point
// way finds it; nullopt when they lie on one line.
std::optional<Vec3> circleCentreThrough(const std::array<Vec3, 3>& picks);

}  // namespace tarvo
