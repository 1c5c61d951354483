#pragma once
// The in-core band solver of subspace iteration: the stiffness band is
// factorised once, then every step solves K X = Y for all iteration vectors
// by a forward reduction and a back substitution. The factor keeps the
// upper band unscaled (row i holds the pivot and the eliminated entries of
// row i), so the solve divides by the pivot where the Gauss elimination of
// the static solution stores multipliers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "kalkor/engine/solution/banded_rows.h"
#include "kalkor/engine/run/solver_progress.h"
#include "platform/core/status.h"

namespace tarvo {

// N vectors of length q side by side: column-major, indices from 0.
class VectorBlock {
 public:
  VectorBlock() = default;
  VectorBlock(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns), values_(rows * columns, 0.0) {}

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  double* column(std::size_t c) { return values_.data() + c * rows_; }
  const double* column(std::size_t c) const { return values_.data() + c * rows_; }
  std::span<const double> columnSpan(std::size_t c) const { return {column(c), rows_}; }
  double& operator()(std::size_t r, std::size_t c) { return values_[c * rows_ + r]; }
  double operator()(std::size_t r, std::size_t c) const { return values_[c * rows_ + r]; }
  // Every column, one after the other.
  double* data() { return values_.data(); }
  const double* data() const { return values_.data(); }

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<double> values_;
};

// `done` of `total` rows of the factorisation or of the back substitution;
// an error stops the work (the user ended the run).
using BandSolveProgress = std::function<Status(SolverOperation, std::int64_t done, std::int64_t total)>;

// Gauss elimination of the symmetric band in place, without pivoting. A
// pivot that vanishes (below 1e-20, or cancelled to 1e-12 of the equation's
// assembled diagonal, as in the static solution) is set to 0 and its row is
// skipped: the back substitution then fails on it. `assembledDiagonal`
// holds the N diagonals before elimination. Gives the number of vanished
// pivots.
Result<std::int64_t> FactorBandedMatrix(BandRows& band, std::span<const double> assembledDiagonal,
                                        const BandSolveProgress& progress = {});

// The forward reduction of every vector with the factor.
void ForwardReduceVectors(const BandRows& factor, VectorBlock& vectors);

// The back substitution of every vector; false when a pivot is 0.
Result<bool> BackSubstituteVectors(const BandRows& factor, VectorBlock& vectors,
                                   const BandSolveProgress& progress = {});

}  // namespace tarvo
