#pragma once
// Shrinkage of bars (.SKB): a strain given in percent, positive for a bar
// that shortens, acting as the self-equilibrated axial pair of the bar held
// at both ends.

#include <vector>

#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/temperature_loads.h"

namespace tarvo {

// The pair of one bar for the strain `strainPercent`, factor `g`:
// P = -g E A strain / 100 per layer.
void AddShrinkageForces(const CalcModel& model, const BarStrainProperties& properties, std::size_t index, double g,
                        double strainPercent, CaseLoads& loads);

// Every record of the case on an active bar that takes part in it.
void ApplyShrinkage(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                    const BarStrainProperties& properties, const std::vector<TShrinkageRec>& shrinkage,
                    CaseLoads& loads, UserInterface& ui);

}  // namespace tarvo
