#include "kalkor/engine/solution/sparse_cholesky.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <system_error>
#include <mutex>

#include "kalkor/engine/solution/elimination.h"
#include "kalkor/engine/solution/sparse_library.h"
#include "platform/core/large_blocks.h"
#include "platform/core/record_file.h"

namespace tarvo {

namespace {

using Index = SuiteSparse_long;

// Below this many equations the minimum-degree order is as good as nested
// dissection and cheaper to find.
constexpr std::int64_t kNestedDissectionFrom = 3000;

// Whole-panel units the watched work reports in.
constexpr std::int64_t kWatchedUnits = 1000;

// The share of the expected time a watched work shows at most until it ends.
constexpr double kWatchedShareBeforeEnd = 0.95;

// Rate the factorisation's expected time is estimated from, only to move the
// panel while the work has no steps of its own to report.
constexpr double kAssumedRate = 1e10;

// Work expected to take less than this runs on the calling thread: the panel
// could not show its progress anyway, and a thread started for it costs more
// than a small job's whole solve.
constexpr double kWatchedFromSeconds = 0.05;

// More threads than any machine the solver runs on has processors.
constexpr long kMaxSolverThreads = 1024;

// CHOLMOD's parallel loops ask for teams of this many OpenMP threads,
// whatever the number of threads set.
constexpr int kFactorisationTeam = 4;

// The factorisation's OpenMP loops run in teams only when the solve uses at
// least a team's threads; otherwise every team is the one thread that runs.
// The settings belong to the thread that runs the work.
void useSolverThreadsHere() {
  const int threads = solverThreadCount();
  const SparseLibrary& lib = sparseLibrary(threads);
  lib.setTeamThreads(threads);
  lib.setActiveLevels(threads >= kFactorisationTeam ? 1 : 0);
}

const SparseLibrary& library() { return sparseLibrary(solverThreadCount()); }

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `work` on a thread of its own while this thread keeps the panel moving
// and the user's input handled. The factorisation has no steps to stop at, so
// a stop asked for meanwhile takes effect when the work ends.
template <typename Work>
Status runWatched(Work&& work, SolverOperation op, double expectedSeconds, const SparseProgress& progress) {
  auto held = [&work] {
    useSolverThreadsHere();
    work();
  };
  if (!progress) {
    held();
    return Status::ok();
  }
  Status stop = progress(op, 0, kWatchedUnits);
  if (!stop) return stop;
  if (expectedSeconds < kWatchedFromSeconds) {
    held();
    return progress(op, kWatchedUnits, kWatchedUnits);
  }
  auto future = std::async(std::launch::async, held);
  const auto start = std::chrono::steady_clock::now();
  while (future.wait_for(std::chrono::milliseconds(25)) != std::future_status::ready) {
    if (!stop) continue;
    const double share = std::min(kWatchedShareBeforeEnd, secondsSince(start) / std::max(expectedSeconds, 1e-3));
    stop = progress(op, static_cast<std::int64_t>(share * kWatchedUnits), kWatchedUnits);
  }
  future.get();
  if (!stop) return stop;
  return progress(op, kWatchedUnits, kWatchedUnits);
}

// The sparse factorisation's own arrays (the factor above all) are the
// largest of a solve: they come in huge pages, and cleared arrays are not
// cleared a second time. Set before the library allocates anything and kept
// for the life of the process, since a block must go back to the hooks that
// gave it.
void useLargeBlocksInSparseAlgebra() {
  static std::once_flag once;
  std::call_once(once, [] {
    SuiteSparse_config_struct& config = *library().config;
    config.malloc_func = largeAwareMalloc;
    config.calloc_func = largeAwareCalloc;
    config.realloc_func = largeAwareRealloc;
    config.free_func = largeAwareFree;
  });
}

template <typename T>
using LargeArray = std::vector<T, UninitialisedAllocator<T>>;

struct Triplets {
  LargeArray<Index> rows, columns;
  LargeArray<double> values;
  void reserve(std::size_t n) {
    rows.reserve(n);
    columns.reserve(n);
    values.reserve(n);
  }
  // Upper triangle only; zeros stay, so a bar left out keeps its place.
  void add(std::int32_t a, std::int32_t b, double value) {
    if (a <= 0 || b <= 0 || a > b) return;
    rows.push_back(a - 1);
    columns.push_back(b - 1);
    values.push_back(value);
  }
};

}  // namespace

int solverThreadsAsked(const char* asked) {
  if (!asked) return 1;
  char* end = nullptr;
  const long n = std::strtol(asked, &end, 10);
  return end != asked && *end == '\0' && n >= 1 ? static_cast<int>(std::min<long>(n, kMaxSolverThreads)) : 1;
}

int solverThreadCount() {
  static const int count = solverThreadsAsked(std::getenv("OPENBLAS_NUM_THREADS"));
  return count;
}

void setUpSolverThreads() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int threads = solverThreadCount();
    const SparseLibrary& lib = sparseLibrary(threads);
    // The library loads with a pool of the solve's threads, but a BLAS
    // already loaded by someone else may hold one for every processor; its
    // idle threads spin for a while after the start and after every call.
    // The pool ends after the count is set: setting it starts an ended pool
    // again.
    const bool pool = lib.blasThreads() > 1;
    lib.setBlasThreads(threads);
    if (threads == 1 && pool) lib.endBlasPool();
    useSolverThreadsHere();
  });
}

namespace {

void startCommon(cholmod_common& common) {
  library().start(&common);
  common.print = 0;
  common.supernodal = CHOLMOD_SUPERNODAL;
  common.quick_return_if_not_posdef = 1;
}

// The ordering every analysis of a matrix of `equations` uses.
void chooseOrdering(cholmod_common& common, std::int64_t equations) {
  common.nmethods = 1;
  common.method[0].ordering = equations >= kNestedDissectionFrom ? CHOLMOD_METIS : CHOLMOD_AMD;
  common.postorder = 1;
}

// An analysis run ahead with a workspace of its own, and what it found.
struct AnalysisAhead {
  cholmod_common common{};
  cholmod_factor* factor = nullptr;
  std::vector<Index> columns, rows;
};

}  // namespace

struct SparseCholesky::Impl {
  cholmod_common common{};
  cholmod_sparse* matrix = nullptr;
  cholmod_factor* factor = nullptr;
  // The pattern the factor was analysed for.
  std::vector<Index> analysedColumns, analysedRows;
  std::unique_ptr<AnalysisAhead> ahead;
  std::future<void> aheadDone;

  Impl() {
    useLargeBlocksInSparseAlgebra();
    startCommon(common);
  }
  ~Impl() {
    dropAhead();
    if (factor) library().freeFactor(&factor, &common);
    if (matrix) library().freeSparse(&matrix, &common);
    library().finish(&common);
  }
  void dropAhead() {
    if (aheadDone.valid()) aheadDone.wait();
    aheadDone = {};
    if (!ahead) return;
    if (ahead->factor) library().freeFactor(&ahead->factor, &ahead->common);
    library().finish(&ahead->common);
    ahead.reset();
  }
  const Index* columnStarts() const { return static_cast<const Index*>(matrix->p); }
  const Index* rowIndices() const { return static_cast<const Index*>(matrix->i); }
  double* values() { return static_cast<double*>(matrix->x); }
  bool samePattern() const {
    const std::size_t n = static_cast<std::size_t>(matrix->ncol);
    if (!factor || analysedColumns.size() != n + 1) return false;
    const Index* p = columnStarts();
    if (!std::equal(p, p + n + 1, analysedColumns.begin())) return false;
    return std::equal(rowIndices(), rowIndices() + p[n], analysedRows.begin());
  }
};

SparseCholesky::SparseCholesky() : impl_(std::make_unique<Impl>()) { setUpSolverThreads(); }
SparseCholesky::~SparseCholesky() = default;

namespace {

// The upper triangle of the stiffness as triplets, in the order the matrix
// sums them; with `masses`, each bar's masses added there.
Status collectTriplets(const AssemblyInput& in, const AssemblyProgress& progress, Triplets& t,
                       std::vector<double>* masses) {
  const std::size_t N = static_cast<std::size_t>(in.equations);
  auto count = [&]() { return progress ? progress(1, 1) : Status::ok(); };
  // The upper triangle of a bar of 12 equations holds 78 values.
  std::size_t foundationValues = 0;
  for (const FoundationBlocks& element : in.foundations) foundationValues += 9 * element.nodes.size();
  t.reserve(N + 78 * in.barCount + in.springs.size() + foundationValues);
  // Every diagonal is present, so an equation without stiffness can be held.
  for (std::int32_t q = 1; q <= static_cast<std::int32_t>(N); ++q) t.add(q, q, 0);

  for (std::size_t e = 0; e < in.barCount; ++e) {
    if (Status s = count(); !s) return s;
    if (in.barRange(e).empty()) continue;
    auto bar = in.readBar(e);
    if (!bar) return bar.status();
    const int n = 2 * bar->dofPerNode;
    if (masses) {
      for (int m = 0; m < 3; ++m) {
        const std::int32_t q1 = bar->equations[static_cast<std::size_t>(m)];
        const std::int32_t q2 = bar->equations[static_cast<std::size_t>(bar->dofPerNode + m)];
        if (q1 > 0) (*masses)[static_cast<std::size_t>(q1 - 1)] += bar->masses[static_cast<std::size_t>(m)];
        if (q2 > 0) (*masses)[static_cast<std::size_t>(q2 - 1)] += bar->masses[static_cast<std::size_t>(m + 3)];
      }
    }
    const bool leftOut = !in.barLeftOut.empty() && in.barLeftOut[e] != 0;
    for (int k = 0; k < n; ++k)
      for (int l = 0; l < n; ++l)
        t.add(bar->equations[static_cast<std::size_t>(k)], bar->equations[static_cast<std::size_t>(l)],
              leftOut ? 0.0 : bar->stiffness(k, l));
  }
  for (const EquationTerm& spring : in.springs) t.add(spring.equation, spring.equation, spring.value);
  for (std::size_t s = 0; s < in.springRecordCount; ++s)
    if (Status st = count(); !st) return st;
  for (const FoundationBlocks& element : in.foundations) {
    if (Status s = count(); !s) return s;
    for (const FoundationBlocks::Node& node : element.nodes)
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          t.add(node.equations[static_cast<std::size_t>(r)], node.equations[static_cast<std::size_t>(c)],
                node.stiffness(r, c));
  }
  return Status::ok();
}

// The triplets as compressed columns, duplicates summed; with `pattern`,
// the positions only. Null when memory runs out.
cholmod_sparse* compress(Triplets& t, std::size_t N, bool pattern, cholmod_common* cc) {
  cholmod_triplet triplet{};
  triplet.nrow = triplet.ncol = N;
  triplet.nzmax = triplet.nnz = t.values.size();
  triplet.i = t.rows.data();
  triplet.j = t.columns.data();
  triplet.x = pattern ? nullptr : t.values.data();
  triplet.stype = 1;
  triplet.itype = CHOLMOD_LONG;
  triplet.xtype = pattern ? CHOLMOD_PATTERN : CHOLMOD_REAL;
  triplet.dtype = CHOLMOD_DOUBLE;
  // Room for the entries left once duplicates are summed, not for every
  // triplet: the extra third would be memory held through the factorisation.
  return library().tripletToSparse(&triplet, 0, cc);
}

}  // namespace

void SparseCholesky::analyseAhead(const AssemblyInput& in) {
  Impl& m = *impl_;
  m.dropAhead();
  auto t = std::make_shared<Triplets>();
  if (!collectTriplets(in, {}, *t, nullptr)) return;
  auto ahead = std::make_unique<AnalysisAhead>();
  startCommon(ahead->common);
  chooseOrdering(ahead->common, in.equations);
  AnalysisAhead* const work = ahead.get();
  const std::size_t N = static_cast<std::size_t>(in.equations);
  m.ahead = std::move(ahead);
  try {
    m.aheadDone = std::async(std::launch::async, [work, t, N] {
      useSolverThreadsHere();
      const LibraryBlocksFilledHere filled;
      cholmod_sparse* pattern = compress(*t, N, true, &work->common);
      *t = {};
      if (!pattern) return;
      work->factor = library().analyze(pattern, &work->common);
      const Index* p = static_cast<const Index*>(pattern->p);
      work->columns.assign(p, p + N + 1);
      work->rows.assign(static_cast<const Index*>(pattern->i), static_cast<const Index*>(pattern->i) + p[N]);
      library().freeSparse(&pattern, &work->common);
    });
  } catch (const std::system_error&) {
    m.dropAhead();  // no thread: the analysis runs in its turn
  }
}

Status SparseCholesky::assemble(const AssemblyInput& in, const AssemblyProgress& progress) {
  equations_ = in.equations;
  cases_ = in.cases;
  const std::size_t N = static_cast<std::size_t>(in.equations);
  Triplets t;
  masses_.assign(in.collectMasses ? N : 0, 0.0);
  if (Status s = collectTriplets(in, progress, t, in.collectMasses ? &masses_ : nullptr); !s) return s;

  cholmod_common* cc = &impl_->common;
  if (impl_->matrix) library().freeSparse(&impl_->matrix, cc);
  {
    const LibraryBlocksFilledHere filled;
    impl_->matrix = compress(t, N, false, cc);
  }
  if (!impl_->matrix) return Status::ioError("Za mało pamięci na macierz sztywności");
  t = {};

  diagonal_.assign(N, 0.0);
  const Index* p = impl_->columnStarts();
  const Index* rows = impl_->rowIndices();
  double* x = impl_->values();
  for (std::size_t j = 0; j < N; ++j)
    for (Index k = p[j]; k < p[j + 1]; ++k)
      if (static_cast<std::size_t>(rows[k]) == j) {
        if (x[k] == 0) x[k] = kFreeEquationDiagonal;
        diagonal_[j] = x[k];
      }

  loads_.assign(N * static_cast<std::size_t>(std::max(in.cases, 0)), 0.0);
  for (const LoadTerm& load : in.loads)
    if (load.equation > 0 && static_cast<std::size_t>(load.equation) <= N && load.column >= 1 &&
        load.column <= in.cases)
      loads_[static_cast<std::size_t>(load.column - 1) * N + static_cast<std::size_t>(load.equation - 1)] += load.value;

  diagonalSum_ = 0;
  nonzeroDiagonalCount_ = positiveMassCount_ = 0;
  if (in.collectMasses) {
    for (const EquationTerm& mass : in.extraMasses)
      if (mass.equation > 0 && static_cast<std::size_t>(mass.equation) <= N)
        masses_[static_cast<std::size_t>(mass.equation - 1)] += mass.value;
    for (std::size_t i = 0; i < N; ++i) {
      const double d = diagonal_[i];
      // Sums before free equations were held: a held diagonal is no stiffness.
      if (d != kFreeEquationDiagonal) {
        diagonalSum_ += d;
        if (d != 0) ++nonzeroDiagonalCount_;
      }
      if (masses_[i] > 0) ++positiveMassCount_;
    }
  }
  return Status::ok();
}

Result<bool> SparseCholesky::analyse(const SparseProgress& progress) {
  Impl& m = *impl_;
  if (!m.matrix) return Status::invalid("Brak macierzy sztywności");
  if (m.samePattern()) {
    m.dropAhead();
    return false;
  }
  if (m.factor) library().freeFactor(&m.factor, &m.common);
  const double expected = static_cast<double>(m.matrix->nzmax) * 1e-7;
  if (m.ahead) {
    // The analysis run ahead: waited for as the analysis itself would be,
    // and taken when it analysed this very pattern.
    const auto start = std::chrono::steady_clock::now();
    Status st = runWatched([&m] { m.aheadDone.wait(); }, SolverOperation::Decomposition, expected, progress);
    analysisSeconds_ += secondsSince(start);
    if (!st) {
      m.dropAhead();
      return st;
    }
    AnalysisAhead& a = *m.ahead;
    if (a.factor) {
      m.factor = a.factor;
      a.factor = nullptr;
      m.analysedColumns = std::move(a.columns);
      m.analysedRows = std::move(a.rows);
      if (m.samePattern()) {
        m.common.fl = a.common.fl;
        m.common.lnz = a.common.lnz;
        m.dropAhead();
        ++analyses_;
        return true;
      }
      library().freeFactor(&m.factor, &m.common);
      m.analysedColumns.clear();
      m.analysedRows.clear();
    }
    m.dropAhead();
  }
  chooseOrdering(m.common, equations_);
  const auto start = std::chrono::steady_clock::now();
  Status st = runWatched(
      [&m] {
        const LibraryBlocksFilledHere filled;
        m.factor = library().analyze(m.matrix, &m.common);
      },
      SolverOperation::Decomposition,
                         expected, progress);
  analysisSeconds_ += secondsSince(start);
  if (!st) {
    if (m.factor) library().freeFactor(&m.factor, &m.common);
    return st;
  }
  if (!m.factor) return Status::ioError("Za mało pamięci na analizę macierzy");
  const std::size_t n = static_cast<std::size_t>(m.matrix->ncol);
  m.analysedColumns.assign(m.columnStarts(), m.columnStarts() + n + 1);
  m.analysedRows.assign(m.rowIndices(), m.rowIndices() + m.columnStarts()[n]);
  ++analyses_;
  return true;
}

std::uint64_t SparseCholesky::factorBytes() const {
  const cholmod_factor* L = impl_->factor;
  if (!L) return 0;
  const std::uint64_t N = static_cast<std::uint64_t>(equations_);
  // The factor's values and row indices, the supernodal workspace (one
  // update matrix and the relative map) and the solution's two copies of
  // the load columns.
  return 8 *
         (static_cast<std::uint64_t>(L->xsize) + static_cast<std::uint64_t>(L->ssize) +
          static_cast<std::uint64_t>(L->maxcsize) + 4 * N + 2 * N * static_cast<std::uint64_t>(std::max(cases_, 1)));
}

double SparseCholesky::operationCount() const { return impl_->factor ? impl_->common.fl : 0.0; }

Result<SparseFactorOutcome> SparseCholesky::factorise(const SparseProgress& progress) {
  Impl& m = *impl_;
  if (!m.factor) return Status::invalid("Brak analizy macierzy");
  int ok = 0;
  const auto start = std::chrono::steady_clock::now();
  Status st = runWatched([&m, &ok] { ok = library().factorize(m.matrix, m.factor, &m.common); },
                         SolverOperation::Decomposition, operationCount() / kAssumedRate, progress);
  factorSeconds_ += secondsSince(start);
  if (!st) return st;
  if (m.common.status == CHOLMOD_NOT_POSDEF) return SparseFactorOutcome::NotPositiveDefinite;
  if (!ok || m.common.status < CHOLMOD_OK) return Status::ioError("Za mało pamięci na rozkład macierzy");

  // The pivots are the squares of the factor's diagonal, judged as the band
  // elimination judges them, against the column's assembled diagonal.
  const cholmod_factor* L = m.factor;
  const Index* super = static_cast<const Index*>(L->super);
  const Index* pi = static_cast<const Index*>(L->pi);
  const Index* px = static_cast<const Index*>(L->px);
  const Index* perm = static_cast<const Index*>(L->Perm);
  const double* x = static_cast<const double*>(L->x);
  for (std::size_t s = 0; s < L->nsuper; ++s) {
    const Index rows = pi[s + 1] - pi[s];
    for (Index k = super[s]; k < super[s + 1]; ++k) {
      const Index local = k - super[s];
      const double d = x[px[s] + local * rows + local];
      const double pivot = d * d;
      const double original = std::fabs(diagonal_[static_cast<std::size_t>(perm[k])]);
      if (!std::isfinite(pivot)) return SparseFactorOutcome::NotPositiveDefinite;
      if (pivot < kAbsolutePivotLimit || pivot < kRelativePivotLimit * original)
        return SparseFactorOutcome::VanishingPivot;
    }
  }
  return SparseFactorOutcome::Factorised;
}

Status SparseCholesky::solve(double* values, std::int32_t columns, const SparseProgress& progress) const {
  Impl& m = *impl_;
  if (!m.factor || columns <= 0 || equations_ <= 0) return Status::ok();
  cholmod_dense b{};
  b.nrow = b.d = static_cast<std::size_t>(equations_);
  b.ncol = static_cast<std::size_t>(columns);
  b.nzmax = b.nrow * b.ncol;
  b.x = values;
  b.xtype = CHOLMOD_REAL;
  b.dtype = CHOLMOD_DOUBLE;
  cholmod_dense* solved = nullptr;
  const double expected = 4.0 * static_cast<double>(m.factor->xsize) * columns / kAssumedRate;
  const auto start = std::chrono::steady_clock::now();
  Status st = runWatched([&] { solved = library().solve(CHOLMOD_A, m.factor, &b, &m.common); },
                         SolverOperation::Displacements, expected, progress);
  solveSeconds_ += secondsSince(start);
  if (!solved) return st ? Status::ioError("Za mało pamięci na rozwiązanie układu") : st;
  if (st) std::copy_n(static_cast<const double*>(solved->x), b.nzmax, values);
  library().freeDense(&solved, &m.common);
  return st;
}

}  // namespace tarvo
