#pragma once
// The in-memory solution by a supernodal sparse Cholesky factorisation in a
// nested-dissection order. The stiffness goes into compressed columns (upper
// triangle) straight from the element records, with no band in between, and
// every load column of a solve is solved at once. The ordering and the
// symbolic analysis are kept while the matrix keeps its pattern, so the
// iterations of a run refactorise numerically only.
//
// The factor is an LL', so it exists only for a positive definite matrix. A
// matrix that is not, or whose factor shows a vanishing pivot, is left to
// the band elimination, which reports the equation in the band's order and
// goes on past a negative pivot exactly as it always has.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/run/solver_progress.h"
#include "platform/core/status.h"

namespace tarvo {

// Progress of the ordering and factorisation (SolverOperation::Decomposition)
// and of the solution (SolverOperation::Displacements): `done` of `total`;
// called at least every few hundredths of a second while the work runs, an
// error stops the work at its next step (the user ended the run).
using SparseProgress = std::function<Status(SolverOperation, std::int64_t done, std::int64_t total)>;

enum class SparseFactorOutcome {
  Factorised,
  NotPositiveDefinite,  // a pivot <= 0 or not finite
  VanishingPivot,       // a pivot small against its assembled diagonal
};

// The threads a solve uses: the number OPENBLAS_NUM_THREADS gives (a whole
// number of at least 1), else one.
int solverThreadCount();
// The same for a value of the variable (null when it is not set).
int solverThreadsAsked(const char* asked);

// Loads the factorisation's libraries with the BLAS set to the solve's
// threads (a one-thread solve starts no BLAS thread) and ends a pool of
// other threads that a BLAS loaded before may hold. Called at the start of
// the solver's programs and again, harmlessly, before the first
// factorisation.
void setUpSolverThreads();

class SparseCholesky {
 public:
  SparseCholesky();
  ~SparseCholesky();
  SparseCholesky(const SparseCholesky&) = delete;
  SparseCholesky& operator=(const SparseCholesky&) = delete;

  // The stiffness, the load columns and (natural vibration) the masses of
  // one solve. Every bar of the input takes part in the pattern, a bar left
  // out with zeros, so that the iterations keep the pattern analysed.
  // `progress` counts each bar, spring record and foundation element.
  Status assemble(const AssemblyInput& input, const AssemblyProgress& progress = {});

  // Orders the matrix and analyses the factor's structure; nothing to do when
  // the pattern is the one analysed last. True when it analysed anew.
  Result<bool> analyse(const SparseProgress& progress = {});
  // Starts the ordering and analysis of the pattern of `input` (its values
  // and loads are not used) on a thread of its own, so that it runs while
  // the loads are worked out and the matrix assembled. analyse() takes the
  // result when the assembled matrix has that pattern, and otherwise
  // analyses anew: the order is the one the assembled matrix would get.
  void analyseAhead(const AssemblyInput& input);

  // Bytes the factor and the solution take beside the assembled matrix.
  std::uint64_t factorBytes() const;
  // Floating-point operations of one factorisation.
  double operationCount() const;

  Result<SparseFactorOutcome> factorise(const SparseProgress& progress = {});

  // Solves K X = B in place; `values` holds `columns` columns of N.
  Status solve(double* values, std::int32_t columns, const SparseProgress& progress = {}) const;

  std::int64_t equations() const { return equations_; }
  std::int32_t cases() const { return cases_; }
  // The N x c load columns assembled.
  std::vector<double>& loads() { return loads_; }
  // Every equation's diagonal as assembled (1e20 where it was 0).
  const std::vector<double>& diagonal() const { return diagonal_; }

  // Natural vibration only, as BandSystem holds them.
  const std::vector<double>& masses() const { return masses_; }
  double diagonalSum() const { return diagonalSum_; }
  std::int32_t nonzeroDiagonalCount() const { return nonzeroDiagonalCount_; }
  std::int32_t positiveMassCount() const { return positiveMassCount_; }

  // How many times the pattern was analysed since construction, and the
  // seconds the orderings, the factorisations and the solutions took.
  int analyses() const { return analyses_; }
  double analysisSeconds() const { return analysisSeconds_; }
  double factorSeconds() const { return factorSeconds_; }
  double solveSeconds() const { return solveSeconds_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::int64_t equations_ = 0;
  std::int32_t cases_ = 0;
  std::vector<double> loads_;
  std::vector<double> diagonal_;
  std::vector<double> masses_;
  double diagonalSum_ = 0;
  std::int32_t nonzeroDiagonalCount_ = 0;
  std::int32_t positiveMassCount_ = 0;
  int analyses_ = 0;
  double analysisSeconds_ = 0;
  double factorSeconds_ = 0;
  mutable double solveSeconds_ = 0;
};

}  // namespace tarvo
