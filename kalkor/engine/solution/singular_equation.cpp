#include "kalkor/engine/solution/singular_equation.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

constexpr double kSamePlace = 1e-6;

std::int32_t firstNodeMappedTo(const std::vector<std::int32_t>& nodeMap, std::int32_t calcNode) {
  if (calcNode <= 0) return 0;
  const auto it = std::find(nodeMap.begin(), nodeMap.end(), calcNode);
  return it == nodeMap.end() ? 0 : static_cast<std::int32_t>(it - nodeMap.begin()) + 1;
}

bool samePlace(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) < kSamePlace && std::fabs(a.y - b.y) < kSamePlace && std::fabs(a.z - b.z) < kSamePlace;
}

}  // namespace

SingularPlace LocateSingularEquation(const SingularSearch& s, std::int32_t equation) {
  SingularPlace place;
  std::int32_t c = 0;
  for (std::size_t k = 0; k < s.equations.size() && c == 0; ++k)
    if (std::find(s.equations[k].begin(), s.equations[k].end(), equation) != s.equations[k].end())
      c = static_cast<std::int32_t>(k) + 1;
  place.node = firstNodeMappedTo(s.nodeMap, c);
  if (place.node <= s.modelNodeCount || !s.barModel) return place;

  std::vector<std::int32_t> here;
  const Vec3& at = s.coords[static_cast<std::size_t>(c - 1)];
  for (std::size_t k = 0; k < s.coords.size(); ++k)
    if (static_cast<std::int32_t>(k) + 1 == c || samePlace(s.coords[k], at)) here.push_back(static_cast<std::int32_t>(k) + 1);
  auto isHere = [&](std::int32_t n) { return std::find(here.begin(), here.end(), n) != here.end(); };
  for (std::size_t b = 0; b < s.barEnds.size(); ++b) {
    const auto [first, second] = s.barEnds[b];
    std::int32_t far = 0;
    if (isHere(first)) far = second;
    else if (isHere(second)) far = first;
    else continue;
    const std::int32_t j = firstNodeMappedTo(s.nodeMap, far);
    if (j == 0) continue;
    place.element = static_cast<std::int32_t>(b) + 1;
    place.node = j;
    if (j <= s.modelNodeCount) break;
  }
  return place;
}

Result<SingularPlace> LocateSingularEquation(const RunState& state, std::int32_t equation) {
  if (!state.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  const CalcModel& m = *state.solve.model;
  SingularSearch search;
  search.equations = m.equations;
  search.nodeMap = m.nodeMap;
  search.coords = m.coords;
  for (const CalcBar& bar : m.bars) search.barEnds.emplace_back(bar.bar.firstNode, bar.bar.secondNode);
  search.modelNodeCount = state.header.nodeCount;
  search.barModel = isBarModel(m.kind);
  return LocateSingularEquation(search, equation);
}

}  // namespace tarvo
