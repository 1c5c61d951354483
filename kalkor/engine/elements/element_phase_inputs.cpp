/*
 * Lookups in the calculation model take 1-based numbers and answer 0 or an empty value when the
 * number, or the table entry it leads to, is out of range. The axis functions rely on coord, which
 * checks nothing, so a bar's end nodes must already be valid calculation nodes.
 */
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
  // A model without own axes has an empty nodeAxes table, so the range check above covers that
  // case too.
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
  // The point was made relative to the first node, as frameBarAxes expects; the oriented flag is
  // dropped here.
  return frameBarAxes(barAxis(b), b.bar.axisCode, point, axesRule().axes()).axes;
}

Mat3 CalcModel::defaultBarAxes(const CalcBar& b) const {
  return BuildDefaultBarTransformation(barAxis(b), axesRule().axes());
}

}  // namespace tarvo
