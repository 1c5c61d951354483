/*
 * Forms rotation matrices about the global axes from an angle in degrees.
 */
#include "common/geometry/mat3.h"

#include <cmath>
#include <numbers>

namespace tarvo {

Mat3 axisRotation(int axis, double degrees) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  switch (axis) {
    case 1: return Mat3::fromRows({1, 0, 0}, {0, c, -s}, {0, s, c});
    // The signs are mirrored against the other two because a positive turn about Y takes Z to X.
    case 2: return Mat3::fromRows({c, 0, s}, {0, 1, 0}, {-s, 0, c});
    case 3: return Mat3::fromRows({c, -s, 0}, {s, c, 0}, {0, 0, 1});
    default: return Mat3::identity();
  }
}

}  // namespace tarvo
