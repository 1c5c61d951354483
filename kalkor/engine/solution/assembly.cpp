/*
 * Sums stiffness and load terms into the upper band of a symmetric system, one block of
 * consecutive equations at a time. AssembleBlocks runs over the inputs again for each block, and
 * the adders keep only the terms whose row lies in it. Once a block's sums are complete, zero
 * diagonals are replaced, the diagonals are copied out and, with several blocks, the rows go to
 * disk. SolveBanded then works on the returned BandSystem.
 */
#include "kalkor/engine/solution/assembly.h"

#include <algorithm>
#include <optional>

#include "kalkor/engine/scratch/banded_scratch_files.h"

namespace tarvo {

namespace {

// Equations count from 1 and 0 means none, hence the first test. With first = 401 and 400 rows,
// 401 to 800 pass.
bool inBlock(const BandRows& block, std::int64_t first, std::int32_t equation) {
  return equation > 0 && equation >= first && equation - first < block.rowCount();
}

// Both ends are inclusive. An overlap only means that the bar must be read; whether it has an
// equation in the block is left to the adder.
bool meetsBlock(const EquationRange& range, std::int64_t first, std::int64_t last) {
  return !range.empty() && range.lowest <= last && range.highest >= first;
}

void addBarMasses(std::vector<double>& masses, const TElementMatrixRec& bar) {
  const int perNode = bar.dofPerNode;
  for (int m = 0; m < 3; ++m) {
    const std::int32_t q1 = bar.equations[static_cast<std::size_t>(m)];
    // The second end's equations start at perNode, while its masses start at 3 whatever perNode
    // is.
    const std::int32_t q2 = bar.equations[static_cast<std::size_t>(perNode + m)];
    if (q1 > 0) masses[static_cast<std::size_t>(q1 - 1)] += bar.masses[static_cast<std::size_t>(m)];
    if (q2 > 0) masses[static_cast<std::size_t>(q2 - 1)] += bar.masses[static_cast<std::size_t>(m + 3)];
  }
}

}  // namespace

void addBarToBlock(BandRows& block, std::int64_t first, const TElementMatrixRec& bar) {
  const int n = 2 * bar.dofPerNode;
  const std::int32_t b = block.band();
  for (int k = 0; k < n; ++k) {
    const std::int32_t qk = bar.equations[static_cast<std::size_t>(k)];
    if (!inBlock(block, first, qk)) continue;
    double* row = block.row(qk - first);
    for (int l = 0; l < n; ++l) {
      const std::int32_t ql = bar.equations[static_cast<std::size_t>(l)];
      const double value = bar.stiffness(k, l);
      if (ql <= 0 || value == 0) continue;
      const std::int32_t j = ql - qk;
      // Only the upper triangle is stored: equations 5 and 8 meet at j = 3 in the row of 5, and
      // the mirrored pair, j = -3, is dropped. The band must exceed the largest such distance, or
      // stiffness is lost without an error.
      if (j >= 0 && j < b) row[j] += value;
    }
  }
}

void addTermToBlock(BandRows& block, std::int64_t first, const EquationTerm& spring) {
  if (spring.value != 0 && inBlock(block, first, spring.equation)) block.row(spring.equation - first)[0] += spring.value;
}

void addFoundationToBlock(BandRows& block, std::int64_t first, const FoundationBlocks& element) {
  const std::int32_t b = block.band();
  for (const FoundationBlocks::Node& node : element.nodes) {
    for (int r = 0; r < 3; ++r) {
      const std::int32_t qr = node.equations[static_cast<std::size_t>(r)];
      if (!inBlock(block, first, qr)) continue;
      double* row = block.row(qr - first);
      for (int s = 0; s < 3; ++s) {
        const std::int32_t qs = node.equations[static_cast<std::size_t>(s)];
        const double value = node.stiffness(r, s);
        if (qs <= 0 || value == 0) continue;
        const std::int32_t j = qs - qr;
        if (j >= 0 && j < b) row[j] += value;
      }
    }
  }
}

void addLoadToBlock(BandRows& block, std::int64_t first, const LoadTerm& load) {
  // Rows lie back to back, so column 0 would hit the last band entry and a column past cases() the
  // next row.
  if (load.value == 0 || load.column < 1 || load.column > block.cases()) return;
  if (inBlock(block, first, load.equation)) block.row(load.equation - first)[block.band() + load.column - 1] += load.value;
}

Result<BandSystem> AssembleBlocks(const AssemblyInput& in, const BlockPlan& plan, const std::filesystem::path& folder,
                                  const AssemblyProgress& progress) {
  BandSystem sys;
  sys.equations = in.equations;
  sys.band = in.band;
  sys.cases = in.cases;
  sys.plan = plan;
  sys.folder = folder;
  sys.diagonal.assign(static_cast<std::size_t>(in.equations), 0.0);
  if (in.collectMasses) sys.MassDiagonal.assign(static_cast<std::size_t>(in.equations), 0.0);
  const std::int64_t R = plan.rows;
  const std::int32_t B = static_cast<std::int32_t>(plan.blocks);

  std::optional<BandRowFile> aFile;
  if (B > 1) {
    auto created = BandRowFile::create(folder / kAssembledRowsFileName, in.band + in.cases);
    if (!created) return created.status();
    aFile.emplace(std::move(*created));
  }
  auto count = [&](std::int32_t p) { return progress ? progress(p, B) : Status::ok(); };

  for (std::int32_t p = 1; p <= B; ++p) {
    const std::int64_t first = static_cast<std::int64_t>(p - 1) * R + 1;
    const std::int64_t last = first + R - 1;
    sys.rows = BandRows(R, in.band, in.cases);
    BandRows& block = sys.rows;

    for (std::size_t e = 0; e < in.barCount; ++e) {
      // Counted before the range test, so progress gets the same number of calls for each block,
      // whichever bars are read.
      if (Status s = count(p); !s) return s;
      if (!meetsBlock(in.barRange(e), first, last)) continue;
      auto bar = in.readBar(e);
      if (!bar) return bar.status();
      // Block 1 alone collects, so no bar's mass is added once per block; PlanBlocks reports a
      // failure for natural vibration in several blocks. This precedes the left-out test, so a bar
      // left out of the stiffness still gives its mass.
      if (in.collectMasses && p == 1) addBarMasses(sys.MassDiagonal, *bar);
      if (!in.barLeftOut.empty() && in.barLeftOut[e] != 0) continue;
      addBarToBlock(block, first, *bar);
    }
    for (const EquationTerm& spring : in.springs) addTermToBlock(block, first, spring);
    for (std::size_t s = 0; s < in.springRecordCount; ++s)
      if (Status st = count(p); !st) return st;
    for (const FoundationBlocks& element : in.foundations) {
      if (Status s = count(p); !s) return s;
      addFoundationToBlock(block, first, element);
    }
    for (const LoadTerm& load : in.loads) addLoadToBlock(block, first, load);

    // The last block may run past the system: with 1000 equations and R = 400, block 3 starts at
    // 801 and has 200 real rows.
    const std::int64_t rowsInN = std::min(R, in.equations - first + 1);
    for (std::int64_t r = 0; r < R; ++r) {
      double* row = block.row(r);
      // Must follow every adder of this block, since an ordinary stiffness added later would
      // vanish beside 1e20.
      if (row[0] == 0) row[0] = kFreeEquationDiagonal;
      if (r < rowsInN) sys.diagonal[static_cast<std::size_t>(first - 1 + r)] = row[0];
    }
    if (aFile)
      for (std::int64_t r = 0; r < rowsInN; ++r)
        if (Status s = aFile->WriteBlockRow(block.row(r)); !s) return s;
  }
  if (aFile) {
    if (Status s = aFile->close(); !s) return s;
    // SolveBanded allocates its own window and reads the rows back from the file.
    sys.rows.release();
  }

  if (in.collectMasses) {
    for (const EquationTerm& mass : in.extraMasses)
      if (mass.equation > 0 && mass.equation <= in.equations)
        sys.MassDiagonal[static_cast<std::size_t>(mass.equation - 1)] += mass.value;
    for (std::int64_t i = 0; i < in.equations; ++i) {
      const double d = sys.diagonal[static_cast<std::size_t>(i)];
      // Sums before free equations were held: a held diagonal is no stiffness.
      if (d != kFreeEquationDiagonal) {
        sys.DiagonalSum += d;
        if (d != 0) ++sys.NonzeroDiagonalCount;
      }
      if (sys.MassDiagonal[static_cast<std::size_t>(i)] > 0) ++sys.PositiveMassCount;
    }
  }
  return sys;
}

}  // namespace tarvo
