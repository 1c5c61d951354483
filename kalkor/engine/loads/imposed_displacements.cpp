/*
 * Turns displacements imposed on supports into the spring forces that would cause them.
 * ApplyInitialDisplacements drops records with factor zero or without an active node, pairs each
 * of the others with the support at its node, and has the forces worked out in node axes. They are
 * then added to the node loads and to that support's reaction, so several records at one node add
 * up.
 */
#include "kalkor/engine/loads/imposed_displacements.h"

#include <algorithm>
#include <numbers>

namespace tarvo {

Six PrescribedDisplacementForces(const TSupportSpringRec& spring, const CaseSwitches& switches,
                                 std::int32_t calcNode, double g, const TInitialDisplacementRec& record) {
  // To metres and radians: uz = 5 becomes 0.005, which with stiffness 20000 and g = 1 gives a
  // force of 100.
  const std::array<double, 6> imposed = {record.ux / 1000.0,
                                         record.uy / 1000.0,
                                         record.uz / 1000.0,
                                         record.rx * std::numbers::pi / 180,
                                         record.ry * std::numbers::pi / 180,
                                         record.rz * std::numbers::pi / 180};
  const std::size_t k = static_cast<std::size_t>(calcNode - 1);
  Six p{};
  for (std::size_t i = 0; i < 6; ++i) {
    // A node beyond the switch table counts as not switched, and the spring's equation alone
    // decides.
    const bool acting = spring.equations[i] != 0 &&
                        (k >= switches.supportDofActive.size() || switches.supportDofActive[k][i] != 0);
    if (acting) p[i] = spring.stiffness[i] * g * imposed[i];
  }
  return p;
}

void AddPrescribedDisplacementForces(const CalcModel& model, std::int32_t calcNode, const Six& p, CaseLoads& loads,
                                     Six& reaction) {
  Vec3 force{p[0], p[1], p[2]};
  Vec3 moment{p[3], p[4], p[5]};
  // The springs act in the node's axes, the node loads are kept in global
  // axes: turn once here, so the node load record (which turns into node
  // axes) gives back exactly P.
  if (const std::optional<Mat3> axes = model.ownAxes(calcNode)) {
    force = transposeTimes(*axes, force);
    moment = transposeTimes(*axes, moment);
  }
  loads.addNodeForce(calcNode, force);
  loads.addNodeMoment(calcNode, moment);
  // Uses p and not the turned vectors: reactions stay in node axes.
  for (std::size_t i = 0; i < 6; ++i) reaction[i] += p[i];
}

void ApplyInitialDisplacements(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                               const std::vector<TSupportSpringRec>& springs,
                               const std::vector<TInitialDisplacementRec>& displacements, CaseLoads& loads,
                               std::vector<Six>& reactions, UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  // Springs and reactions are paired by index, so the shorter list sets the limit.
  const std::size_t supports = std::min(springs.size(), reactions.size());
  for (const TInitialDisplacementRec& r : displacements) {
    const double g = rules.recordFactor(r.scheme, loads.caseNumber);
    if (g == 0) continue;
    const std::int32_t c = model.calcNode(r.node);
    if (c == 0 || !switches.isNodeActive(c)) continue;
    for (std::size_t s = 0; s < supports; ++s) {
      if (springs[s].node != c) continue;
      AddPrescribedDisplacementForces(model, c, PrescribedDisplacementForces(springs[s], switches, c, g, r), loads,
                                      reactions[s]);
      // Only the first support at the node takes the record.
      break;
    }
  }
}

}  // namespace tarvo
