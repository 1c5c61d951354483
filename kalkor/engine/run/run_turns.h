#pragma once
// One job computed by one run at a time. Runs of different jobs of one
// folder keep their scratch files apart and compute side by side; two runs
// of the same job would commit over each other, so the later one waits
// until the earlier ends, saying for which job it waits, and then computes
// from the job as that run left it.

#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The line the watcher shows while a run waits for its job.
std::string jobTurnWaitText(const JobFiles& job);

// Takes the job's turn: the lock of the job's header, held in
// state.jobTurnLock until releaseJobTurn. While another run holds it the run
// waits, tells its watcher once (SolverProgress::showWaiting) and keeps the
// window answering; an error when the user stops the run meanwhile (halt
// becomes Aborted). A header that is missing, not a plain file or on a disk
// without locks is not waited for: the run's reading says what is wrong.
Status waitForJobTurn(RunState& state);
void releaseJobTurn(RunState& state);

}  // namespace tarvo
