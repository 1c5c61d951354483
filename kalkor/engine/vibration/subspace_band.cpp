/*
 * Factorises a symmetric band held as upper rows, the diagonal at offset 0, and then solves for
 * many right-hand sides in place. The factorisation must come first, then the forward reduction,
 * then the back substitution, since each works on what the one before left behind. A vanished
 * pivot is stored as an exact 0, which the later steps test for: the reduction passes over its
 * row, the back substitution gives up.
 */
#include "kalkor/engine/vibration/subspace_band.h"

#include <algorithm>
#include <cmath>

#include "kalkor/engine/solution/elimination.h"

namespace tarvo {

namespace {

// Reports a few hundred times per pass, and at its end.
class RowReporter {
 public:
  // A total of 1000 gives a step of 5; below 200 the quotient is 0, and the floor of 1 keeps the
  // modulo from dividing by zero.
  RowReporter(const BandSolveProgress& progress, SolverOperation op, std::int64_t total)
      : progress_(progress), op_(op), total_(total), step_(std::max<std::int64_t>(1, total / 200)) {}
  Status operator()(std::int64_t done) const {
    if (!progress_ || (done % step_ != 0 && done != total_)) return Status::ok();
    return progress_(op_, done, total_);
  }

 private:
  const BandSolveProgress& progress_;
  SolverOperation op_;
  std::int64_t total_;
  std::int64_t step_;
};

}  // namespace

Result<std::int64_t> FactorBandedMatrix(BandRows& band, std::span<const double> assembledDiagonal,
                                        const BandSolveProgress& progress) {
  const std::int64_t N = band.rowCount();
  const std::int32_t b = band.band();
  const RowReporter report(progress, SolverOperation::Decomposition, N);
  std::int64_t vanished = 0;
  for (std::int64_t i = 0; i < N; ++i) {
    if (Status s = report(i + 1); !s) return s;
    double* ri = band.row(i);
    const double p = ri[0];
    if (p == 0) {
      ++vanished;
      continue;
    }
    // A row without an assembled diagonal gets 0 here, which leaves just the absolute limit in
    // force.
    const double original = i < static_cast<std::int64_t>(assembledDiagonal.size())
                                ? std::fabs(assembledDiagonal[static_cast<std::size_t>(i)])
                                : 0.0;
    if (std::fabs(p) < kAbsolutePivotLimit || std::fabs(p) < kRelativePivotLimit * original) {
      ri[0] = 0;
      ++vanished;
      continue;
    }
    const std::int32_t reach = static_cast<std::int32_t>(std::min<std::int64_t>(b, N - i));
    for (std::int32_t c = 1; c < reach; ++c) {
      const double a = ri[c];
      if (a == 0) continue;
      const double f = a / p;
      double* rr = band.row(i + c);
      // Column i + d sits at offset d - c in row i + c, so only the upper half is updated. With p
      // = 4 and ri[1] = 2, f is 0.5 and the next diagonal loses 1.
      for (std::int32_t d = c; d < reach; ++d)
        if (ri[d] != 0) rr[d - c] -= ri[d] * f;
    }
  }
  return vanished;
}

void ForwardReduceVectors(const BandRows& factor, VectorBlock& vectors) {
  const std::int64_t N = factor.rowCount();
  const std::int32_t b = factor.band();
  for (std::size_t v = 0; v < vectors.columns(); ++v) {
    double* x = vectors.column(v);
    for (std::int64_t i = 0; i < N; ++i) {
      const double* ri = factor.row(i);
      if (ri[0] == 0 || x[i] == 0) continue;
      // The quotient is used for the updates only; x[i] stays undivided, because the back
      // substitution divides by the pivot itself.
      const double xi = x[i] / ri[0];
      const std::int32_t reach = static_cast<std::int32_t>(std::min<std::int64_t>(b, N - i));
      for (std::int32_t c = 1; c < reach; ++c)
        if (ri[c] != 0) x[i + c] -= xi * ri[c];
    }
  }
}

Result<bool> BackSubstituteVectors(const BandRows& factor, VectorBlock& vectors, const BandSolveProgress& progress) {
  const std::int64_t N = factor.rowCount();
  const std::int32_t b = factor.band();
  if (N == 0) return true;
  const std::int64_t total = N * static_cast<std::int64_t>(vectors.columns());
  const RowReporter report(progress, SolverOperation::Displacements, total);
  std::int64_t done = 0;
  for (std::size_t v = 0; v < vectors.columns(); ++v) {
    double* x = vectors.column(v);
    for (std::int64_t i = N - 1; i >= 0; --i) {
      if (Status s = report(++done); !s) return s;
      const double* ri = factor.row(i);
      const std::int32_t reach = static_cast<std::int32_t>(std::min<std::int64_t>(b, N - i));
      double sum = x[i];
      for (std::int32_t c = 1; c < reach; ++c)
        if (ri[c] != 0) sum -= ri[c] * x[i + c];
      // A zero pivot is met in the first vector already, after the entries below it were
      // overwritten, so on false that column mixes solved and merely reduced values.
      if (ri[0] == 0) return false;
      x[i] = sum / ri[0];
    }
  }
  return true;
}

}  // namespace tarvo
