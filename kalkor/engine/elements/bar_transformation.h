#pragma once
// Direction cosines of a bar: the rows of the result are the bar's local
// axes x', y', z' in global components. x' runs from the first end node to
// the second.

#include <cstdint>
#include <optional>

#include "jobfiles/codes.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// Axes from the bar axis and a reference vector that lies in the x'y' plane
// on the side of positive y'. Empty when the axis has zero length or the
// reference is parallel to it.
std::optional<Mat3> BuildBarTransformation(const Vec3& axis, const Vec3& reference);

// The reference vector that orients every bar of non-zero length: (dy, dx, 0),
// or (dz, dy, 0) when |dx| = |dy|. Trusses use it always; frames use it where
// the default of their model kind does not fit the bar.
Vec3 generalReferenceVector(const Vec3& axis);

// What a bar without direction point and axis code gets.
struct DefaultAxesRule {
  ModelKind kind = ModelKind::SpaceFrame;
  bool planeInXZ = false;  // header byte 242, for plane trusses and plane frames
};

// Default axes of a bar of non-zero length. The model kind's default (the
// identity for a straight beam, y' in the model plane for plane models, z'
// vertical otherwise) is taken when its x' is the bar's own axis; a bar that
// does not lie that way (an inclined or vertical bar of a space frame, say) is
// oriented by the general reference vector, so it is never left with axes
// that are not orthonormal or that miss its own direction.
Mat3 BuildDefaultBarTransformation(const Vec3& axis, const DefaultAxesRule& rule);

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
                          const std::optional<Vec3>& directionPointFromNode1,
                          const DefaultAxesRule& rule);

}  // namespace tarvo
