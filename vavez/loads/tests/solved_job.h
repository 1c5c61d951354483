#pragma once
// A job the editor wrote, prepared as its calculation does and computed by
// the solver, for tests that compare the results with closed forms.

#include <gtest/gtest.h>

#include "jobfiles/job_file_set.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/recording_progress.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {

inline void prepareAndSolve(const JobFiles& job) {
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(job.base(), ui);
  ASSERT_TRUE(prepared && prepared->end == PreparationEnd::Prepared);
  RecordingProgress progress;
  RunState run(job.base(), progress);
  run.header = headerOf(job);
  ASSERT_EQ(runSolver(run, defaultSolverPhases()).end, RunEnd::Computed);
}

}  // namespace tarvo::test
