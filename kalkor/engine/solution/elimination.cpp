#include "kalkor/engine/solution/elimination.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/solution/block_sizing.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// Removes the row files of a solve on every way out.
struct RowFilesGuard {
  std::filesystem::path folder;
  ~RowFilesGuard() {
    for (const char* name : {kAssembledRowsFileName, kEliminatedRowsFileName, kBackSubstitutedFileName})
      (void)fileSystem().remove(folder / name);
  }
};

// target[0 .. n) -= f x source[0 .. n); the rows never overlap.
inline void subtractScaled(double* __restrict target, const double* __restrict source, std::int64_t n, double f) {
  for (std::int64_t s = 0; s < n; ++s) target[s] -= f * source[s];
}

// Pivot rows eliminated together: their rows stay in cache while each row
// below them is updated by all of them.
constexpr std::int64_t kPivotBlockRows = 32;

// The update of the row j below pivot row `pivot`: the multiplier a / p
// times the pivot row's entries from j on and its loads, the multiplier
// then kept in the pivot row. A zero entry leaves the row as it is.
inline void eliminateInto(double* __restrict target, double* __restrict pivot, std::int32_t j, std::int32_t b,
                          std::int32_t c) {
  const double a = pivot[j];
  if (a == 0) return;
  const double f = a / pivot[0];
  subtractScaled(target, pivot + j, b - j, f);
  subtractScaled(target + b, pivot + b, c, f);
  pivot[j] = f;
}

class Reporter {
 public:
  Reporter(const EliminationProgress& progress, std::int64_t total)
      : progress_(progress), total_(total), step_(std::max<std::int64_t>(1, total / 200)) {}
  Status operator()(SolverOperation op, std::int64_t done) const {
    if (!progress_ || (done % step_ != 0 && done != total_)) return Status::ok();
    return progress_(op, done, total_);
  }

 private:
  const EliminationProgress& progress_;
  std::int64_t total_;
  std::int64_t step_;
};

// Gathers "D.$$$" (values of equations N down to 1, c per equation) into
// "Disp.$$$" column by column, as many columns per pass as memory allows.
Status gatherDisplacements(const BandSystem& sys, std::uint64_t availableBytes) {
  const std::int64_t N = sys.equations, c = sys.cases;
  const std::uint64_t M = memoryValues(availableBytes);
  std::int64_t perPass = c;
  if (static_cast<std::uint64_t>(N * c) > M) {
    perPass = static_cast<std::int64_t>(M / static_cast<std::uint64_t>(N)) +
              (M % static_cast<std::uint64_t>(N) != 0 ? 1 : 0);
    perPass = std::clamp<std::int64_t>(perPass, 1, c);
  }
  auto writer = DisplacementFileWriter::create(sys.folder / kDisplacementFileName, N);
  if (!writer) return writer.status();
  std::vector<double> table(static_cast<std::size_t>(N * perPass));
  constexpr std::int64_t kGroupsPerRead = 4096;
  std::vector<double> groups;
  for (std::int64_t firstColumn = 0; firstColumn < c; firstColumn += perPass) {
    const std::int64_t columns = std::min(perPass, c - firstColumn);
    auto d = ValueFile::open(sys.folder / kBackSubstitutedFileName);
    if (!d) return d.status();
    for (std::int64_t e = 0; e < N; e += kGroupsPerRead) {
      const std::int64_t n = std::min(kGroupsPerRead, N - e);
      groups.resize(static_cast<std::size_t>(n * c));
      if (Status s = d->read(groups); !s) return s;
      for (std::int64_t g = 0; g < n; ++g) {
        const std::int64_t equation = N - (e + g);  // 1-based
        for (std::int64_t k = 0; k < columns; ++k)
          table[static_cast<std::size_t>(k * N + equation - 1)] = groups[static_cast<std::size_t>(g * c + firstColumn + k)];
      }
    }
    (void)d->close();
    for (std::int64_t k = 0; k < columns; ++k)
      if (Status s = writer->appendColumn(table.data() + k * N, 1); !s) return s;
  }
  return writer->close();
}

}  // namespace

Result<SolveCode> SolveBanded(BandSystem& sys, const EliminationOptions& options, const EliminationProgress& progress) {
  RowFilesGuard guard{sys.folder};
  const std::int64_t N = sys.equations;
  const std::int32_t b = sys.band, c = sys.cases;
  const std::int64_t R = sys.plan.rows;
  const bool windowed = sys.plan.blocks > 1;
  const std::int64_t S = R - b + 1;
  BandRows& rows = sys.rows;
  const Reporter report(progress, N);

  std::optional<BandRowFile> aFile, bFile;
  if (windowed) {
    rows = BandRows(R, b, c);
    auto a = BandRowFile::open(sys.folder / kAssembledRowsFileName, b + c);
    if (!a) return a.status();
    aFile.emplace(std::move(*a));
    for (std::int64_t r = 0; r < R; ++r)
      if (Status s = aFile->ReadBlockRow(rows.row(r)); !s) return s;
    auto created = BandRowFile::create(sys.folder / kEliminatedRowsFileName, b + c);
    if (!created) return created.status();
    bFile.emplace(std::move(*created));
  }

  SolveCode code = 0;
  std::int64_t o = 0;
  for (std::int64_t first = 1; first <= N;) {
    // A block of pivot rows that the window holds with every row they
    // reach, so no block straddles a shift of the window (after the last
    // shift every row left is in memory).
    std::int64_t last = std::min<std::int64_t>(first + kPivotBlockRows - 1, N);
    if (windowed && N - (o + S) >= b - 1) last = std::min(last, o + S);
    const std::int64_t held = o + rows.rowCount();  // the last equation in memory

    // The block's own rows, each pivot on the rows of the block after it.
    for (std::int64_t i = first; i <= last; ++i) {
      if (Status s = report(SolverOperation::Decomposition, i); !s) return s;
      double* ri = rows.row(i - o - 1);
      const double p = ri[0];
      if (p < 0) code = -1;
      const double original = std::fabs(sys.diagonal[static_cast<std::size_t>(i - 1)]);
      if (!std::isfinite(p) || std::fabs(p) < kAbsolutePivotLimit || std::fabs(p) < options.relativePivotLimit * original)
        return static_cast<SolveCode>(i);
      const std::int32_t inBlock = static_cast<std::int32_t>(std::min<std::int64_t>(b - 1, last - i));
      for (std::int32_t j = 1; j <= inBlock; ++j) eliminateInto(rows.row(i - o - 1 + j), ri, j, b, c);
    }
    // The rows below the block, each one kept in cache while every pivot of
    // the block that reaches it is applied in turn: per value the same
    // operations in the same order as one pivot at a time.
    const std::int64_t reach = std::min({last + b - 1, held, N});
    for (std::int64_t t = last + 1; t <= reach; ++t) {
      double* rt = rows.row(t - o - 1);
      for (std::int64_t k = std::max(first, t - b + 1); k <= last; ++k)
        eliminateInto(rt, rows.row(k - o - 1), static_cast<std::int32_t>(t - k), b, c);
    }
    for (std::int64_t i = first; i <= last; ++i) {
      double* ri = rows.row(i - o - 1);
      for (std::int32_t k = 0; k < c; ++k)
        if (ri[b + k] != 0) ri[b + k] /= ri[0];
    }

    if (windowed && last - o == S && N - last >= b - 1) {
      for (std::int64_t r = 0; r < S; ++r)
        if (Status s = bFile->WriteBlockRow(rows.row(r)); !s) return s;
      std::copy(rows.row(S), rows.row(R), rows.row(0));
      o += S;
      for (std::int64_t r = b - 1; r < R; ++r) {
        if (r + 1 + o <= N) {
          if (Status s = aFile->ReadBlockRow(rows.row(r)); !s) return s;
        } else {
          std::fill(rows.row(r), rows.row(r) + b + c, 0.0);
        }
      }
    }
    first = last + 1;
  }
  if (windowed) {
    (void)aFile->close();
    if (Status s = bFile->close(); !s) return s;
    auto reopened = BandRowFile::open(sys.folder / kEliminatedRowsFileName, b + c);
    if (!reopened) return reopened.status();
    bFile.emplace(std::move(*reopened));
  }

  std::optional<ValueFile> dFile;
  if (windowed) {
    auto created = ValueFile::create(sys.folder / kBackSubstitutedFileName);
    if (!created) return created.status();
    dFile.emplace(std::move(*created));
  }
  for (std::int64_t i = N - 1; i >= 1; --i) {
    if (Status s = report(SolverOperation::Displacements, N - i); !s) return s;
    double* ri = rows.row(i - o - 1);
    double* loads = ri + b;
    // Band entries past equation N couple to no row, whatever a damaged value there says.
    const auto reach = static_cast<std::int32_t>(std::min<std::int64_t>(b, N - i + 1));
    for (std::int32_t j = 1; j < reach; ++j) {
      const double m = ri[j];
      if (m == 0) continue;
      const double* below = rows.row(i - o - 1 + j) + b;
      for (std::int32_t k = 0; k < c; ++k) loads[k] -= m * below[k];
    }
    if (windowed && i - o == 1 && i > 1) {
      for (std::int64_t r = R - 1; r >= b - 1; --r)
        if (r + 1 + o <= N)
          if (Status s = dFile->append({rows.row(r) + b, static_cast<std::size_t>(c)}); !s) return s;
      std::copy_backward(rows.row(0), rows.row(b - 1), rows.row(R));
      if (Status s = bFile->seekRow(i - S - 1); !s) return s;
      for (std::int64_t r = 0; r < S; ++r)
        if (Status s = bFile->ReadBlockRow(rows.row(r)); !s) return s;
      o -= S;
    }
  }
  if (Status s = report(SolverOperation::Displacements, N); !s) return s;

  if (!windowed) {
    auto writer = DisplacementFileWriter::create(sys.folder / kDisplacementFileName, N);
    if (!writer) return writer.status();
    for (std::int32_t k = 0; k < c; ++k)
      if (Status s = writer->appendColumn(rows.row(0) + b + k, b + c); !s) return s;
    if (Status s = writer->close(); !s) return s;
  } else {
    for (std::int64_t r = R - 1; r >= 0; --r)
      if (r + 1 + o <= N)
        if (Status s = dFile->append({rows.row(r) + b, static_cast<std::size_t>(c)}); !s) return s;
    if (Status s = dFile->close(); !s) return s;
    (void)bFile->close();
    rows.release();
    if (Status s = gatherDisplacements(sys, options.availableBytes); !s) return s;
  }
  rows.release();
  return code;
}

}  // namespace tarvo
