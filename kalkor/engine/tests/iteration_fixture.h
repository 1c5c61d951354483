#pragma once
// Whole runs of prepared jobs through runSolver for the iterative analyses,
// with the result files and the iteration log read back.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jobfiles/result_records.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"

namespace tarvo::test {

struct IterativeRun {
  RunOutcome outcome;
  std::vector<SolverMessage> messages;
  std::vector<TNodeDisplacementRec> displacements;  // .PRS
  std::vector<TBarForcesRec> barForces;             // .SWB
  std::vector<TReactionRec> reactions;              // .SWR
  std::vector<TFoundationResultRec> subsoil;        // .SWG
  std::string log;                                  // .ITE bytes
  int sparseAnalyses = 0;  // orderings and symbolic analyses of the sparse factorisation

  bool said(const std::string& text) const {
    for (const SolverMessage& m : messages)
      if (m.text == text) return true;
    return false;
  }
};

template <typename T>
std::vector<T> resultsOf(const JobFiles& job, std::string_view ext) {
  if (!job.exists(ext)) return {};
  auto records = job.typed<T>(ext).readAll();
  EXPECT_TRUE(records) << ext;
  return records ? *records : std::vector<T>{};
}

// Writes the job and runs it with the default phases; `memoryBudget` 0
// sends every scratch record through its file, `sparse` false every solve
// through the band elimination.
inline IterativeRun runIterative(PreparedJob& job, std::size_t memoryBudget = kDefaultScratchMemoryBudget,
                                 bool sparse = true) {
  EXPECT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  s.sparseSolution = sparse;
  s.header = readJobHeader(job.job().path("OGL")).value();
  if (memoryBudget != kDefaultScratchMemoryBudget) s.solve.setMemoryBudget(memoryBudget);
  IterativeRun r;
  r.outcome = runSolver(s, defaultSolverPhases());
  r.messages = progress.messages;
  if (s.sparse) r.sparseAnalyses = s.sparse->analyses();
  r.displacements = resultsOf<TNodeDisplacementRec>(job.job(), "PRS");
  r.barForces = resultsOf<TBarForcesRec>(job.job(), "SWB");
  r.reactions = resultsOf<TReactionRec>(job.job(), "SWR");
  r.subsoil = resultsOf<TFoundationResultRec>(job.job(), "SWG");
  std::ifstream ite(job.job().path("ITE"), std::ios::binary);
  r.log.assign(std::istreambuf_iterator<char>(ite), std::istreambuf_iterator<char>());
  return r;
}

inline void expectNear(double value, double expected, double relative, double absolute = 1e-12) {
  EXPECT_NEAR(value, expected, std::max(std::fabs(expected) * relative, absolute));
}

}  // namespace tarvo::test
