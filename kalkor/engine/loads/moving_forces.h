#pragma once
// Moving forces placed along their tracks (.SRU): each force goes to the
// first active bar (in .BES order) its point lies on, split between the
// bar's end nodes by the lever rule. Moving forces carry their own
// multipliers: the case's load factor does not apply and they add nothing
// to the load sums.

#include <vector>

#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// `tolerance` is the pick tolerance of the first moving-load set [m].
// Plane models in XZ (kinds 1, 3, 4) test the point in the XZ plane;
// space models (kinds 2, 5, 6, and 10 without plate elements) test it in
// space, the point's distance from the bar line being |d x (P - N1)| / |d|.
// Other kinds take no moving forces. A force on no bar is dropped.
void ApplyMovingLoads(const CalcModel& model, const std::vector<TMovingForceRec>& forces, double tolerance,
                      bool hasPlateElements, CaseLoads& loads);

}  // namespace tarvo
