#pragma once
// A job the editor wrote, prepared as its "Obliczenia" prepares it and
// computed by the solver's phases, for tests that check what a command wrote
// against a closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_file_set.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/recording_progress.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {

// The solver's outcome; a preparation that did not end prepared is a test
// failure and leaves the run to report what it finds.
inline RunOutcome prepareAndSolve(const JobFiles& job) {
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(job.base(), ui);
  EXPECT_TRUE(prepared && prepared->end == PreparationEnd::Prepared);
  RecordingProgress progress;
  RunState run(job.base(), progress);
  run.header = headerOf(job);
  return runSolver(run, defaultSolverPhases());
}

// The magnitude of the moment about Y at `node`'s support; 0 after a
// failure of the preparation or the run.
inline double solvedSupportMomentY(const JobFiles& job, std::int32_t node) {
  const RunOutcome outcome = prepareAndSolve(job);
  EXPECT_EQ(outcome.end, RunEnd::Computed) << outcome.reason;
  if (outcome.end != RunEnd::Computed) return 0;
  for (const TReactionRec& r : records<TReactionRec>(job, "SWR"))
    if (r.node == node) return std::fabs(r.reactions[4]);
  ADD_FAILURE() << "no reaction at node " << node;
  return 0;
}

}  // namespace tarvo::test
