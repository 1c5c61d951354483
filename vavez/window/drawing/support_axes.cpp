#include "vavez/window/drawing/support_axes.h"

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"

namespace tarvo {

std::vector<TNodalSystemRec> nodalSystemsForDrawing(const EditorState& s) {
  if (!s.store.NodalSystems().empty() || !s.store.job.exists(files::kKIW.extension())) return s.store.NodalSystems();
  auto read = s.store.job.readAll(files::kKIW);
  return read ? *read : std::vector<TNodalSystemRec>{};
}

std::vector<std::int32_t> nodeSystemMap(const std::vector<TNodalSystemRec>& systems, std::int32_t nodeCount) {
  std::vector<std::int32_t> map(static_cast<std::size_t>(std::max(nodeCount, 0)), 0);
  for (std::size_t k = 0; k < systems.size(); ++k) {
    const std::int32_t n = systems[k].node;
    if (n >= 1 && n <= nodeCount) map[static_cast<std::size_t>(n - 1)] = static_cast<std::int32_t>(k + 1);
  }
  return map;
}

ScreenAxes nodalSystemScreenAxes(const EditorState& s, const TNodalSystemRec& system) {
  const Mat3 v = viewMatrixOf(s.store.header);
  const auto& nodes = s.store.NodeTable();
  Vec3 at{};
  if (system.node >= 1 && static_cast<std::size_t>(system.node) <= nodes.size()) {
    const TNodeRec& n = nodes[static_cast<std::size_t>(system.node - 1)];
    at = {n.x, n.y, n.z};
  }
  Mat3 a;
  if (!nodalSystemAxesAt(system, at, a)) return {v, false};
  return {v * a, true};
}

ScreenAxes GetSupportAxes(const EditorState& s, const std::vector<TNodalSystemRec>& systems,
                          std::int32_t systemNumber, const TSupportRec& support) {
  if (support.turned != 0) {
    TNodalSystemRec turn;
    turn.node = support.node;
    turn.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
    turn.angleZ = support.angle;
    return nodalSystemScreenAxes(s, turn);
  }
  if (systemNumber > 0 && static_cast<std::size_t>(systemNumber) <= systems.size())
    return nodalSystemScreenAxes(s, systems[static_cast<std::size_t>(systemNumber - 1)]);
  return {viewMatrixOf(s.store.header), false};
}

}  // namespace tarvo
