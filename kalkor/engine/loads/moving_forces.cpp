#include "kalkor/engine/loads/moving_forces.h"

#include <optional>

#include "common/geometry/force_on_bar.h"

namespace tarvo {

namespace {

std::optional<ForcePlacement> placementOf(const CalcModel& model, bool hasPlateElements) {
  switch (model.kind) {
    case ModelKind::PlaneTruss:
    case ModelKind::StraightBeam:
    case ModelKind::PlaneFrame:
      return ForcePlacement::InXZ;
    case ModelKind::SpaceTruss:
    case ModelKind::Grillage:
    case ModelKind::SpaceFrame:
      return ForcePlacement::InSpace;
    case ModelKind::Solid:
      if (!hasPlateElements) return ForcePlacement::InSpace;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

void ApplyMovingLoads(const CalcModel& model, const std::vector<TMovingForceRec>& forces, double tolerance,
                      bool hasPlateElements, CaseLoads& loads) {
  const std::optional<ForcePlacement> placement = placementOf(model, hasPlateElements);
  if (!placement) return;
  for (const TMovingForceRec& r : forces) {
    if (r.scheme != loads.caseNumber) continue;
    const Vec3 p{r.point[0], r.point[1], r.point[2]};
    for (const CalcBar& bar : model.bars) {
      const std::int32_t c1 = bar.bar.firstNode, c2 = bar.bar.secondNode;
      const std::optional<double> w1 = forceStartShare(*placement, model.coord(c1), model.coord(c2), p, tolerance);
      if (!w1) continue;
      const double w2 = 1 - *w1;
      Vec3 force{r.force[0], r.force[1], r.force[2]};
      if (*placement == ForcePlacement::InXZ) force.y = 0;
      loads.addNodeForce(c1, *w1 * force);
      loads.addNodeForce(c2, w2 * force);
      break;
    }
  }
}

}  // namespace tarvo
