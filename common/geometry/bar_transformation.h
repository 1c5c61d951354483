#pragma once
// Direction cosines of a bar as the solver forms them: the rows of the
// result are the bar's local axes x', y', z' in global components. x' runs
// from the first end node to the second. The picture has a rule of its own
// for bars without direction point and axis code (view_bar_axes.h).

#include <cstdint>
#include <optional>

#include "common/geometry/mat3.h"

namespace tarvo {

// The unit vector of an axis code: 1..6 are +X, +Y, +Z, -X, -Y, -Z; any
// other code has none.
std::optional<Vec3> axisCodeDirection(std::uint8_t axisCode);

// Axes from the bar axis and a reference vector that lies in the x'y' plane
// on the side of positive y'. Empty when the axis has zero length or the
// reference is parallel to it.
std::optional<Mat3> BuildBarTransformation(const Vec3& axis, const Vec3& reference);

// The reference vector that orients every bar of non-zero length: (dy, dx, 0),
// or (dz, dy, 0) when |dx| = |dy|. Trusses use it always; frames use it where
// the default of their model kind does not fit the bar.
Vec3 generalReferenceVector(const Vec3& axis);

// What a bar without direction point and axis code gets from its model kind
// (the solver maps the kind and header byte 242 onto these).
enum class DefaultBarAxes {
  Global,     // straight beam: the global axes
  InPlaneXZ,  // plane truss or plane frame in XZ: y' in that plane, z' = -Y
  VerticalZ,  // every other kind: y' horizontal, z' = +Z
};

// Default axes of a bar of non-zero length. The model kind's default is
// taken when its x' is the bar's own axis; a bar that does not lie that way
// (an inclined or vertical bar of a space frame, say) is oriented by the
// general reference vector, so it is never left with axes that are not
// orthonormal or that miss its own direction.
Mat3 BuildDefaultBarTransformation(const Vec3& axis, DefaultBarAxes rule);

// Axes of a frame bar by its axis code (1..6: +X, +Y, +Z, -X, -Y, -Z lie in
// the x'y' plane) or its direction point (given relative to the first node;
// used when the code is 0). `oriented` is false when the code or point was
// parallel to the bar: the bar then has the default axes and belongs on the
// list of bars without a local system.
struct FrameBarAxes {
  Mat3 axes;
  bool oriented = true;
};
FrameBarAxes frameBarAxes(const Vec3& axis, std::uint8_t axisCode,
                          const std::optional<Vec3>& directionPointFromNode1, DefaultBarAxes rule);

}  // namespace tarvo
