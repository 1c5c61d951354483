// The ordering run ahead on its own thread: taken when the assembled matrix
// has the pattern it ordered, dropped when not, and either way the solve
// gives the displacements of the plain solve to the bit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kalkor/engine/solution/sparse_cholesky.h"

namespace tarvo {
namespace {

// A chain of springs along equations 1..n, fixed before the first, bar i of
// stiffness i + 1 kN/m, 10 kN pulling at the free end; `closing` adds a
// bar of no stiffness from equation 1 to n, which changes only the pattern.
AssemblyInput chain(std::int32_t n, bool closing) {
  std::vector<TElementMatrixRec> bars;
  for (std::int32_t i = 0; i < n; ++i) {
    TElementMatrixRec bar;
    bar.dofPerNode = 1;
    bar.equations[0] = i;
    bar.equations[1] = i + 1;
    const double k = i + 1;
    bar.stiffness(0, 0) = bar.stiffness(1, 1) = k;
    bar.stiffness(0, 1) = bar.stiffness(1, 0) = -k;
    bars.push_back(bar);
  }
  if (closing) {
    TElementMatrixRec bar;
    bar.dofPerNode = 1;
    bar.equations[0] = 1;
    bar.equations[1] = n;
    bars.push_back(bar);
  }
  AssemblyInput in;
  in.equations = n;
  in.band = n;
  in.cases = 1;
  in.barCount = bars.size();
  in.barRange = [bars](std::size_t i) {
    return EquationRange{std::max(bars[i].equations[0], 1), bars[i].equations[1]};
  };
  in.readBar = [bars](std::size_t i) -> Result<TElementMatrixRec> { return bars[i]; };
  in.loads.push_back({n, 1, 10.0});
  return in;
}

std::vector<double> solved(SparseCholesky& sparse, const AssemblyInput& in) {
  EXPECT_TRUE(sparse.assemble(in));
  EXPECT_TRUE(sparse.analyse().value());
  EXPECT_EQ(sparse.factorise().value(), SparseFactorOutcome::Factorised);
  std::vector<double> u = sparse.loads();
  EXPECT_TRUE(sparse.solve(u.data(), 1));
  EXPECT_EQ(sparse.analyses(), 1);
  return u;
}

TEST(SparseAnalysisAhead, TheSolveIsThePlainOneWhetherTheOrderingIsTakenOrNot) {
  // Past the size from which the order is a nested dissection.
  constexpr std::int32_t n = 3500;
  const AssemblyInput in = chain(n, false);
  SparseCholesky plain;
  const std::vector<double> expected = solved(plain, in);
  // Each bar carries the 10 kN: u_j = 10 * sum of 1/(i + 1) over the bars
  // up to j.
  double u = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    u += 10.0 / j;
    ASSERT_NEAR(expected[static_cast<std::size_t>(j - 1)], u, 1e-9 * u) << j;
  }

  for (const bool samePattern : {true, false}) {
    SCOPED_TRACE(samePattern ? "the ordering ahead is taken" : "the pattern changed");
    SparseCholesky ahead;
    ahead.analyseAhead(chain(n, !samePattern));
    EXPECT_EQ(solved(ahead, in), expected);
    EXPECT_EQ(ahead.operationCount(), plain.operationCount());
  }

  // Ended before the solve asked for it: the thread is waited for.
  SparseCholesky dropped;
  dropped.analyseAhead(in);
}

}  // namespace
}  // namespace tarvo
