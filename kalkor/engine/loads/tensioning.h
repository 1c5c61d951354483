#pragma once
// Tensioning of bars: the records of .MON (a force in kN or an elongation in
// mm) and, where the analysis solves each case by itself, the bars of .MOS
// left out of their case and replaced by their force.

#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/temperature_loads.h"

namespace tarvo {

// One .MON record on the bar at .BES position - 1 `index`, factor `g`. A
// force (kind 1) in linear statics pulls the end nodes together by the
// force, the span record untouched. Otherwise the value is a shortening of
// the bar's length by `value` mm that the bar is forced to take up: the pair
// of the bar held at both ends, W = -value E A / 1000 / L per layer, with
// its span-record terms.
void AddTensioningForces(const CalcModel& model, const BarStrainProperties& properties, std::size_t index, double g,
                         const TTensioningRec& record, AnalysisKind analysis, CaseLoads& loads);

// A bar left out of its case and replaced by its force v (f32 at 12, not
// scaled by any factor): the end nodes are pulled together by v and the span
// record carries the tension v. Records that are not forces are passed over.
void AddRemovedBarForces(const CalcModel& model, std::size_t index, const TTensioningRec& record,
                         CaseLoads& loads);

// The .MON records of the case on active bars that take part in it, then the
// .MOS records: in a derived job those whose scheme's multiplier is not 0,
// otherwise those of the case, each on its active bar. Linear statics keeps
// every bar in every case and takes the force from .MON alone, so .MOS adds
// nothing there.
void ApplyTensioning(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                     const BarStrainProperties& properties, AnalysisKind analysis,
                     const std::vector<TTensioningRec>& tensioning, const std::vector<TTensioningRec>& removedBars,
                     CaseLoads& loads, UserInterface& ui);

}  // namespace tarvo
