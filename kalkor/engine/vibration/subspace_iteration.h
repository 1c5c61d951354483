#pragma once
// Subspace iteration for the lowest natural vibrations of K phi = lambda M phi
// with a lumped (diagonal) M: q iteration vectors are driven towards the
// space of the p lowest modes by repeated solves with the factorised band;
// each step projects K and M onto the vectors and solves the small problem
// by the generalized Jacobi method, until the first p eigenvalues change by
// no more than the accuracy asked for or the step limit is reached.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/vibration/jacobi_eigen.h"
#include "kalkor/engine/vibration/subspace_band.h"

namespace tarvo {

// The outcomes of a vibration analysis, as the run reports them.
enum VibrationStatus : int {
  kVibrationDone = 0,
  kNoDegreesOfFreedom = 1,   // no equation with stiffness
  kTooFewMasses = 2,         // fewer equations with mass than two iteration vectors
  kNoStartVectors = 3,       // too few freedoms with a positive mass-to-stiffness ratio
  kNoRoots = 5,              // a vanished pivot met in the back substitution
  kNoEigenvalues = 6,        // the reduced problem failed or gave lambda or a modal mass <= 0
};

// Iteration vectors for p frequencies: 2p, or p + 8 beyond 8.
int subspaceSizeFor(int frequencies);

struct SubspaceSize {
  int frequencies = 0;  // p, 0 when not even one fits
  int vectors = 0;      // q
};
// The largest p up to `wanted` whose q does not exceed the equations with
// mass.
SubspaceSize ChooseSubspaceSize(int wanted, std::int32_t positiveMassCount);

// The start vectors into the q columns of `vectors`: the mass diagonal, then
// unit vectors at the q - 1 freedoms of largest mass-to-stiffness ratio,
// each freedom used once. Among equal ratios the j-th vector takes the last
// one up to equation j (N div (q - 1)), else the first one after it. False
// when fewer freedoms have a positive ratio. `diagonal` is the assembled
// stiffness diagonal.
bool BuildStartVectors(std::span<const double> diagonal, std::span<const double> masses, VectorBlock& vectors);

struct SubspaceOptions {
  int frequencies = 1;           // p
  int vectors = 2;               // q
  int iterationLimit = 0;        // steps at most
  double accuracyPercent = 0;    // largest change of the first p eigenvalues that ends the iteration
};

struct SubspaceHooks {
  // Before every step, with the number of steps done; an error stops.
  std::function<Status(int stepsDone)> stepStarting;
  // Rows of the factorisation and of the back substitutions.
  BandSolveProgress progress;
};

struct SubspaceOutcome {
  int status = kVibrationDone;
  int steps = 0;                // completed steps
  std::vector<double> omega;    // p circular frequencies [rad/s]
  std::vector<double> changes;  // p last changes of lambda [%]
  VectorBlock modes;            // N x p, mass-normalised, then each scaled to a largest component of +1
};

// The steps of the reduced problem on one set of vectors; exposed for tests.
struct ReducedStep {
  bool ok = false;
  std::vector<double> lambda;  // ascending
  SquareMatrix Q;              // M*-normalised eigenvectors of the reduced problem, same order
};
// K* = X'Y and, with Y := M X, M* = X'Y; then the generalized Jacobi
// solution, normalised and sorted. `x` holds K^-1 of the previous Y.
ReducedStep SolveReducedEigenproblem(const VectorBlock& x, VectorBlock& y, std::span<const double> masses);

// What the iteration needs of the stiffness: its assembled diagonal, the
// masses, one factorisation before the first step and, each step, the
// vectors replaced by K^-1 of them (false when a vanished pivot is met).
struct SubspaceSolver {
  std::span<const double> diagonal;
  std::span<const double> masses;
  std::function<Status()> factorise;
  std::function<Result<bool>(VectorBlock&)> solve;
};

// The whole iteration on any factorisation. Status kNoStartVectors,
// kNoRoots or kNoEigenvalues on failure; an error only when a hook stops
// the run.
Result<SubspaceOutcome> RunSubspaceIteration(const SubspaceSolver& solver, const SubspaceOptions& options,
                                             const SubspaceHooks& hooks = {});

// The whole iteration on an assembled single-block system (band factorised
// in place). Status kNoStartVectors, kNoRoots or kNoEigenvalues on failure;
// an error only when a hook stops the run.
Result<SubspaceOutcome> RunSubspaceIteration(BandSystem& system, const SubspaceOptions& options,
                                             const SubspaceHooks& hooks = {});

}  // namespace tarvo
