#include "kalkor/engine/loads/moving_forces.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

enum class Placement { InXZ, InSpace, None };

Placement placementOf(const CalcModel& model, bool hasPlateElements) {
  switch (model.kind) {
    case ModelKind::PlaneTruss:
    case ModelKind::StraightBeam:
    case ModelKind::PlaneFrame:
      return Placement::InXZ;
    case ModelKind::SpaceTruss:
    case ModelKind::Grillage:
    case ModelKind::SpaceFrame:
      return Placement::InSpace;
    case ModelKind::Solid:
      return hasPlateElements ? Placement::None : Placement::InSpace;
    default:
      return Placement::None;
  }
}

bool within(double value, double a, double b, double t) {
  return std::min(a, b) - t <= value && value <= std::max(a, b) + t;
}

// Share of the start node (w1); empty when the point is not on the bar.
std::optional<double> startShare(Placement placement, const Vec3& n1, const Vec3& n2, const Vec3& p, double t) {
  if (!(std::fabs(n1.z - n2.z) < t && std::fabs((n1.z + n2.z) / 2 - p.z) < t && within(p.x, n1.x, n2.x, t)))
    return std::nullopt;
  double L = 0, a = 0;
  if (placement == Placement::InXZ) {
    L = std::hypot(n2.x - n1.x, n2.z - n1.z);
    a = std::hypot(p.x - n1.x, p.z - n1.z);
  } else {
    if (!within(p.y, n1.y, n2.y, t)) return std::nullopt;
    const Vec3 d = n2 - n1;
    L = norm(d);
    const bool onLine = std::fabs(d.x) < t || std::fabs(d.y) < t || (L > 0 && norm(cross(d, p - n1)) / L < t);
    if (!onLine) return std::nullopt;
    a = norm(p - n1);
  }
  if (!(L > 0)) return std::nullopt;
  return (L - a) / L;
}

}  // namespace

void ApplyMovingLoads(const CalcModel& model, const std::vector<TMovingForceRec>& forces, double tolerance,
                      bool hasPlateElements, CaseLoads& loads) {
  const Placement placement = placementOf(model, hasPlateElements);
  if (placement == Placement::None) return;
  for (const TMovingForceRec& r : forces) {
    if (r.scheme != loads.caseNumber) continue;
    const Vec3 p{r.point[0], r.point[1], r.point[2]};
    for (const CalcBar& bar : model.bars) {
      const std::int32_t c1 = bar.bar.firstNode, c2 = bar.bar.secondNode;
      const std::optional<double> w1 = startShare(placement, model.coord(c1), model.coord(c2), p, tolerance);
      if (!w1) continue;
      const double w2 = 1 - *w1;
      Vec3 force{r.force[0], r.force[1], r.force[2]};
      if (placement == Placement::InXZ) force.y = 0;
      loads.addNodeForce(c1, *w1 * force);
      loads.addNodeForce(c2, w2 * force);
      break;
    }
  }
}

}  // namespace tarvo
