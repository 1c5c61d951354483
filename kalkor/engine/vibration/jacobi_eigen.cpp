#include "kalkor/engine/vibration/jacobi_eigen.h"

#include <cmath>

namespace tarvo {

namespace {

// Relative error assumed in the entries of the reduced matrices (they come
// from long sums over the whole structure). A pair whose rotation terms all
// lie within it stands for a repeated eigenvalue: K is then a multiple of M
// on the pair, and its terms are nothing but roundoff.
constexpr double kPairNoise = 1e-10;

bool positiveDiagonals(const SquareMatrix& K, const SquareMatrix& M) {
  for (std::size_t i = 0; i < K.size(); ++i)
    if (!(K(i, i) > 0) || !(M(i, i) > 0)) return false;
  return true;
}

double coupling(const SquareMatrix& A, std::size_t j, std::size_t k) {
  return A(j, k) * A(j, k) / (A(j, j) * A(k, k));
}

// The factors of the rotation that zeroes K(j, k) and M(j, k): column j
// gains cg times column k, column k gains ca times column j.
struct Rotation {
  bool ok = false;
  double ca = 0;
  double cg = 0;
};

Rotation rotationOf(const SquareMatrix& K, const SquareMatrix& M, std::size_t j, std::size_t k) {
  const double akk = M(j, k) * K(k, k) - K(j, k) * M(k, k);
  const double ajj = M(j, k) * K(j, j) - K(j, k) * M(j, j);
  const double ab = K(j, j) * M(k, k) - K(k, k) * M(j, j);
  const double sa = std::fabs(M(j, k) * K(k, k)) + std::fabs(K(j, k) * M(k, k));
  const double sj = std::fabs(M(j, k) * K(j, j)) + std::fabs(K(j, k) * M(j, j));
  const double sb = std::fabs(K(j, j) * M(k, k)) + std::fabs(K(k, k) * M(j, j));

  // Equal quotients on the pair: every vector of it is an eigenvector, so
  // the pair is only made M-orthogonal (the branch of a zero denominator).
  auto orthogonalise = [&]() -> Rotation {
    if (K(k, k) == 0) return {};
    return {true, 0.0, -K(j, k) / K(k, k)};
  };
  if (std::fabs(akk) <= kPairNoise * sa && std::fabs(ajj) <= kPairNoise * sj && std::fabs(ab) <= kPairNoise * sb)
    return orthogonalise();

  double check = (ab * ab + 4 * akk * ajj) / 4;
  if (check < 0) {
    // Never negative for a positive definite M; a negative value within the
    // roundoff of its terms is a zero.
    if (-check > kPairNoise * (sb * sb + 2 * sa * sj)) return {};
    check = 0;
  }
  const double root = std::sqrt(check);
  const double d1 = ab / 2 + root;
  const double d2 = ab / 2 - root;
  const double den = std::fabs(d2) > std::fabs(d1) ? d2 : d1;
  if (std::fabs(den) <= kPairNoise * (sb / 2 + std::sqrt(sa * sj))) return orthogonalise();
  return {true, akk / den, -ajj / den};
}

// Applies the rotation to the upper triangle of A.
void rotate(SquareMatrix& A, std::size_t j, std::size_t k, const Rotation& r) {
  const std::size_t n = A.size();
  for (std::size_t i = 0; i < j; ++i) {
    const double aj = A(i, j), ak = A(i, k);
    A(i, j) = aj + r.cg * ak;
    A(i, k) = ak + r.ca * aj;
  }
  for (std::size_t i = k + 1; i < n; ++i) {
    const double aj = A(j, i), ak = A(k, i);
    A(j, i) = aj + r.cg * ak;
    A(k, i) = ak + r.ca * aj;
  }
  for (std::size_t i = j + 1; i < k; ++i) {
    const double aj = A(j, i), ak = A(i, k);
    A(j, i) = aj + r.cg * ak;
    A(i, k) = ak + r.ca * aj;
  }
  const double akk = A(k, k);
  A(k, k) = akk + r.ca * r.ca * A(j, j) + 2 * r.ca * A(j, k);
  A(j, j) = A(j, j) + r.cg * r.cg * akk + 2 * r.cg * A(j, k);
  A(j, k) = 0;
}

}  // namespace

SquareMatrix SquareMatrix::identity(std::size_t n) {
  SquareMatrix m(n);
  for (std::size_t i = 0; i < n; ++i) m(i, i) = 1;
  return m;
}

void SquareMatrix::mirrorUpper() {
  for (std::size_t r = 1; r < n_; ++r)
    for (std::size_t c = 0; c < r; ++c) (*this)(r, c) = (*this)(c, r);
}

JacobiResult SolveGeneralizedJacobi(SquareMatrix& K, SquareMatrix& M, SquareMatrix& Q, std::vector<double>& lambda) {
  const std::size_t n = K.size();
  JacobiResult result;
  Q = SquareMatrix::identity(n);
  lambda.assign(n, 0.0);
  if (!positiveDiagonals(K, M)) return result;
  std::vector<double> previous(n);
  for (std::size_t i = 0; i < n; ++i) previous[i] = lambda[i] = K(i, i) / M(i, i);
  result.ok = true;
  if (n == 1) return result;

  for (int sweep = 1; sweep <= kJacobiSweepLimit; ++sweep) {
    result.sweeps = sweep;
    const double threshold = std::pow(0.01, 2 * sweep);
    for (std::size_t j = 0; j + 1 < n; ++j) {
      for (std::size_t k = j + 1; k < n; ++k) {
        if (coupling(K, j, k) < threshold && coupling(M, j, k) < threshold) continue;
        const Rotation r = rotationOf(K, M, j, k);
        if (!r.ok) {
          result.ok = false;
          return result;
        }
        rotate(K, j, k, r);
        rotate(M, j, k, r);
        for (std::size_t i = 0; i < n; ++i) {
          const double xj = Q(i, j), xk = Q(i, k);
          Q(i, j) = xj + r.cg * xk;
          Q(i, k) = xk + r.ca * xj;
        }
      }
    }
    if (!positiveDiagonals(K, M)) {
      result.ok = false;
      return result;
    }
    bool settled = true;
    for (std::size_t i = 0; i < n; ++i) {
      lambda[i] = K(i, i) / M(i, i);
      if (std::fabs(lambda[i] - previous[i]) > kJacobiTolerance * previous[i]) settled = false;
    }
    const double couplingLimit = kJacobiTolerance * kJacobiTolerance;
    for (std::size_t j = 0; settled && j + 1 < n; ++j)
      for (std::size_t k = j + 1; settled && k < n; ++k)
        if (coupling(K, j, k) >= couplingLimit || coupling(M, j, k) >= couplingLimit) settled = false;
    if (settled) break;
    previous = lambda;
  }
  K.mirrorUpper();
  M.mirrorUpper();
  return result;
}

}  // namespace tarvo
