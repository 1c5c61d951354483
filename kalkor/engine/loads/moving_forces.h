#pragma once
// Moving forces placed along their tracks (.SRU): each force goes to the
// first active bar (in .BES order) its point lies on. A truss or cable bar
// splits it between its end nodes by the lever rule; a beam or frame bar
// takes it as a concentrated force: its fixed-end forces go to the end
// nodes and, negated, into the bar's end forces of the case's .SWB block,
// as those of self weight and line loads do. Moving forces carry their own
// multipliers: the case's load factor does not apply and they add nothing
// to the load sums.

#include <array>
#include <cstdint>
#include <vector>

#include "jobfiles/load_records.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// `tolerance` is the pick tolerance of the first moving-load set [m].
// Plane models in XZ (kinds 1, 3, 4) test the point in the XZ plane;
// space models (kinds 2, 5, 6, and 10 without plate elements) test it in
// space, the point's distance from the bar line being |d x (P - N1)| / |d|.
// Other kinds take no moving forces. A force on no bar is dropped and
// counted in the answer, so that the run can name what it left out.
// The spans of `loads` must hold the case's .SWB block for a model with
// span loads.
struct UnplacedForces {
  std::int32_t count = 0;
  double load = 0;  // kN, the sum of the forces' magnitudes
};
UnplacedForces ApplyMovingLoads(const CalcModel& model, const std::vector<TMovingForceRec>& forces,
                                double tolerance, bool hasPlateElements, CaseLoads& loads);

// The fixed-end forces s1 .. s12 (local axes, the order of TBarForcesRec's
// end forces) of a clamped bar of length L [m] under a force p [kN, local
// axes] standing a metres from its start.
std::array<double, 12> concentratedForceFixedEndForces(double L, double a, const Vec3& p);

}  // namespace tarvo
