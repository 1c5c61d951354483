/*
 * Builds a bar's local axes as matrix rows from its axis vector and a reference that fixes the
 * turn about it. frameBarAxes prefers an axis code to a direction point; with neither, or when the
 * chosen one is parallel to the bar, the model kind's pattern applies if it fits, else the general
 * reference vector.
 */
#include "common/geometry/bar_transformation.h"

#include <cmath>

namespace tarvo {

namespace {

// The kind's own default, as the model editor lays bars out.
Mat3 kindDefault(const Vec3& axis, double L, DefaultBarAxes rule) {
  const Vec3 a = (1 / L) * axis;
  if (rule == DefaultBarAxes::Global) return Mat3::identity();
  // a.y is dropped, so a bar leaving the XZ plane gets a short x' row, which fitsAxis rejects.
  if (rule == DefaultBarAxes::InPlaneXZ) return Mat3::fromRows({a.x, 0, a.z}, {-a.z, 0, a.x}, {0, -1, 0});
  return Mat3::fromRows({a.x, a.y, 0}, {-a.y, a.x, 0}, {0, 0, 1});
}

// The default fits when its x' row is the bar's unit axis.
bool fitsAxis(const Mat3& m, const Vec3& axis, double L) {
  constexpr double kTolerance = 1e-9;
  return std::fabs(m(0, 0) - axis.x / L) <= kTolerance &&
         std::fabs(m(0, 1) - axis.y / L) <= kTolerance &&
         std::fabs(m(0, 2) - axis.z / L) <= kTolerance;
}

}  // namespace

std::optional<Vec3> axisCodeDirection(std::uint8_t axisCode) {
  static constexpr Vec3 kCodeVectors[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  if (axisCode < 1 || axisCode > 6) return std::nullopt;
  return kCodeVectors[axisCode - 1];
}

std::optional<Mat3> BuildBarTransformation(const Vec3& axis, const Vec3& reference) {
  const double L = norm(axis);
  if (L == 0) return std::nullopt;
  const Vec3 n = cross(axis, reference);
  const double nl = norm(n);
  if (nl == 0) return std::nullopt;
  const Vec3 x = (1 / L) * axis;
  const Vec3 z = (1 / nl) * n;
  // z and x are perpendicular unit vectors, so y' needs no scaling.
  return Mat3::fromRows(x, cross(z, x), z);
}

Vec3 generalReferenceVector(const Vec3& axis) {
  // axis x (dy, dx, 0) has the Z component dx² - dy², which vanishes here: (1, 1, 0) would be its
  // own reference, so it takes (0, 1, 0).
  if (std::fabs(axis.x) == std::fabs(axis.y)) return {axis.z, axis.y, 0};
  return {axis.y, axis.x, 0};
}

Mat3 BuildDefaultBarTransformation(const Vec3& axis, DefaultBarAxes rule) {
  const double L = norm(axis);
  const Mat3 own = kindDefault(axis, L, rule);
  if (fitsAxis(own, axis, L)) return own;
  // Never empty for L > 0: see generalReferenceVector.
  return BuildBarTransformation(axis, generalReferenceVector(axis)).value_or(own);
}

FrameBarAxes frameBarAxes(const Vec3& axis, std::uint8_t axisCode,
                          const std::optional<Vec3>& directionPointFromNode1, DefaultBarAxes rule) {
  std::optional<Vec3> reference = axisCodeDirection(axisCode);
  if (!reference) reference = directionPointFromNode1;
  if (!reference) return {BuildDefaultBarTransformation(axis, rule), true};
  // A code parallel to the bar goes straight to the default; the direction point is not tried.
  if (auto axes = BuildBarTransformation(axis, *reference)) return {*axes, true};
  return {BuildDefaultBarTransformation(axis, rule), false};
}

}  // namespace tarvo
