#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo {

std::int32_t CalcModel::calcNode(std::int32_t modelNode) const {
  if (modelNode < 1 || static_cast<std::size_t>(modelNode) > nodeMap.size()) return 0;
  const std::int32_t c = nodeMap[static_cast<std::size_t>(modelNode - 1)];
  return c > 0 && static_cast<std::size_t>(c) <= coords.size() ? c : 0;
}

std::int32_t CalcModel::barPosition(std::int32_t barNumber) const {
  if (barNumber < 1 || static_cast<std::size_t>(barNumber) > barMap.size()) return 0;
  const std::int32_t p = barMap[static_cast<std::size_t>(barNumber - 1)];
  return p > 0 && static_cast<std::size_t>(p) <= bars.size() ? p : 0;
}

std::optional<Mat3> CalcModel::ownAxes(std::int32_t calcNode) const {
  if (calcNode < 1 || static_cast<std::size_t>(calcNode) > nodeAxes.size()) return std::nullopt;
  return nodeAxes[static_cast<std::size_t>(calcNode - 1)].axes;
}

bool CalcModel::anyNodeAxes() const {
  for (const auto& a : nodeAxes)
    if (a.axes) return true;
  return false;
}

Mat3 CalcModel::barAxes(const CalcBar& b) const {
  std::optional<Vec3> point;
  const std::int32_t p = b.bar.directionPoint;
  if (p > 0 && static_cast<std::size_t>(p) <= directionPoints.size())
    point = directionPoints[static_cast<std::size_t>(p - 1)] - coord(b.bar.firstNode);
  return frameBarAxes(barAxis(b), b.bar.axisCode, point, axesRule()).axes;
}

Mat3 CalcModel::defaultBarAxes(const CalcBar& b) const {
  return BuildDefaultBarTransformation(barAxis(b), axesRule());
}

namespace la {

Vec3 apply(const Mat3& m, const Vec3& u) {
  return {m(0, 0) * u.x + m(0, 1) * u.y + m(0, 2) * u.z, m(1, 0) * u.x + m(1, 1) * u.y + m(1, 2) * u.z,
          m(2, 0) * u.x + m(2, 1) * u.y + m(2, 2) * u.z};
}

Vec3 applyTransposed(const Mat3& m, const Vec3& u) {
  return {m(0, 0) * u.x + m(1, 0) * u.y + m(2, 0) * u.z, m(0, 1) * u.x + m(1, 1) * u.y + m(2, 1) * u.z,
          m(0, 2) * u.x + m(1, 2) * u.y + m(2, 2) * u.z};
}

Mat3 product(const Mat3& a, const Mat3& b) {
  Mat3 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m(r, c) += a(r, k) * b(k, c);
  return m;
}

Mat3 transposed(const Mat3& m) {
  Mat3 t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t(r, c) = m(c, r);
  return t;
}

}  // namespace la
}  // namespace tarvo
