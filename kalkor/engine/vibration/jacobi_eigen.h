#pragma once
// The generalized Jacobi method for the small dense eigenproblem
// K Q = M Q Lambda of subspace iteration, K and M symmetric and M positive
// definite. Each rotation zeroes one off-diagonal pair of K and M at once;
// sweeps with a falling threshold repeat until the diagonal quotients settle
// and every coupling is negligible, or 15 sweeps were made.

#include <cstddef>
#include <vector>

namespace tarvo {

// A dense n x n matrix, row-major, indices from 0.
class SquareMatrix {
 public:
  SquareMatrix() = default;
  explicit SquareMatrix(std::size_t n) : n_(n), values_(n * n, 0.0) {}
  static SquareMatrix identity(std::size_t n);

  std::size_t size() const { return n_; }
  double& operator()(std::size_t r, std::size_t c) { return values_[r * n_ + c]; }
  double operator()(std::size_t r, std::size_t c) const { return values_[r * n_ + c]; }
  // Copies the upper triangle into the lower one.
  void mirrorUpper();

 private:
  std::size_t n_ = 0;
  std::vector<double> values_;
};

inline constexpr int kJacobiSweepLimit = 15;
// Relative settling of the quotients, and of the couplings squared.
inline constexpr double kJacobiTolerance = 1e-15;

struct JacobiResult {
  bool ok = false;  // false: a rotation could not be formed
  int sweeps = 0;
};

// Works on the upper triangles of `K` and `M` (both are left diagonal with
// their upper triangles mirrored); `Q` becomes the eigenvectors (columns),
// not yet scaled, and `lambda` the quotients K(i, i) / M(i, i). A run that
// does not settle within the sweep limit keeps its last values and counts as
// done. A pair whose two quotients coincide (a repeated eigenvalue) is
// orthogonalised instead of failing.
JacobiResult SolveGeneralizedJacobi(SquareMatrix& K, SquareMatrix& M, SquareMatrix& Q, std::vector<double>& lambda);

}  // namespace tarvo
