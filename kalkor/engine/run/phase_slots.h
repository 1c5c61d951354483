#pragma once
// The phases of a solver run as named slots. Run control calls them in the
// fixed order of a static or a natural-vibration run. Every slot gets the
// run state; an error status ends the run. Every slot must be filled: a run
// given a table with an empty slot stops before it starts, naming the slot,
// so a missing phase can never pass for one that succeeded. Each phase fills
// its own slots from here; the table of all of them is in phases.h.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/load_scheme_record.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The load routines of one scheme, in the order they run.
enum class LoadRoutine {
  SelfWeight,
  MovingLoads,
  NodalForces,
  LineLoads,
  TemperatureLoads,
  TemperatureGradients,
  Shrinkage,
  Tensioning,
  InitialDisplacements,
  MassLoads,
  WriteNodeLoadVector,
};
inline constexpr int kLoadRoutineCount = 11;
std::string_view loadRoutineName(LoadRoutine routine);

// The routines a scheme's record asks for, in running order; the node load
// vector is always written last.
std::vector<LoadRoutine> loadRoutinesFor(const TLoadSchemeRec& scheme);

// Where a singular system failed, for the message.
struct SingularPlace {
  std::int32_t node = 0;
  std::int32_t element = 0;
};

// Result code of a banded solution: 0 solved, above 0 singular at that
// equation, below 0 a negative pivot was met.
using SolveCode = int;

struct SolverPhases {
  // Element stiffness and mass matrices of every active bar, plane element,
  // support and subsoil element.
  std::function<Status(RunState&)> buildElementMatrices;

  // Natural vibration: subspace iteration; its code (0 or below: done;
  // 1..6: the failures of the run's message table).
  std::function<Result<int>(RunState&)> subspaceIteration;

  // Static loads: the result files made anew, then per scheme the case
  // corrections and the scheme's load routines, then the load sums.
  std::function<Status(RunState&)> createResultFiles;
  std::function<Status(RunState&)> prepareCaseCorrections;
  std::array<std::function<Status(RunState&, const TLoadSchemeRec&)>, kLoadRoutineCount> loadRoutines;
  std::function<Status(RunState&)> finishLoads;

  // Static passes: assembly and banded elimination, the place of a singular
  // equation, the iteration's convergence and correction forces, the
  // element matrices built again from the corrections (second order and
  // cracked plates), the results of the pass and the iteration log.
  std::function<Result<SolveCode>(RunState&)> assembleAndSolve;
  std::function<Result<SingularPlace>(RunState&, int equation)> locateSingularEquation;
  std::function<Result<bool>(RunState&)> checkConvergence;
  std::function<Status(RunState&)> computeCorrectionForces;
  std::function<Status(RunState&)> rebuildFromCorrections;
  std::function<Status(RunState&, SolveCode)> writeResults;
  std::function<Status(RunState&, SolveCode, int pass)> appendIterationLog;
  std::function<Status(RunState&)> releaseCaseCorrections;
};

// The names of the slots of `phases` left empty, in the table's order; a
// load routine is named by loadRoutineName.
std::vector<std::string> emptyPhaseSlots(const SolverPhases& phases);

}  // namespace tarvo
