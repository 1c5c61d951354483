#pragma once
// A job prepared as the editor prepares a calculation and computed by the
// solver's phases, for tests that check what a command wrote against a
// closed form through the support reactions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/recording_progress.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {

// The magnitude of the moment about Y at `node`'s support; 0 after a
// failure of the preparation or the run.
inline double solvedSupportMomentY(const JobFiles& job, std::int32_t node) {
  ScriptedUserInterface preparing;
  auto prepared = PrepareJob(job.base(), preparing);
  EXPECT_TRUE(prepared.isOk()) << prepared.message();
  if (!prepared || prepared->end != PreparationEnd::Prepared) {
    ADD_FAILURE() << "not prepared";
    return 0;
  }
  RecordingProgress progress;
  RunState run(job.base(), progress);
  run.header = readJobHeader(job.path("OGL")).value();
  const RunOutcome outcome = runSolver(run, defaultSolverPhases());
  EXPECT_EQ(outcome.end, RunEnd::Computed) << outcome.reason;
  for (const TReactionRec& r : records<TReactionRec>(job, "SWR"))
    if (r.node == node) return std::fabs(r.reactions[4]);
  ADD_FAILURE() << "no reaction at node " << node;
  return 0;
}

}  // namespace tarvo::test
