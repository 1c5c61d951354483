#include "kalkor/engine/loads/moving_forces.h"

#include <algorithm>
#include <optional>

#include "common/geometry/force_on_bar.h"

namespace tarvo {

namespace {

std::optional<ForcePlacement> placementOf(const CalcModel& model, bool hasPlateElements) {
  return movingForcePlacement(static_cast<int>(model.kind),
                              hasPlateElements ? SolidMovingForces::Refused : SolidMovingForces::InSpace);
}

}  // namespace

std::array<double, 12> concentratedForceFixedEndForces(double L, double a, const Vec3& p) {
  const double b = L - a, L2 = L * L, L3 = L2 * L;
  const double start = b * b * (3 * a + b) / L3, end = a * a * (a + 3 * b) / L3;
  const double startMoment = a * b * b / L2, endMoment = a * a * b / L2;
  return {p.x * b / L,         p.y * start,        p.z * start, 0, -p.z * startMoment, p.y * startMoment,
          p.x * a / L,         p.y * end,          p.z * end,   0, p.z * endMoment,    -p.y * endMoment};
}

UnplacedForces ApplyMovingLoads(const CalcModel& model, const std::vector<TMovingForceRec>& forces,
                                double tolerance, bool hasPlateElements, CaseLoads& loads) {
  const std::optional<ForcePlacement> placement = placementOf(model, hasPlateElements);
  UnplacedForces unplaced;
  for (const TMovingForceRec& r : forces) {
    if (r.scheme != loads.caseNumber) continue;
    const Vec3 p{r.point[0], r.point[1], r.point[2]};
    bool placed = false;
    for (std::size_t i = 0; placement && !placed && i < model.bars.size(); ++i) {
      const CalcBar& bar = model.bars[i];
      const std::int32_t c1 = bar.bar.firstNode, c2 = bar.bar.secondNode;
      const std::optional<double> w1 = forceStartShare(*placement, model.coord(c1), model.coord(c2), p, tolerance);
      if (!w1) continue;
      placed = true;
      const Vec3 force = movingForceAsTaken({r.force[0], r.force[1], r.force[2]}, static_cast<int>(model.kind), *placement);
      const double L = norm(model.barAxis(bar));
      if (TakesLoadsAsTruss(model, bar) || i >= loads.spans.size() || !(L > 0)) {
        loads.addNodeForce(c1, *w1 * force);
        loads.addNodeForce(c2, (1 - *w1) * force);
        continue;
      }
      // A beam or frame bar carries the force where it stands: the clamped
      // bar's end forces and moments go to its nodes and its end-force
      // record, so node values and bar-end forces are exact wherever the
      // force stands on the bar.
      const Mat3 T = model.barAxes(bar);
      const double a = std::clamp((1 - *w1) * L, 0.0, L);
      const std::array<double, 12> s = concentratedForceFixedEndForces(L, a, T * force);
      loads.spanForces.push_back({i, a, T * force});
      loads.addNodeForce(c1, transposeTimes(T, {s[0], s[1], s[2]}));
      loads.addNodeMoment(c1, transposeTimes(T, {s[3], s[4], s[5]}));
      loads.addNodeForce(c2, transposeTimes(T, {s[6], s[7], s[8]}));
      loads.addNodeMoment(c2, transposeTimes(T, {s[9], s[10], s[11]}));
      for (std::size_t j = 0; j < 12; ++j) loads.spans[i].endForces[j] -= s[j];
    }
    if (!placed) {
      ++unplaced.count;
      unplaced.load += norm(Vec3{r.force[0], r.force[1], r.force[2]});
    }
  }
  return unplaced;
}

}  // namespace tarvo
