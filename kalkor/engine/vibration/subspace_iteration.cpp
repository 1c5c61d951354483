#include "kalkor/engine/vibration/subspace_iteration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kalkor/engine/solution/sparse_cholesky.h"
#include "kalkor/engine/solution/sparse_library.h"

namespace tarvo {

namespace {

// X' Y, both N x q, as one matrix-matrix product; the upper triangle,
// mirrored.
SquareMatrix projected(const VectorBlock& x, const VectorBlock& y) {
  const std::size_t q = x.columns();
  SquareMatrix a(q);
  if (q == 0) return a;
  std::vector<double> product(q * q);
  const int n = static_cast<int>(x.rows()), m = static_cast<int>(q);
  sparseLibrary(solverThreadCount())
      .matrixProduct(CblasColMajor, CblasTrans, CblasNoTrans, m, m, n, 1.0, x.data(), n, y.data(), n, 0.0,
                     product.data(), m);
  for (std::size_t i = 0; i < q; ++i)
    for (std::size_t j = i; j < q; ++j) a(i, j) = product[j * q + i];
  a.mirrorUpper();
  return a;
}

// The first `columns` columns of V Q, as one matrix-matrix product.
VectorBlock times(const VectorBlock& v, const SquareMatrix& Q, std::size_t columns) {
  VectorBlock out(v.rows(), columns);
  const std::size_t q = Q.size();
  if (columns == 0 || q == 0 || v.rows() == 0) return out;
  std::vector<double> right(q * columns);
  for (std::size_t c = 0; c < columns; ++c)
    for (std::size_t k = 0; k < q; ++k) right[c * q + k] = Q(k, c);
  const int n = static_cast<int>(v.rows());
  sparseLibrary(solverThreadCount())
      .matrixProduct(CblasColMajor, CblasNoTrans, CblasNoTrans, n, static_cast<int>(columns), static_cast<int>(q), 1.0,
                     v.data(), n, right.data(), static_cast<int>(q), 0.0, out.data(), n);
  return out;
}

// Each column divided by its component of largest magnitude (the first of
// equal ones), so that component becomes +1.
void scaleToLargestComponent(VectorBlock& modes) {
  for (std::size_t c = 0; c < modes.columns(); ++c) {
    double* col = modes.column(c);
    double largest = 0;
    for (std::size_t r = 0; r < modes.rows(); ++r)
      if (std::fabs(col[r]) > std::fabs(largest)) largest = col[r];
    if (largest == 0) continue;
    for (std::size_t r = 0; r < modes.rows(); ++r) col[r] /= largest;
  }
}

}  // namespace

int subspaceSizeFor(int frequencies) { return frequencies > 8 ? frequencies + 8 : 2 * frequencies; }

SubspaceSize ChooseSubspaceSize(int wanted, std::int32_t positiveMassCount) {
  int p = wanted;
  while (p >= 1 && subspaceSizeFor(p) > positiveMassCount) --p;
  if (p < 1) return {};
  return {p, subspaceSizeFor(p)};
}

bool BuildStartVectors(std::span<const double> diagonal, std::span<const double> masses, VectorBlock& vectors) {
  const std::int64_t N = static_cast<std::int64_t>(diagonal.size());
  const std::int64_t q = static_cast<std::int64_t>(vectors.columns());
  if (q < 1 || static_cast<std::int64_t>(masses.size()) != N || static_cast<std::int64_t>(vectors.rows()) != N)
    return false;
  std::vector<double> ratio(static_cast<std::size_t>(N));
  for (std::int64_t i = 0; i < N; ++i) {
    const double k = diagonal[static_cast<std::size_t>(i)];
    ratio[static_cast<std::size_t>(i)] = k != 0 ? masses[static_cast<std::size_t>(i)] / k : 0.0;
  }
  // 1-based equation numbers, as the split points are.
  auto r = [&ratio](std::int64_t i) -> double& { return ratio[static_cast<std::size_t>(i - 1)]; };
  const std::int64_t split = q > 1 ? N / (q - 1) : 0;
  std::vector<std::int64_t> chosen;
  for (std::int64_t c = 1; c <= q - 1; ++c) {
    double largest = 0;
    std::int64_t at = 0;
    for (std::int64_t i = 1; i <= c * split; ++i)
      if (r(i) >= largest) largest = r(i), at = i;
    for (std::int64_t i = std::max<std::int64_t>(c * split, 1); i <= N; ++i)
      if (r(i) > largest) largest = r(i), at = i;
    if (!(largest > 0)) return false;
    chosen.push_back(at);
    r(at) = 0;
  }
  vectors = VectorBlock(static_cast<std::size_t>(N), static_cast<std::size_t>(q));
  std::copy(masses.begin(), masses.end(), vectors.column(0));
  for (std::size_t c = 0; c < chosen.size(); ++c) vectors(static_cast<std::size_t>(chosen[c] - 1), c + 1) = 1;
  return true;
}

ReducedStep SolveReducedEigenproblem(const VectorBlock& x, VectorBlock& y, std::span<const double> masses) {
  ReducedStep step;
  SquareMatrix K = projected(x, y);
  for (std::size_t c = 0; c < x.columns(); ++c) {
    const double* xc = x.column(c);
    double* yc = y.column(c);
    for (std::size_t r = 0; r < x.rows(); ++r) yc[r] = masses[r] * xc[r];
  }
  SquareMatrix M = projected(x, y);
  if (!SolveGeneralizedJacobi(K, M, step.Q, step.lambda).ok) return step;

  const std::size_t q = K.size();
  std::vector<double> modalMass(q);
  for (std::size_t i = 0; i < q; ++i) {
    modalMass[i] = M(i, i);
    if (!(modalMass[i] > 0)) return step;
    const double scale = 1 / std::sqrt(modalMass[i]);
    for (std::size_t r = 0; r < q; ++r) step.Q(r, i) *= scale;
  }
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t j = 0; j + 1 < q; ++j) {
      if (!(step.lambda[j + 1] < step.lambda[j])) continue;
      std::swap(step.lambda[j], step.lambda[j + 1]);
      std::swap(modalMass[j], modalMass[j + 1]);
      for (std::size_t r = 0; r < q; ++r) std::swap(step.Q(r, j), step.Q(r, j + 1));
      swapped = true;
    }
  }
  step.ok = true;
  return step;
}

Result<SubspaceOutcome> RunSubspaceIteration(BandSystem& sys, const SubspaceOptions& o, const SubspaceHooks& hooks) {
  SubspaceSolver solver;
  solver.diagonal = sys.diagonal;
  solver.masses = sys.MassDiagonal;
  solver.factorise = [&sys, &hooks]() -> Status {
    auto factored = FactorBandedMatrix(sys.rows, sys.diagonal, hooks.progress);
    return factored ? Status::ok() : factored.status();
  };
  solver.solve = [&sys, &hooks](VectorBlock& x) -> Result<bool> {
    ForwardReduceVectors(sys.rows, x);
    return BackSubstituteVectors(sys.rows, x, hooks.progress);
  };
  return RunSubspaceIteration(solver, o, hooks);
}

Result<SubspaceOutcome> RunSubspaceIteration(const SubspaceSolver& solver, const SubspaceOptions& o,
                                             const SubspaceHooks& hooks) {
  setUpSolverThreads();
  SubspaceOutcome out;
  const std::size_t N = solver.diagonal.size();
  const std::size_t q = static_cast<std::size_t>(o.vectors);
  const std::size_t p = static_cast<std::size_t>(std::clamp(o.frequencies, 0, o.vectors));
  const std::span<const double> masses = solver.masses;

  VectorBlock y(N, q);
  if (!BuildStartVectors(solver.diagonal, masses, y)) {
    out.status = kNoStartVectors;
    return out;
  }
  if (Status st = solver.factorise(); !st) return st;

  std::vector<double> previous(q, 0.0), changes(q, 0.0);
  VectorBlock x = y;
  for (;;) {
    if (hooks.stepStarting)
      if (Status s = hooks.stepStarting(out.steps); !s) return s;
    auto solved = solver.solve(x);
    if (!solved) return solved.status();
    if (!*solved) {
      out.status = kNoRoots;
      return out;
    }
    ReducedStep step = SolveReducedEigenproblem(x, y, masses);
    if (!step.ok) {
      out.status = kNoEigenvalues;
      return out;
    }
    for (std::size_t i = 0; i < q; ++i) {
      if (!(step.lambda[i] > 0)) {
        out.status = kNoEigenvalues;
        return out;
      }
      changes[i] = std::fabs(previous[i] - step.lambda[i]) / step.lambda[i] * 100;
    }
    ++out.steps;
    bool again = false;
    for (std::size_t i = 0; i < p && !again; ++i)
      again = changes[i] > o.accuracyPercent && out.steps < o.iterationLimit;
    if (again) {
      previous = step.lambda;
      x = times(y, step.Q, q);
      y = x;
      continue;
    }
    out.modes = times(x, step.Q, p);
    scaleToLargestComponent(out.modes);
    for (std::size_t i = 0; i < p; ++i) {
      out.omega.push_back(std::sqrt(step.lambda[i]));
      out.changes.push_back(changes[i]);
    }
    return out;
  }
}

}  // namespace tarvo
