// The banded solver against dense solves, the windowed out-of-core path
// against the in-core one, and the pivot outcomes.

#include "kalkor/engine/solution/elimination.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kalkor/engine/tests/banded_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::BandedModel;
using test::randomModel;
using test::solve;
using test::SolveSetup;
using test::TempFolder;
using test::trussModel;

void expectMatchesDense(const BandedModel& m, const test::Solved& solved, double tolerance = 1e-9) {
  const Eigen::MatrixXd x = m.dense().ldlt().solve(m.rhs());
  ASSERT_EQ(solved.columns.size(), static_cast<std::size_t>(m.c));
  for (int k = 0; k < m.c; ++k) {
    const double scale = x.col(k).cwiseAbs().maxCoeff();
    for (int i = 0; i < m.N; ++i)
      EXPECT_NEAR(solved.columns[k][i], x(i, k), tolerance * scale) << "equation " << i + 1 << " column " << k + 1;
  }
}

TEST(BandedSolver, RandomPositiveDefiniteSystemsMatchDenseSolves) {
  struct Case { std::int64_t N; std::int32_t band, cases; unsigned seed; };
  for (const Case& c : {Case{12, 12, 1, 1}, Case{60, 12, 1, 2}, Case{150, 30, 3, 3}, Case{301, 98, 2, 4}}) {
    TempFolder dir;
    const BandedModel m = randomModel(c.N, c.band, c.cases, c.seed);
    EXPECT_EQ(m.band(), std::min<std::int32_t>(c.band, static_cast<std::int32_t>(c.N)));
    const auto solved = solve(m, dir.path());
    EXPECT_EQ(solved.code, 0);
    expectMatchesDense(m, solved);
  }
}

// Pivot rows are eliminated in blocks for the sake of the cache; every value
// still goes through the same operations in the same order as when one
// pivot at a time updates the rows below it, so the numbers are the same to
// the last bit: bands narrower and wider than a block, one and two blocks
// of rows in memory.
TEST(BandedSolver, BlockedEliminationRepeatsThePivotByPivotNumbers) {
  struct Case { std::int64_t N; std::int32_t band, cases, divisor; };
  for (const Case& c : {Case{301, 98, 2, 0}, Case{203, 20, 3, 0}, Case{257, 40, 1, 2}}) {
    SCOPED_TRACE("N " + std::to_string(c.N) + " band " + std::to_string(c.band));
    const BandedModel m = randomModel(c.N, c.band, c.cases, static_cast<unsigned>(c.N));
    TempFolder dir, reference;
    SolveSetup setup;
    setup.divisor = c.divisor;
    const auto solved = solve(m, dir.path(), setup);
    ASSERT_EQ(solved.code, 0);

    auto sys = AssembleBlocks(m.input(), {c.N, 1}, reference.path());
    ASSERT_TRUE(sys.isOk());
    BandRows& rows = sys->rows;
    const std::int32_t b = rows.band();
    for (std::int64_t i = 0; i < c.N; ++i) {
      double* ri = rows.row(i);
      for (std::int32_t j = 1; j < b; ++j) {
        const double a = ri[j];
        if (a == 0) continue;
        const double f = a / ri[0];
        double* rt = rows.row(i + j);
        for (std::int32_t s = 0; s < b - j; ++s) rt[s] -= f * ri[j + s];
        for (std::int32_t k = 0; k < c.cases; ++k) rt[b + k] -= f * ri[b + k];
        ri[j] = f;
      }
      for (std::int32_t k = 0; k < c.cases; ++k)
        if (ri[b + k] != 0) ri[b + k] /= ri[0];
    }
    for (std::int64_t i = c.N - 2; i >= 0; --i) {
      double* ri = rows.row(i);
      for (std::int32_t j = 1; j < b; ++j)
        if (ri[j] != 0)
          for (std::int32_t k = 0; k < c.cases; ++k) ri[b + k] -= ri[j] * rows.row(i + j)[b + k];
    }
    for (std::int32_t k = 0; k < c.cases; ++k)
      for (std::int64_t i = 0; i < c.N; ++i)
        ASSERT_EQ(solved.columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)], rows.row(i)[b + k])
            << "equation " << i + 1 << " column " << k + 1;
  }
}

TEST(BandedSolver, OutOfCoreGivesExactlyTheInCoreNumbers) {
  // b + c = 100 fills one record per row, 101 needs two; the block divisor
  // asks for 2..5 blocks, with N not a multiple of R except in the last case.
  struct Case { std::int64_t N; std::int32_t band, cases, divisor; std::int64_t rows, blocks; };
  for (const Case& c : {Case{301, 98, 2, 2, 150, 3}, Case{301, 98, 3, 3, 100, 4}, Case{257, 40, 4, 5, 51, 6},
                        Case{203, 20, 1, 4, 50, 5}, Case{240, 24, 2, 4, 60, 4}}) {
    SCOPED_TRACE("N " + std::to_string(c.N) + " divisor " + std::to_string(c.divisor));
    const BandedModel m = randomModel(c.N, c.band, c.cases, static_cast<unsigned>(c.N + c.divisor));
    ASSERT_EQ(m.band(), c.band);
    TempFolder inCore, outOfCore;
    BlockPlan single, windowed;
    const auto a = solve(m, inCore.path(), {}, &single);
    bool rowsOnDisk = false;
    SolveSetup setup;
    setup.divisor = c.divisor;
    setup.progress = [&](SolverOperation, std::int64_t, std::int64_t) {
      rowsOnDisk = rowsOnDisk || std::filesystem::exists(outOfCore / kEliminatedRowsFileName);
      return Status::ok();
    };
    const auto b = solve(m, outOfCore.path(), setup, &windowed);
    EXPECT_EQ(single.blocks, 1);
    EXPECT_EQ(windowed.rows, c.rows);
    EXPECT_EQ(windowed.blocks, c.blocks);
    EXPECT_TRUE(rowsOnDisk);
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(test::readBytes(inCore / kDisplacementFileName), test::readBytes(outOfCore / kDisplacementFileName));
    for (const char* name : {kAssembledRowsFileName, kEliminatedRowsFileName, kBackSubstitutedFileName})
      EXPECT_FALSE(std::filesystem::exists(outOfCore / name)) << name;
  }
}

TEST(BandedSolver, DisplacementsGatheredInPassesWhenMemoryIsShort) {
  // Memory for two columns of N values: the five columns are gathered from
  // "D.$$$" in three passes; a memory query that says nothing falls back to
  // the sizing's figure instead of dividing by zero.
  const BandedModel m = randomModel(203, 20, 5, 9);
  TempFolder reference;
  const auto a = solve(m, reference.path());
  for (std::uint64_t gatherBytes : {std::uint64_t{10 * 203 * 2 - 5}, std::uint64_t{0}}) {
    TempFolder dir;
    SolveSetup setup;
    setup.divisor = 3;
    setup.gatherBytes = gatherBytes;
    const auto b = solve(m, dir.path(), setup);
    EXPECT_EQ(a.columns, b.columns) << gatherBytes;
  }
}

TEST(BandedSolver, SingleBlockWritesNoRowFiles) {
  const BandedModel m = randomModel(60, 12, 2, 5);
  TempFolder dir;
  bool anyRowFile = false;
  SolveSetup setup;
  setup.progress = [&](SolverOperation, std::int64_t, std::int64_t) {
    for (const char* name : {kAssembledRowsFileName, kEliminatedRowsFileName, kBackSubstitutedFileName})
      anyRowFile = anyRowFile || std::filesystem::exists(dir / name);
    return Status::ok();
  };
  EXPECT_EQ(solve(m, dir.path(), setup).code, 0);
  EXPECT_FALSE(anyRowFile);
}

TEST(BandedSolver, PivotOutcomes) {
  struct Case {
    const char* name;
    std::vector<EquationTerm> springs;
    std::vector<double> loads;
    SolveCode code;
    std::vector<double> displacements;
  };
  const std::vector<Case> cases = {
      // Negative pivot: solved, flagged.
      {"negative", {{1, 4}, {2, -2}}, {8, 4}, -1, {2, -2}},
      // An equation without stiffness is held by 1e20.
      {"free", {{1, 4}}, {8, 5}, 0, {2, 5e-20}},
      // 1e-20 still passes; anything smaller vanishes.
      {"at limit", {{1, 4}, {2, 1e-20}}, {8, 1e-20}, 0, {2, 1}},
      {"below limit", {{1, 4}, {2, 0.9e-20}}, {8, 1}, 2, {}},
      // A pivot that is not a finite number vanishes as well.
      {"not a number", {{1, 4}, {2, std::nan("")}}, {8, 1}, 2, {}},
      {"infinite", {{1, HUGE_VAL}, {2, 4}}, {8, 1}, 1, {}},
  };
  for (const Case& c : cases) {
    BandedModel m;
    m.N = 2;
    m.springs = c.springs;
    for (int i = 0; i < 2; ++i) m.loads.push_back({i + 1, 1, c.loads[i]});
    TempFolder dir;
    const auto solved = solve(m, dir.path());
    EXPECT_EQ(solved.code, c.code) << c.name;
    if (c.code > 0) {
      EXPECT_FALSE(std::filesystem::exists(dir / kDisplacementFileName)) << c.name;
      continue;
    }
    for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(solved.columns[0][i], c.displacements[i]) << c.name;
  }
}

TEST(BandedSolver, BandEntriesPastTheLastEquationAreNeverFollowed) {
  // Two equations in a band of three: the entries that would couple them to
  // a third equation hold NaN, as a damaged model could leave there. The
  // solve reads only the rows that exist: [4 1; 1 4] x = [5 5] gives x = 1.
  TempFolder dir;
  BandSystem sys;
  sys.equations = 2;
  sys.band = 3;
  sys.cases = 1;
  sys.plan.rows = 2;
  sys.plan.blocks = 1;
  sys.folder = dir.path();
  sys.rows = BandRows(2, 3, 1);
  const double nan = std::nan("");
  const double rows[2][4] = {{4, 1, nan, 5}, {4, nan, nan, 5}};
  for (int r = 0; r < 2; ++r) std::copy(rows[r], rows[r] + 4, sys.rows.row(r));
  sys.diagonal = {4, 4};
  auto code = SolveBanded(sys);
  ASSERT_TRUE(code.isOk()) << code.message();
  EXPECT_EQ(*code, 0);
  auto x = ReadDisplacementVector(dir / kDisplacementFileName, 2, 1);
  ASSERT_TRUE(x.isOk()) << x.message();
  EXPECT_DOUBLE_EQ((*x)[0], 1.0);
  EXPECT_DOUBLE_EQ((*x)[1], 1.0);
}

// A plane truss in a skewed plane through the Y axis: a square of four bars
// without a diagonal on a pin and a roller, out-of-plane freedoms held.
BandedModel swayingSquare() {
  const double R = 1e10, c = std::cos(0.37), s = std::sin(0.37);
  auto at = [&](double x, double z) { return Vec3{c * x - s * z, 0, s * x + c * z}; };
  return trussModel({at(0, 0), at(4.1, 0.2), at(4.3, 3.1), at(0.2, 2.9)},
                    {{1, 2, 4e5}, {2, 3, 4e5}, {3, 4, 4e5}, {4, 1, 4e5}},
                    {{1, {R, R, R}}, {2, {0, R, R}}, {3, {0, R, 0}}, {4, {0, R, 0}}});
}

TEST(BandedSolver, MechanismHeldByStiffSpringsIsSingular) {
  // Roundoff leaves a pivot of about 1e-15 of its diagonal, far above the
  // absolute limit: judged by the absolute limit alone the solve passes
  // with a negative pivot. Judged against the diagonal it is singular at the
  // last equation of the sway (node 4, UZ).
  BandedModel m = swayingSquare();
  m.loads = {{7, 1, 10.0}};
  TempFolder a, b;
  SolveSetup absoluteOnly;
  absoluteOnly.relativeLimit = 0;
  EXPECT_LE(solve(m, a.path(), absoluteOnly).code, 0);
  EXPECT_EQ(solve(m, b.path()).code, 12);
}

TEST(BandedSolver, StiffAndSoftModelsAreNotSingular) {
  const double R = 1e10;
  // A 1e10 link floating on springs of 1 kN/m; a 1e8 bar between a rigid
  // support and a 1e3 bar.
  for (BandedModel m : {trussModel({{0, 0, 0}, {1, 0, 0}}, {{1, 2, 1e10}}, {{1, {1, R, R}}, {2, {1, R, R}}}),
                        trussModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2, 1e8}, {2, 3, 1e3}},
                                   {{1, {R, R, R}}, {2, {0, R, R}}, {3, {0, R, R}}})}) {
    m.loads = {{static_cast<std::int32_t>(m.N - 2), 1, 10.0}};
    TempFolder dir;
    const auto solved = solve(m, dir.path());
    EXPECT_EQ(solved.code, 0);
    expectMatchesDense(m, solved, 1e-6);
  }
}

TEST(BlockSizing, Plans) {
  struct Case {
    std::int64_t N;
    std::int32_t b, c, divisor;
    std::uint64_t bytes;
    bool dynamics;
    std::int64_t rows, blocks;
    BlockSizingFailure failure;
  };
  const auto none = BlockSizingFailure::None;
  for (const Case& c : {
           Case{1000, 50, 3, 0, 1u << 30, false, 1000, 1, none},
           // 10 x 54 x 300 bytes hold 300 rows of 54 values.
           Case{1000, 50, 3, 0, 10 * 54 * 300, false, 300, 4, none},
           Case{1000, 50, 3, 3, 1u << 30, false, 333, 4, none},
           // The memory query gave nothing: the fallback figure.
           Case{1000, 50, 3, 0, 0, false, 1000, 1, none},
           Case{1000, 50, 3, 0, 10 * 54 * 40, false, 40, 0, BlockSizingFailure::BandTooWide},
           Case{1000, 50, 3, 100, 1u << 30, false, 10, 0, BlockSizingFailure::BandTooWide},
           Case{1000, 50, 3, 2, 1u << 30, true, 500, 2, BlockSizingFailure::DynamicsTooLarge},
           Case{0, 0, 3, 0, 1u << 30, false, 0, 0, BlockSizingFailure::NoEquations},
       }) {
    const BlockSizing s = PlanBlocks({c.N, c.b, c.c, c.bytes, c.divisor, c.dynamics});
    EXPECT_EQ(s.failure, c.failure) << c.N << " " << c.bytes << " " << c.divisor;
    if (c.failure == BlockSizingFailure::NoEquations) continue;
    EXPECT_EQ(s.plan.rows, c.rows) << c.bytes << " " << c.divisor;
    if (c.failure != BlockSizingFailure::BandTooWide) {
      EXPECT_EQ(s.plan.blocks, c.blocks);
    }
  }
  EXPECT_EQ(blockSizingMessage(BlockSizingFailure::BandTooWide),
            (SolverMessage{"BŁĄD", "Za mało pamięci lub", "Za duże pasmo"}));
  EXPECT_EQ(blockSizingMessage(BlockSizingFailure::DynamicsTooLarge),
            (SolverMessage{"INFORMACJA", "Za duże zadanie dla", "dynamiki"}));
}

TEST(BlockSizing, DiskNeedCountsWholeRecords) {
  // b + c = 101: two 1000-byte records per row in A and in B.
  const std::int64_t N = 250;
  const std::int64_t disp = 2 * 3 * 1000;  // ceil(250 / 100) records per column
  EXPECT_EQ(solutionScratchBytes(N, 99, 2, {250, 1}), disp);
  EXPECT_EQ(solutionScratchBytes(N, 99, 2, {100, 3}), disp + 2 * N * 2 * 1000 + N * 2 * 10);
}

}  // namespace
}  // namespace tarvo
