#pragma once
// Small banded systems for the assembly and elimination tests: random
// symmetric positive definite ones made of 12 x 12 elements, and truss
// models built with the engine's own truss element. Each gives the dense
// matrix and load columns for an independent solve with Eigen.

#include <Eigen/Dense>

#include <filesystem>
#include <random>
#include <vector>

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/solution/block_sizing.h"
#include "kalkor/engine/solution/elimination.h"
#include "kalkor/engine/model/half_band.h"
#include "kalkor/engine/elements/truss_element.h"

namespace tarvo::test {

struct BandedModel {
  std::int64_t N = 0;
  std::int32_t c = 1;
  std::vector<TElementMatrixRec> bars;
  std::vector<EquationTerm> springs;
  std::vector<LoadTerm> loads;

  std::int32_t band() const {
    HalfBand band;
    for (const auto& bar : bars) band.add(equationRange(bar.equations));
    return std::max(band.width(), 1);
  }
  AssemblyInput input() const {
    AssemblyInput in;
    in.equations = N;
    in.band = band();
    in.cases = c;
    in.barCount = bars.size();
    in.barRange = [this](std::size_t i) { return equationRange(bars[i].equations); };
    in.readBar = [this](std::size_t i) -> Result<TElementMatrixRec> { return bars[i]; };
    in.springs = springs;
    in.loads = loads;
    return in;
  }
  Eigen::MatrixXd dense() const {
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(N, N);
    for (const auto& bar : bars) {
      const int n = 2 * bar.dofPerNode;
      for (int r = 0; r < n; ++r)
        for (int s = 0; s < n; ++s)
          if (bar.equations[r] > 0 && bar.equations[s] > 0)
            k(bar.equations[r] - 1, bar.equations[s] - 1) += bar.stiffness(r, s);
    }
    for (const auto& s : springs) k(s.equation - 1, s.equation - 1) += s.value;
    for (int i = 0; i < N; ++i)
      if (k(i, i) == 0) k(i, i) = kFreeEquationDiagonal;
    return k;
  }
  Eigen::MatrixXd rhs() const {
    Eigen::MatrixXd f = Eigen::MatrixXd::Zero(N, c);
    for (const auto& l : loads) f(l.equation - 1, l.column - 1) += l.value;
    return f;
  }
};

// N equations; every element couples 12 equations within a window of
// `band`, so the half band is at most `band` (band >= 12).
inline BandedModel randomModel(std::int64_t N, std::int32_t band, std::int32_t c, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  BandedModel m;
  m.N = N;
  m.c = c;
  for (std::int64_t start = 1; start <= N; start += 5) {
    const std::int64_t windowEnd = std::min<std::int64_t>(N, start + band - 1);
    std::vector<std::int32_t> pool;
    for (std::int64_t e = start; e <= windowEnd; ++e) pool.push_back(static_cast<std::int32_t>(e));
    std::shuffle(pool.begin() + 1, pool.end(), gen);
    // The window's last equation takes part, so a full window spans the band.
    if (pool.size() > 12) std::swap(pool[11], pool.back());
    TElementMatrixRec bar;
    bar.dofPerNode = 6;
    for (int k = 0; k < 12; ++k) bar.equations[k] = k < static_cast<int>(pool.size()) ? pool[k] : 0;
    Eigen::Matrix<double, 12, 12> g;
    for (int r = 0; r < 12; ++r)
      for (int s = 0; s < 12; ++s) g(r, s) = value(gen);
    const Eigen::Matrix<double, 12, 12> k = 1e4 * g * g.transpose();
    for (int r = 0; r < 12; ++r)
      for (int s = 0; s < 12; ++s) bar.stiffness(r, s) = k(r, s);
    m.bars.push_back(bar);
  }
  for (std::int64_t e = 1; e <= N; e += 7) m.springs.push_back({static_cast<std::int32_t>(e), 5e3});
  for (std::int32_t col = 1; col <= c; ++col)
    for (std::int64_t e = col; e <= N; e += 3) m.loads.push_back({static_cast<std::int32_t>(e), col, 10 * value(gen)});
  return m;
}

struct TrussBar {
  int node1, node2;  // 1-based
  double EA;         // kN
};
struct TrussSupport {
  int node;
  std::array<double, 3> stiffness;  // UX, UY, UZ; 0 = free
};

// A space truss with three equations per node, numbered node by node.
inline BandedModel trussModel(const std::vector<Vec3>& nodes, const std::vector<TrussBar>& bars,
                              const std::vector<TrussSupport>& supports) {
  BandedModel m;
  m.N = static_cast<std::int64_t>(3 * nodes.size());
  auto eq = [](int node) {
    return std::array<std::int32_t, 3>{3 * node - 2, 3 * node - 1, 3 * node};
  };
  for (const TrussBar& b : bars) {
    TrussBarInput in;
    in.axis = nodes[b.node2 - 1] - nodes[b.node1 - 1];
    in.first.material.E = b.EA;
    in.first.section.A = 1;
    in.equations1 = eq(b.node1);
    in.equations2 = eq(b.node2);
    m.bars.push_back(buildTrussElement(in)->matrices);
  }
  for (const TrussSupport& s : supports)
    for (int k = 0; k < 3; ++k)
      if (s.stiffness[k] != 0) m.springs.push_back({eq(s.node)[k], s.stiffness[k]});
  return m;
}

struct Solved {
  SolveCode code = 0;
  std::vector<std::vector<double>> columns;
};

// Plans, assembles and solves in `folder`; the displacements are read back
// from "Disp.$$$".
struct SolveSetup {
  std::int32_t divisor = 0;                           // header block divisor
  std::uint64_t planBytes = std::uint64_t{1} << 32;   // memory when the blocks are planned
  std::uint64_t gatherBytes = std::uint64_t{1} << 32; // memory when the displacements are gathered
  double relativeLimit = kRelativePivotLimit;
  EliminationProgress progress;
};

inline Solved solve(const BandedModel& m, const std::filesystem::path& folder, const SolveSetup& setup = {},
                    BlockPlan* planned = nullptr) {
  const AssemblyInput in = m.input();
  const BlockSizing sizing = PlanBlocks({m.N, in.band, m.c, setup.planBytes, setup.divisor, false});
  EXPECT_EQ(sizing.failure, BlockSizingFailure::None);
  if (planned) *planned = sizing.plan;
  auto sys = AssembleBlocks(in, sizing.plan, folder);
  EXPECT_TRUE(sys.isOk()) << sys.message();
  Solved out;
  auto code = SolveBanded(*sys, {setup.gatherBytes, setup.relativeLimit}, setup.progress);
  EXPECT_TRUE(code.isOk()) << code.message();
  out.code = *code;
  if (out.code > 0) return out;
  for (std::int32_t k = 1; k <= m.c; ++k) {
    auto column = ReadDisplacementVector(folder / kDisplacementFileName, m.N, k);
    EXPECT_TRUE(column.isOk()) << column.message();
    out.columns.push_back(*column);
  }
  return out;
}

}  // namespace tarvo::test
