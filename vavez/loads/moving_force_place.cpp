#include "vavez/loads/moving_force_place.h"

#include <optional>

#include "common/geometry/force_on_bar.h"
#include "vavez/core/model_store.h"
#include "vavez/loads/moving_sets.h"

namespace tarvo {

namespace {

Vec3 nodePoint(const ModelStore& store, std::int32_t n) {
  const TNodeRec& r = store.NodeTable()[static_cast<std::size_t>(n - 1)];
  return {r.x, r.y, r.z};
}

}  // namespace

bool FindElementAtPoint(const ModelStore& store, const Vec3& point, double tolerance) {
  // The editor places no force on a solid.
  const std::optional<ForcePlacement> placement =
      movingForcePlacement(static_cast<int>(store.modelKind()), SolidMovingForces::Refused);
  if (!placement) return false;
  const auto nodeCount = static_cast<std::int32_t>(store.NodeTable().size());
  for (const TBarRec& bar : store.BarTable()) {
    if (bar.firstNode <= 0 || bar.firstNode > nodeCount || bar.secondNode <= 0 || bar.secondNode > nodeCount)
      continue;
    if (forceStartShare(*placement, nodePoint(store, bar.firstNode), nodePoint(store, bar.secondNode), point,
                        tolerance))
      return true;
  }
  return false;
}

double movingForceTolerance(const ModelStore& store) {
  if (const Result<std::vector<TMovingLoadRec>> sets = readMovingLoadSets(store.job); sets && !sets->empty())
    return sets->front().pickTolerance;
  return jobPickTolerance(store.header);
}

double jobPickTolerance(const TJobHeaderRec& header) {
  const double pick = header.pickTolerance;
  return pick > 0 ? pick : 0.01;
}

}  // namespace tarvo
