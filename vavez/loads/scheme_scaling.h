#pragma once
// Multiplying one load kind of the open scheme by a factor, without windows.

#include "jobfiles/job_file_set.h"
#include "platform/core/status.h"
#include "vavez/state/scheme_state.h"

namespace tarvo {

// The kinds "Skaluj.." scales; there is no code 3 and masses are not scaled.
enum class ScaledKind : int {
  NodalForces = 1,
  LineLoads = 2,
  NodeTemperatures = 4,
  TemperatureIncrements = 5,
  Shrinkage = 6,
  Tensioning = 7,
  InitialDisplacements = 8,
};

// Multiplies the values of kind `kind` in every entry of the open scheme's
// lists, deleted entries included. Line loads are scaled through their
// types: every type an entry of the bar and then of the edge list names is
// copied once to the end of .TYL as "Skalowana" with its twelve values
// multiplied, and the entries name the copy, so other schemes keep the
// type. A .TYL that cannot be read or written is an error with nothing
// changed. On success SchemeChanged is set.
Status scaleSchemeKind(const JobFiles& job, SchemeState& s, ScaledKind kind, double factor);

}  // namespace tarvo
