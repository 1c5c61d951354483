#pragma once
// The resultant of the subgrade reactions: the spring forces of the subsoil
// elements turned into global axes and negated (the subsoil acts on the
// structure against the springs' pull), summed over the elements.

#include "jobfiles/result_records.h"
#include "postra/core/combination/combination_engine.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// The negated global spring-force vectors at an element's two ends, by the
// local axes of the element's bar (identity when the bar has none).
struct SubgradeEndForces {
  Vec3 first, second;
};
SubgradeEndForces subgradeEndForces(const ResultsModel& model, const TFoundationResultRec& element);

// Single regime: both ends of every element.
void addSubgradeResultant(ShownTables& shown, const SubgradeEndForces& ends);

// Envelope, per element after its two values were combined: both ends of
// every permanent variant to both resultants, then the first end of the
// variants of column 1 and the second end of those of column 2 of each
// contributor table. `ends` holds the element in variant v at v - 1.
void addSubgradeResultant(ShownTables& shown, const VariantInputs& variants, const CombinationEngine& engine,
                          const std::vector<SubgradeEndForces>& ends);

}  // namespace tarvo
