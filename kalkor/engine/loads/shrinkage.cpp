/*
 * Turns shrinkage strains into axial end pairs, one record at a time. Records of the same bar are
 * not merged first, so each one that passes the checks makes its own call to AddAxialEndPair.
 */
#include "kalkor/engine/loads/shrinkage.h"

namespace tarvo {

void AddShrinkageForces(const CalcModel& model, const BarStrainProperties& properties, std::size_t index, double g,
                        double strainPercent, CaseLoads& loads) {
  const CalcBar& bar = model.bars[index];
  auto part = [&](int material, int section) {
    // With g = 1, E = 30e6 kPa, A = 0.12 m² and 0.03 percent this is -1080 kN; the minus sign
    // draws the end nodes together.
    return -g * properties.material(material).E * properties.section(section).A * strainPercent / 100;
  };
  LayerAxialForces p{part(bar.bar.material, bar.bar.section), 0};
  if (HasSecondLayer(bar)) p.second = part(bar.bar.secondMaterial, bar.bar.secondSection);
  AddAxialEndPair(model, index, p, loads);
}

void ApplyShrinkage(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                    const BarStrainProperties& properties, const std::vector<TShrinkageRec>& shrinkage,
                    CaseLoads& loads, UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  for (const TShrinkageRec& r : shrinkage) {
    const double g = rules.recordFactor(r.scheme, loads.caseNumber);
    if (g == 0) continue;
    const std::int32_t position = model.barPosition(r.bar);
    if (position == 0 || switches.isBarSwitchedOff(position)) continue;
    // Bar positions count from 1, the model's vector from 0.
    AddShrinkageForces(model, properties, static_cast<std::size_t>(position - 1), g, r.strain, loads);
  }
}

}  // namespace tarvo
