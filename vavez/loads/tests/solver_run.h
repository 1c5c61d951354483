#pragma once
// A job prepared as "Obliczenia" prepares it and computed by the solver's
// engine, for tests that check what the editor wrote against the solver.

#include <gtest/gtest.h>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/recording_progress.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {

inline RunOutcome prepareAndSolve(const JobFiles& job) {
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(job.base(), ui);
  EXPECT_TRUE(prepared && prepared->end == PreparationEnd::Prepared);
  RecordingProgress progress;
  RunState state(job.base(), progress);
  state.header = headerOf(job);
  return runSolver(state, defaultSolverPhases());
}

}  // namespace tarvo::test
