#include "kalkor/engine/run/phases.h"

#include "kalkor/engine/elements/element_phase.h"
#include "kalkor/engine/iteration/iteration.h"
#include "kalkor/engine/loads/load_phase.h"
#include "kalkor/engine/solution/solution_phases.h"
#include "kalkor/engine/vibration/vibration_phase.h"

namespace tarvo {

SolverPhases defaultSolverPhases() {
  SolverPhases phases;
  installElementPhase(phases);
  installLoadPhases(phases);
  installSolutionPhases(phases);
  installIterationPhases(phases);
  installVibrationPhases(phases);
  return phases;
}

}  // namespace tarvo
