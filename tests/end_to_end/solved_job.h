#pragma once
// A job written with the job builder, prepared by the model editor's own
// headless preparation (merge, purge, check, renumbering, equation files)
// and computed by the solver's default phases, with its result files read
// back and indexed by model node, model bar and scheme. Every computed job
// is checked for equilibrium: the reactions of each scheme balance the
// applied forces of its load sums.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/result_records.h"
#include "kalkor/engine/loads/load_sums.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/elements/support_springs.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/recording_progress.h"

namespace tarvo::test {

// Steel of the builder's default material: E = 205 000 MPa, nu = 0.3 as
// stored in f32, so the closed forms use the very moduli the solver reads.
inline const double kSteelE = 205000.0 * 1000;  // kPa
inline const double kSteelG = kSteelE / (2 * (1 + static_cast<double>(0.3f)));

// A rigid support is a spring of 1e10: a closed form for rigid supports
// misses the spring's own give. This is the relative error that give makes
// in a quantity whose structure stiffness is `structureStiffness` (kN/m or
// kNm/rad), with a margin of ten; never below the rounding of a solve.
inline double springTolerance(double structureStiffness) {
  return std::max(10 * structureStiffness / kRigidSpringStiffness, 1e-9);
}

inline void expectRelative(double value, double expected, double relative, const std::string& what = {}) {
  EXPECT_NEAR(value, expected, std::fabs(expected) * relative) << what;
}

// Writes the builder's job and prepares it by the editor's headless
// preparation, which must end with the job prepared.
void prepareWritten(JobBuilder& builder);

// The portal of 6 m by 4 m in XZ, clamped at both feet (nodes 1 and 4),
// 20 kN sideways at its top left corner (node 2); node 3, the top right
// corner, at z = `nodeThreeZ`. Written as RAMA in `folder` (made if need
// be); the job's base path.
std::filesystem::path writeSidewaysPortal(const std::filesystem::path& folder, double nodeThreeZ = 4);

struct SolvedJob {
  RunOutcome outcome;
  std::vector<SolverMessage> messages;
  std::vector<std::string> preparationMessages;
  TJobHeaderRec header;          // as the run left it
  std::int32_t halfBand = 0;
  std::int32_t casesPerSolve = 0;
  std::int64_t blockRows = 0;  // R of the last solve
  std::vector<TEquationNodeRec> nodes;  // .WES
  std::vector<TEquationBarRec> bars;    // .BES
  std::vector<TNodeDisplacementRec> displacements;
  std::vector<TBarForcesRec> barForces;
  std::vector<TReactionRec> reactions;
  std::vector<TLoadSumRec> loadSums;

  // Results of a model node or bar in a scheme (1-based).
  const TNodeDisplacementRec& displacement(int scheme, int modelNode) const;
  const TBarForcesRec& forces(int scheme, int modelBar) const;
  // The reaction record of the support at a model node.
  const TReactionRec& reaction(int scheme, int modelNode) const;
  std::vector<TReactionRec> reactionsOf(int scheme) const;
};

struct SolveOptions {
  std::int32_t blockDivisor = 0;  // header offset 168: at most N / divisor rows per block
  bool checkEquilibrium = true;
  // False: every solve by the band elimination instead of the sparse
  // factorisation in memory.
  bool sparse = true;
};

// Writes the builder's job, prepares it (a failed preparation fails the
// test), computes it and reads the results.
SolvedJob prepareAndSolve(JobBuilder& builder, const SolveOptions& options = {});
// The same for a job already in its folder.
SolvedJob prepareAndSolve(const JobFiles& job, const SolveOptions& options = {});

// The results of two runs of one model are the same numbers.
void expectSameResults(const SolvedJob& a, const SolvedJob& b);

// The results of two runs of one model solved in different orders agree to
// rounding: each value within `relative` of the largest magnitude in its
// file (a component that vanishes keeps only the rounding of the others).
void expectCloseResults(const SolvedJob& a, const SolvedJob& b, double relative = 1e-9);

}  // namespace tarvo::test
