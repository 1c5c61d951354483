#pragma once
// Concentrated forces at nodes (.SKU).

#include <vector>

#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// Every force of the case at an active calculation node. A force given at a
// node with a user nodal system is in that system's axes and is turned to
// global axes; systems generated for the solver do not turn the input.
void ApplyNodalForces(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                      const std::vector<TNodalForceRec>& forces, CaseLoads& loads, UserInterface& ui);

}  // namespace tarvo
