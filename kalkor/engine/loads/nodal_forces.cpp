#include "kalkor/engine/loads/nodal_forces.h"

namespace tarvo {

void ApplyNodalForces(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                      const std::vector<TNodalForceRec>& forces, CaseLoads& loads, UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  for (const TNodalForceRec& r : forces) {
    const double f = rules.recordFactor(r.scheme, loads.caseNumber);
    if (f == 0) continue;
    const std::int32_t c = model.calcNode(r.node);
    if (c == 0 || !switches.isNodeActive(c)) continue;
    Vec3 force{r.px, r.py, r.pz};
    Vec3 moment{r.mx, r.my, r.mz};
    const std::size_t k = static_cast<std::size_t>(c - 1);
    if (k < model.nodeAxes.size() && model.nodeAxes[k].userSystem && model.nodeAxes[k].axes) {
      force = transposeTimes(*model.nodeAxes[k].axes, force);
      moment = transposeTimes(*model.nodeAxes[k].axes, moment);
    }
    force = f * force;
    moment = f * moment;
    loads.addNodeForce(c, force);
    loads.addNodeMoment(c, moment);
    loads.addSumForce(force);
    loads.addSumMoment(moment);
  }
}

}  // namespace tarvo
