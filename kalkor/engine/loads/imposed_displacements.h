#pragma once
// Imposed displacements of supported nodes (.PRW): a support spring of
// stiffness k given the displacement u pushes the node with P = k u; the
// same P enters the support's reaction, so that the reaction found after the
// solution, P - k u(solved), is the spring's real force.

#include <vector>

#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/elements/support_springs.h"

namespace tarvo {

// The spring forces of one record at calculation node `calcNode`, factor g,
// in the node's axes: k_i g u_i / 1000 for the translations (mm), k_i g phi_i
// pi / 180 for the rotations (degrees). Components where the spring has no
// equation, or is switched off in the case, give 0: there is no spring to
// push through.
Six PrescribedDisplacementForces(const TSupportSpringRec& spring, const CaseSwitches& switches,
                                 std::int32_t calcNode, double g, const TInitialDisplacementRec& record);

// Adds the forces of one record: the node loads gain them turned once into
// global axes (the node load records turn them back into the node's axes,
// where the springs act); `reaction` gains them as they are, in node axes.
void AddPrescribedDisplacementForces(const CalcModel& model, std::int32_t calcNode, const Six& nodeAxesForces,
                                     CaseLoads& loads, Six& reaction);

// `springs` are the support records of "MacPod.$$$" (the supports at
// calculation nodes, in .POD order); `reactions` the case's terms of .SWR, one
// per support in the same order, added to. A record at a node that is no
// active calculation node, or has no support, changes nothing. Imposed
// displacements add nothing to the load sums.
void ApplyInitialDisplacements(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                               const std::vector<TSupportSpringRec>& springs,
                               const std::vector<TInitialDisplacementRec>& displacements, CaseLoads& loads,
                               std::vector<Six>& reactions, UserInterface& ui);

}  // namespace tarvo
