/*
 * Forms axis matrices for bars and nodal systems from the calculation tables and converts vectors
 * between global and local components. Both builders set the identity first and check the indices
 * they use before reading coordinates; the shared geometry routines then do the actual
 * construction.
 */
#include "postra/core/model/bar_axes.h"

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"

namespace tarvo {

bool GetBarLocalAxes(const ResultsModel& model, std::size_t bar, Mat3& axes) {
  axes = Mat3::identity();
  if (bar < 1 || bar > model.CalcBars.size()) return false;
  const TBarRec& b = model.CalcBars[bar - 1];
  const std::size_t nodes = model.calcNodeCount();
  // A negative node number becomes a huge unsigned value here, so the upper bound check rejects
  // it.
  const auto first = static_cast<std::size_t>(b.firstNodeNumber()), second = static_cast<std::size_t>(b.secondNode);
  if (first < 1 || first > nodes || second < 1 || second > nodes) return false;
  std::optional<Vec3> point;
  if (b.directionPoint > 0) {
    if (static_cast<std::size_t>(b.directionPoint) > model.BarDirectionPoints.size()) return false;
    point = model.BarDirectionPoints[static_cast<std::size_t>(b.directionPoint - 1)];
  }
  const auto found = viewBarAxes(model.CalcNodes[first - 1], model.CalcNodes[second - 1], b.axisCode, point);
  if (!found) return false;
  axes = *found;
  return true;
}

bool BuildNodalSystemAxes(const ResultsModel& model, const TNodalSystemRec& system, Mat3& axes) {
  axes = Mat3::identity();
  Vec3 node;
  // The rotated kind needs no node position, so it skips the lookup that can fail.
  if (system.kind != static_cast<std::uint8_t>(NodalSystemKind::Rotated)) {
    const int calc = model.calcNodeOf(system.node);
    if (calc < 0) return false;
    node = model.CalcNodes[static_cast<std::size_t>(calc)];
  }
  return nodalSystemAxesAt(system, node, axes);
}

Vec3 toLocal(const Mat3& a, const Vec3& g) {
  return {dot(a.column(0), g), dot(a.column(1), g), dot(a.column(2), g)};
}

// This reverses toLocal only while the columns are perpendicular unit vectors.
Vec3 toGlobal(const Mat3& a, const Vec3& l) { return l.x * a.column(0) + l.y * a.column(1) + l.z * a.column(2); }

}  // namespace tarvo
