#include "kalkor/engine/vibration/jacobi_eigen.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <random>

namespace tarvo {
namespace {

SquareMatrix fromEigen(const Eigen::MatrixXd& a) {
  SquareMatrix m(static_cast<std::size_t>(a.rows()));
  for (Eigen::Index r = 0; r < a.rows(); ++r)
    for (Eigen::Index c = 0; c < a.cols(); ++c) m(r, c) = a(r, c);
  return m;
}

Eigen::MatrixXd toEigen(const SquareMatrix& m) {
  Eigen::MatrixXd a(m.size(), m.size());
  for (std::size_t r = 0; r < m.size(); ++r)
    for (std::size_t c = 0; c < m.size(); ++c) a(r, c) = m(r, c);
  return a;
}

Eigen::MatrixXd randomMatrix(int n, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  Eigen::MatrixXd v(n, n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) v(r, c) = u(rng);
  return v;
}

Eigen::MatrixXd randomSpd(int n, std::mt19937& rng) {
  const Eigen::MatrixXd v = randomMatrix(n, rng);
  return v * v.transpose() + n * Eigen::MatrixXd::Identity(n, n);
}

// Every returned pair satisfies K q = lambda M q for the matrices given, and
// the eigenvalues are those of an independent solver.
void expectSolves(const Eigen::MatrixXd& K, const Eigen::MatrixXd& M, const std::vector<double>& expected) {
  SquareMatrix k = fromEigen(K), m = fromEigen(M), Q;
  std::vector<double> lambda;
  ASSERT_TRUE(SolveGeneralizedJacobi(k, m, Q, lambda).ok);
  const Eigen::MatrixXd q = toEigen(Q);
  for (std::size_t i = 0; i < lambda.size(); ++i) {
    const Eigen::VectorXd qi = q.col(static_cast<Eigen::Index>(i));
    const Eigen::VectorXd residual = K * qi - lambda[i] * (M * qi);
    EXPECT_LT(residual.norm(), 1e-10 * (K * qi).norm()) << "pair " << i;
  }
  // The transformed M is diagonal: the vectors are M-orthogonal.
  const Eigen::MatrixXd modal = q.transpose() * M * q;
  for (Eigen::Index r = 0; r < modal.rows(); ++r)
    for (Eigen::Index c = 0; c < modal.cols(); ++c)
      if (r != c) {
        EXPECT_NEAR(modal(r, c), 0.0, 1e-10 * std::sqrt(modal(r, r) * modal(c, c)));
      }
  std::vector<double> sorted = lambda;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted.size(), expected.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_NEAR(sorted[i], expected[i], 1e-10 * expected[i]);
}

TEST(GeneralizedJacobi, RandomPairsAgreeWithADenseSolver) {
  std::mt19937 rng(7);
  for (int n : {2, 3, 6, 16}) {
    SCOPED_TRACE(n);
    const Eigen::MatrixXd K = randomSpd(n, rng), M = randomSpd(n, rng);
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> reference(K, M);
    const Eigen::VectorXd values = reference.eigenvalues();
    expectSolves(K, M, std::vector<double>(values.data(), values.data() + values.size()));
  }
}

TEST(GeneralizedJacobi, ExactlyRepeatedEigenvalueOfACoupledPair) {
  // K = 3 M on a pair that is coupled in both matrices: every vector is an
  // eigenvector, so the rotation terms all vanish.
  Eigen::MatrixXd M(2, 2);
  M << 2, 1, 1, 2;
  expectSolves(3 * M, M, {3, 3});
}

TEST(GeneralizedJacobi, RepeatedEigenvaluesAmongOthers) {
  // K = V' L V and M = V' V have the eigenvalues L whatever V is; the pairs
  // of equal values meet with nothing but roundoff in their terms.
  std::mt19937 rng(11);
  const Eigen::MatrixXd V = randomMatrix(6, rng);
  Eigen::VectorXd L(6);
  L << 1, 2, 2, 5, 5, 5;
  expectSolves(V.transpose() * L.asDiagonal() * V, V.transpose() * V, {1, 2, 2, 5, 5, 5});
}

TEST(GeneralizedJacobi, OneByOneIsItsQuotient) {
  SquareMatrix K(1), M(1), Q;
  K(0, 0) = 6;
  M(0, 0) = 2;
  std::vector<double> lambda;
  ASSERT_TRUE(SolveGeneralizedJacobi(K, M, Q, lambda).ok);
  EXPECT_EQ(lambda, std::vector<double>{3});
  EXPECT_EQ(Q(0, 0), 1);
}

TEST(GeneralizedJacobi, FailsOnANonPositiveDiagonal) {
  for (double kjj : {0.0, -1.0}) {
    SquareMatrix K(2), M = SquareMatrix::identity(2), Q;
    K(0, 0) = kjj;
    K(1, 1) = 1;
    K(0, 1) = K(1, 0) = 0.5;
    std::vector<double> lambda;
    EXPECT_FALSE(SolveGeneralizedJacobi(K, M, Q, lambda).ok) << kjj;
  }
}

}  // namespace
}  // namespace tarvo
