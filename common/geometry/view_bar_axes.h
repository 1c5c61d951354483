#pragma once
// Local axes as the model picture forms them: from three points, with the
// axes as the columns of the result. A direction point or an axis code alone
// orients a bar as in the solver (bar_transformation.h); a bar with neither
// gets the picture's own default, and a bar with both is oriented by its
// point here and by its code in the solver. bar_axes_rules_test.cpp shows
// bars on which the two rules agree and bars on which they do not.

#include <cstdint>
#include <optional>

#include "common/geometry/mat3.h"

namespace tarvo {

// Columns of `axes` are the unit local axes x, y, z: x from origin to
// `onX`, z normal to the plane of the three points, y = z × x. False, with
// `axes` not to be used, when the points do not span a plane (a length of at
// most 1e-20).
bool BuildAxesFromPoints(const Vec3& origin, const Vec3& onX, const Vec3& inXY, Mat3& axes);

// Axes of a bar from `first` to `second` (columns): through the direction
// point when there is one, else through the first end moved one metre along
// the axis code (1..6 = +X +Y +Z -X -Y -Z), and with code 0 along +X for a
// bar whose ends differ in X by less than 0.01 m, else along +Z. Empty when
// the axes cannot be formed.
//
// The picture may show axes the solver does not use. Without direction
// point and code the solver orients a bar by its model kind
// (BuildDefaultBarTransformation), so a horizontal beam of a space frame has
// y' = +Z here and y' horizontal in the element matrices, and a column of a
// plane frame in XZ has its y' and z' reversed. The editor's check of local
// systems and the axes that the editor and the results program draw and read
// out keep this rule; the element matrices and the bar-end forces of the
// solver follow the solver's.
std::optional<Mat3> viewBarAxes(const Vec3& first, const Vec3& second, std::uint8_t axisCode,
                                const std::optional<Vec3>& directionPoint);

}  // namespace tarvo
