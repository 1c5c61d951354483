#pragma once
// Where a moving force may stand: on a level bar of a truss, beam or frame,
// tested as the solver places it.

#include "common/geometry/vec3.h"

namespace tarvo {

class ModelStore;
struct TJobHeaderRec;

// Whether a force at `point` lies on a bar of the model within `tolerance`
// [m]; bars are taken in their order, hidden bars (first node not
// positive) skipped. Models of kinds 7 to 10 take no moving forces.
bool FindElementAtPoint(const ModelStore& store, const Vec3& point, double tolerance);

// The tolerance a single moving force is tested with: that of the first set
// of <job>.DRU, which the solver takes, or without a readable file the
// job's pick tolerance (0.01 m when that is 0).
double movingForceTolerance(const ModelStore& store);

// The job's pick tolerance [m], 0.01 m when none is set.
double jobPickTolerance(const TJobHeaderRec& header);

}  // namespace tarvo
