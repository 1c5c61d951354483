#pragma once
// The order of one solver run, from the run flags to the end steps: node
// tables, element matrices, then either natural vibration or, for a static
// job, the load vectors of every scheme and the passes of solution,
// iteration and results; at the end the header and the deletion of the
// scratch files. Scratch files are deleted on every way out.

#include <string>

#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

enum class RunEnd {
  Computed,      // results written; the window offers "Wyniki"
  CriticalLoad,  // second order above the critical load: results written, the program ends
  DataError,     // singular system or failed vibration analysis: the model editor is started
  Aborted,       // the user stopped the run: the program ends
  Failed,        // a file or disk error, shown to the user: the program ends
};

struct RunOutcome {
  RunEnd end = RunEnd::Computed;
  std::string reason;  // the message of a failure, empty otherwise
};

// Runs the whole calculation on a state whose header has been read. A phase
// table with an empty slot fails the run before anything is done, with a
// message naming the slot.
RunOutcome runSolver(RunState& state, const SolverPhases& phases);

// The messages of a failed natural-vibration analysis (codes 1..6).
SolverMessage vibrationFailureMessage(int code);

// The line of the progress box.
std::string progressBoxLine(const RunState& state);

// "hh:mm:ss" of a wall-clock time in local time.
std::string clockText(WallClock::time_point time);

}  // namespace tarvo
