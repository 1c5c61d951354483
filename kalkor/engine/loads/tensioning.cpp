/*
 * Turns tensioning records into axial loads at the ends of bars. ApplyTensioning picks the records
 * that act in the current case, finds each bar's position in the model and passes a zero-based
 * index to the two force routines, which write into the shared CaseLoads. Removed bars are handled
 * last, and only outside linear statics.
 */
#include "kalkor/engine/loads/tensioning.h"

namespace tarvo {

void AddTensioningForces(const CalcModel& model, const BarStrainProperties& properties, std::size_t index, double g,
                         const TTensioningRec& record, AnalysisKind analysis, CaseLoads& loads) {
  const CalcBar& bar = model.bars[index];
  const double L = norm(model.barAxis(bar));
  // The negated comparison also turns away a NaN length, and the division by L below needs a
  // positive one.
  if (!(L > 0)) return;
  if (record.kind == TTensioningRec::kForce && analysis == AnalysisKind::Linear) {
    AddAxialNodePair(model, index, -g * record.value, loads);
    return;
  }
  auto part = [&](int material, int section) {
    // A value of 10 mm with g = 1, E = 2.1e8 kPa, A = 0.001 m² and L = 5 m gives -420 kN.
    return -g * record.value * properties.material(material).E * properties.section(section).A / 1000 / L;
  };
  LayerAxialForces w{part(bar.bar.material, bar.bar.section), 0};
  if (HasSecondLayer(bar)) w.second = part(bar.bar.secondMaterial, bar.bar.secondSection);
  AddAxialEndPair(model, index, w, loads);
}

void AddRemovedBarForces(const CalcModel& model, std::size_t index, const TTensioningRec& record,
                         CaseLoads& loads) {
  if (record.kind == 0) return;
  AddAxialEndPair(model, index, {-static_cast<double>(record.value), 0}, loads);
}

void ApplyTensioning(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                     const BarStrainProperties& properties, AnalysisKind analysis,
                     const std::vector<TTensioningRec>& tensioning, const std::vector<TTensioningRec>& removedBars,
                     CaseLoads& loads, UserInterface& ui) {
  if (tensioning.empty() && removedBars.empty()) return;
  if (!rules.schemeLoadsUsable(ui)) return;
  for (const TTensioningRec& r : tensioning) {
    const double g = rules.recordFactor(r.scheme, loads.caseNumber);
    if (g == 0) continue;
    const std::int32_t position = model.barPosition(r.bar);
    // Position 0 stands for a bar that is not in the model, so it must be caught before 1 is
    // subtracted.
    if (position == 0 || switches.isBarSwitchedOff(position)) continue;
    AddTensioningForces(model, properties, static_cast<std::size_t>(position - 1), g, r, analysis, loads);
  }
  if (analysis == AnalysisKind::Linear) return;
  // The force of a removed bar is not scaled: only whether its record
  // applies is asked of the rules.
  LoadRules plain = rules;
  plain.factor = 1;
  for (const TTensioningRec& r : removedBars) {
    if (plain.recordFactor(r.scheme, loads.caseNumber) == 0) continue;
    const std::int32_t position = model.barPosition(r.bar);
    // The case switches are not asked here, unlike in the loop above.
    if (position == 0) continue;
    AddRemovedBarForces(model, static_cast<std::size_t>(position - 1), r, loads);
  }
}

}  // namespace tarvo
