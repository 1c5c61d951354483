#include "kalkor/engine/vibration/subspace_iteration.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <random>

namespace tarvo {
namespace {

TEST(SubspaceSize, VectorsAndLoweringOfTheFrequencies) {
  struct Case {
    int wanted;
    std::int32_t masses;
    SubspaceSize expected;
  };
  const Case cases[] = {
      {8, 100, {8, 16}},  // 2p up to 8
      {9, 100, {9, 17}},  // p + 8 beyond
      {3, 6, {3, 6}},     // fits exactly
      {3, 5, {2, 4}},     // lowered to what the masses allow
      {1, 1, {0, 0}},     // a single mass: not even one frequency
      {0, 10, {0, 0}},    // none asked for
  };
  for (const Case& c : cases) {
    const SubspaceSize got = ChooseSubspaceSize(c.wanted, c.masses);
    EXPECT_EQ(got.frequencies, c.expected.frequencies) << c.wanted << " of " << c.masses;
    EXPECT_EQ(got.vectors, c.expected.vectors) << c.wanted << " of " << c.masses;
  }
}

// The equations (1-based) of the unit start vectors, in column order.
std::vector<std::size_t> unitVectorEquations(const VectorBlock& v) {
  std::vector<std::size_t> at;
  for (std::size_t c = 1; c < v.columns(); ++c)
    for (std::size_t r = 0; r < v.rows(); ++r)
      if (v(r, c) == 1) at.push_back(r + 1);
  return at;
}

TEST(StartVectors, LargestRatiosWithTiesSplitAtTheParts) {
  struct Case {
    const char* name;
    std::vector<double> diagonal, masses;
    std::size_t vectors;
    std::vector<std::size_t> expected;
  };
  const std::vector<double> ones(6, 1.0);
  const Case cases[] = {
      {"distinct ratios", {1, 1, 1, 1, 1, 1}, {1, 5, 2, 6, 3, 4}, 4, {4, 2, 6}},
      // Six equal ratios, split at 3: the last one up to 3, then the last up to 6.
      {"all equal", ones, ones, 3, {3, 6}},
      // Equal largest at 1 and 5, split at 2 and 4 (N div 3 = 2).
      {"equal beyond the split", {1, 1, 1, 1, 1, 1}, {9, 1, 1, 1, 9, 1}, 3, {1, 5}},
      // A zero diagonal gives no ratio; stiffer equations give smaller ones.
      {"zero diagonal", {0, 2, 4, 1, 8, 1}, {5, 2, 2, 1, 1, 0}, 3, {2, 4}},
  };
  for (const Case& c : cases) {
    VectorBlock v(c.diagonal.size(), c.vectors);
    ASSERT_TRUE(BuildStartVectors(c.diagonal, c.masses, v)) << c.name;
    EXPECT_EQ(unitVectorEquations(v), c.expected) << c.name;
    for (std::size_t r = 0; r < v.rows(); ++r) EXPECT_EQ(v(r, 0), c.masses[r]) << c.name;
  }
}

TEST(StartVectors, TooFewPositiveRatios) {
  const std::vector<double> diagonal{1, 1, 0, 1}, masses{1, 0, 3, 1};
  VectorBlock enough(4, 3), tooMany(4, 4);
  EXPECT_TRUE(BuildStartVectors(diagonal, masses, enough));
  EXPECT_FALSE(BuildStartVectors(diagonal, masses, tooMany));
}

// A symmetric positive definite banded matrix: a chain of unit springs
// held at both ends, with small random couplings across the band, so that
// its lowest eigenvalues are well apart. And its band rows.
struct BandedCase {
  Eigen::MatrixXd dense;
  BandRows rows;
  std::vector<double> diagonal;
};

BandedCase randomBanded(int n, int band, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-0.05, 0.05);
  BandedCase c{Eigen::MatrixXd::Zero(n, n), BandRows(n, band, 0), {}};
  for (int i = 0; i < n; ++i) {
    c.dense(i, i) += 2;
    if (i + 1 < n) c.dense(i, i + 1) = c.dense(i + 1, i) = -1;
    for (int j = i + 2; j < std::min(n, i + band); ++j) {
      const double a = u(rng);
      c.dense(i, j) += a, c.dense(j, i) += a;
      c.dense(i, i) += std::fabs(a), c.dense(j, j) += std::fabs(a);
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < band && i + j < n; ++j) c.rows.row(i)[j] = c.dense(i, i + j);
    c.diagonal.push_back(c.dense(i, i));
  }
  return c;
}

TEST(BandSolve, OneFactorSolvesManyRightHandSides) {
  std::mt19937 rng(3);
  BandedCase c = randomBanded(40, 6, rng);
  const Eigen::MatrixXd rhs = Eigen::MatrixXd::Random(40, 5);
  VectorBlock x(40, 5);
  for (int col = 0; col < 5; ++col)
    for (int r = 0; r < 40; ++r) x(r, col) = rhs(r, col);
  auto vanished = FactorBandedMatrix(c.rows, c.diagonal);
  ASSERT_TRUE(vanished);
  EXPECT_EQ(*vanished, 0);
  ForwardReduceVectors(c.rows, x);
  auto solved = BackSubstituteVectors(c.rows, x);
  ASSERT_TRUE(solved && *solved);
  const Eigen::MatrixXd expected = c.dense.ldlt().solve(rhs);
  for (int col = 0; col < 5; ++col)
    for (int r = 0; r < 40; ++r) EXPECT_NEAR(x(r, col), expected(r, col), 1e-12);
}

TEST(BandSolve, AVanishedPivotFailsTheBackSubstitution) {
  // Two equal rows: the second pivot cancels to zero.
  BandRows rows(3, 2, 0);
  rows.row(0)[0] = 1, rows.row(0)[1] = 1;
  rows.row(1)[0] = 1, rows.row(1)[1] = 0;
  rows.row(2)[0] = 4;
  const std::vector<double> diagonal{1, 1, 4};
  auto vanished = FactorBandedMatrix(rows, diagonal);
  ASSERT_TRUE(vanished);
  EXPECT_EQ(*vanished, 1);
  VectorBlock x(3, 1);
  x(0, 0) = 1;
  ForwardReduceVectors(rows, x);
  auto solved = BackSubstituteVectors(rows, x);
  ASSERT_TRUE(solved);
  EXPECT_FALSE(*solved);
}

// The lowest eigenvalues of K x = lambda M x with M = diag(masses), by an
// independent dense solver.
std::vector<double> denseLowest(const Eigen::MatrixXd& K, const std::vector<double>& masses, int count) {
  Eigen::VectorXd m(static_cast<Eigen::Index>(masses.size()));
  for (std::size_t i = 0; i < masses.size(); ++i) m(static_cast<Eigen::Index>(i)) = masses[i];
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(K, Eigen::MatrixXd(m.asDiagonal()));
  return {solver.eigenvalues().data(), solver.eigenvalues().data() + count};
}

BandSystem systemOf(BandedCase& c, const std::vector<double>& masses) {
  BandSystem s;
  s.equations = c.rows.rowCount();
  s.band = c.rows.band();
  s.rows = std::move(c.rows);
  s.diagonal = c.diagonal;
  s.MassDiagonal = masses;
  return s;
}

TEST(SubspaceIteration, LowestModesOfABandedSystem) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.5, 2);
  BandedCase c = randomBanded(60, 5, rng);
  std::vector<double> masses;
  for (int i = 0; i < 60; ++i) masses.push_back(u(rng));
  const Eigen::MatrixXd K = c.dense;
  const std::vector<double> expected = denseLowest(K, masses, 3);
  BandSystem s = systemOf(c, masses);
  auto out = RunSubspaceIteration(s, {3, 6, 60, 1e-10});
  ASSERT_TRUE(out);
  ASSERT_EQ(out->status, kVibrationDone);
  EXPECT_GT(out->steps, 1);
  ASSERT_EQ(out->omega.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(out->omega[i] * out->omega[i], expected[i], 1e-9 * expected[i]) << i;
    EXPECT_LE(out->changes[i], 1e-10);
    // Each mode: K phi = lambda M phi, its largest component +1.
    Eigen::VectorXd phi(60);
    double largest = 0;
    for (int r = 0; r < 60; ++r) {
      phi(r) = out->modes(r, i);
      if (std::fabs(phi(r)) > std::fabs(largest)) largest = phi(r);
    }
    EXPECT_EQ(largest, 1.0);
    Eigen::VectorXd mphi = phi;
    for (int r = 0; r < 60; ++r) mphi(r) *= masses[static_cast<std::size_t>(r)];
    EXPECT_LT((K * phi - expected[i] * mphi).norm(), 1e-6 * (K * phi).norm()) << i;
  }
}

TEST(SubspaceIteration, StopsAtTheStepLimitWithTheLastApproximation) {
  std::mt19937 rng(9);
  BandedCase c = randomBanded(30, 4, rng);
  BandSystem s = systemOf(c, std::vector<double>(30, 1.0));
  int hooked = 0;
  SubspaceHooks hooks;
  hooks.stepStarting = [&hooked](int done) {
    EXPECT_EQ(done, hooked++);
    return Status::ok();
  };
  auto out = RunSubspaceIteration(s, {2, 4, 1, 1e-6}, hooks);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, kVibrationDone);
  EXPECT_EQ(out->steps, 1);
  EXPECT_EQ(hooked, 1);
  // Measured against zero before the first step.
  EXPECT_EQ(out->changes, (std::vector<double>{100, 100}));
}

TEST(SubspaceIteration, AStopByTheUserIsAnError) {
  std::mt19937 rng(9);
  BandedCase c = randomBanded(30, 4, rng);
  BandSystem s = systemOf(c, std::vector<double>(30, 1.0));
  SubspaceHooks hooks;
  hooks.stepStarting = [](int) { return Status::invalid("stop"); };
  EXPECT_FALSE(RunSubspaceIteration(s, {2, 4, 10, 1e-6}, hooks));
}

TEST(SubspaceIteration, IndefiniteStiffnessHasNoEigenvalues) {
  BandRows rows(4, 2, 0);
  // -0.5 is the eigenvalue of largest inverse: the iteration finds it first.
  const double diag[] = {2, -0.5, 2, 2};
  for (int i = 0; i < 4; ++i) rows.row(i)[0] = diag[i];
  BandSystem s;
  s.equations = 4;
  s.band = 2;
  s.rows = std::move(rows);
  s.diagonal = {2, -0.5, 2, 2};
  s.MassDiagonal = {1, 1, 1, 1};
  auto out = RunSubspaceIteration(s, {1, 2, 10, 1e-6});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->status, kNoEigenvalues);
}

}  // namespace
}  // namespace tarvo
