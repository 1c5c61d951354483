// run_benchmark [--band] [--frequencies p] <job path>: computes a prepared
// job with the solver's default phases and prints its size (nodes,
// equations, half band, load cases), which way the solution went, the time
// of each phase, the peak memory of the process and the achieved rate: for
// the sparse factorisation its operation count over its time, for the band
// elimination N b² over its time, with N b² shown beside the sparse count.
// --band sends every solve through the band elimination; --frequencies p
// computes the p lowest natural frequencies instead of the statics.

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "jobfiles/console/console_job.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window's operations timed from the start of one to the start of the
// next; messages are printed and confirmed.
class TimingProgress : public tarvo::SolverProgress {
 public:
  bool showMessage(const tarvo::SolverMessage& m) override {
    std::printf("message: %s: %s %s\n", m.title.c_str(), m.text.c_str(), m.detail.c_str());
    return m.secondCaption.empty();
  }
  bool processEvents() override { return true; }
  void operationStarted(tarvo::SolverOperation op) override {
    stop();
    current_ = static_cast<int>(op);
    since_ = Clock::now();
  }
  // Ends the timing of the operation running now.
  void stop() {
    if (current_ >= 0) seconds[static_cast<std::size_t>(current_)] += std::chrono::duration<double>(Clock::now() - since_).count();
    current_ = -1;
  }
  std::array<double, tarvo::kSolverOperationCount> seconds{};

 private:
  int current_ = -1;
  Clock::time_point since_;
};

// Wraps a phase so that the time spent in it is added to `total`.
template <typename R, typename... Args>
std::function<R(Args...)> timed(std::function<R(Args...)> phase, double& total, TimingProgress& progress) {
  if (!phase) return phase;
  return [phase, &total, &progress](Args... args) -> R {
    const auto start = Clock::now();
    R result = phase(args...);
    progress.stop();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    return result;
  };
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo;
  setUpSolverThreads();
  bool band = false;
  int frequencies = 0;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    if (std::strcmp(argv[arg], "--band") == 0) {
      band = true;
    } else if (std::strcmp(argv[arg], "--frequencies") == 0 && arg + 1 < argc - 1) {
      frequencies = std::atoi(argv[++arg]);
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    std::fprintf(stderr, "użycie: run_benchmark [--band] [--frequencies p] <ścieżka zadania>\n");
    return 2;
  }
  TimingProgress progress;
  RunState state(std::filesystem::path(argv[arg]), progress);
  const auto header = readHeaderReporting(state.job);
  if (!header) return 1;
  state.header = *header;
  state.sparseSolution = !band;
  if (frequencies > 0) {
    state.header.naturalVibration = 1;
    state.header.frequencyCount = static_cast<std::uint8_t>(frequencies);
    // What the model editor's preparation sets when the job gives none.
    if (state.header.eigenIterationLimit == 0) state.header.eigenIterationLimit = 16;
    if (!(state.header.eigenAccuracy > 0)) state.header.eigenAccuracy = 0.01f;
    if (Status s = state.WriteJobHeader(); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return 1;
    }
  }

  SolverPhases phases = defaultSolverPhases();
  double elements = 0, loads = 0, solve = 0, results = 0;
  phases.buildElementMatrices = timed(phases.buildElementMatrices, elements, progress);
  phases.createResultFiles = timed(phases.createResultFiles, loads, progress);
  phases.prepareCaseCorrections = timed(phases.prepareCaseCorrections, loads, progress);
  for (auto& routine : phases.loadRoutines) routine = timed(routine, loads, progress);
  phases.finishLoads = timed(phases.finishLoads, loads, progress);
  phases.assembleAndSolve = timed(phases.assembleAndSolve, solve, progress);
  phases.subspaceIteration = timed(phases.subspaceIteration, solve, progress);
  phases.writeResults = timed(phases.writeResults, results, progress);

  const auto start = Clock::now();
  const RunOutcome outcome = runSolver(state, phases);
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  if (outcome.end != RunEnd::Computed) {
    std::fprintf(stderr, "not computed: %s\n", outcome.reason.c_str());
    return 1;
  }

  const auto& op = progress.seconds;
  const double N = state.header.equationCount, b = state.HalfBandWidth;
  const double elimination = op[static_cast<int>(SolverOperation::Decomposition)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("nodes:             %d\n", state.header.calcNodeCount);
  std::printf("equations:         %d\n", state.header.equationCount);
  std::printf("half band:         %d\n", state.HalfBandWidth);
  std::printf("load cases:        %d\n", state.header.schemeCount);
  if (frequencies > 0) std::printf("frequencies:       %d\n", state.header.frequencyCount);
  const SparseCholesky* sparse = state.sparse.get();
  std::printf("path:              %s\n", sparse ? "sparse factorisation in memory"
                                      : (state.header.blockDivisor > 1 || !state.sparseSolution ? "band" : "band (factor too large)"));
  std::printf("element matrices:  %8.2f s\n", elements);
  std::printf("loads:             %8.2f s\n", loads);
  std::printf("assembly:          %8.2f s\n", op[static_cast<int>(SolverOperation::Assembly)]);
  std::printf("elimination:       %8.2f s\n", elimination);
  if (sparse) {
    std::printf("  ordering:        %8.2f s\n", sparse->analysisSeconds());
    std::printf("  factorisation:   %8.2f s\n", sparse->factorSeconds());
    std::printf("  solution:        %8.2f s\n", sparse->solveSeconds());
  }
  std::printf("back substitution: %8.2f s\n", op[static_cast<int>(SolverOperation::Displacements)]);
  std::printf("results:           %8.2f s\n", results);
  std::printf("solution phases:   %8.2f s (assembly to displacements%s)\n", solve,
              frequencies > 0 ? ", all steps of the iteration" : "");
  std::printf("whole run:         %8.2f s\n", total);
  std::printf("peak memory:       %8.1f MB\n", usage.ru_maxrss / 1024.0);
  const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  std::printf("processor time:    %8.2f s\n", cpu);
  std::printf("N b²:              %8.3g\n", N * b * b);
  if (sparse) {
    std::printf("factor operations: %8.3g\n", sparse->operationCount());
    if (sparse->factorSeconds() > 0)
      std::printf("factorisation rate:%8.2f GFLOP/s (operations / time)\n",
                  sparse->operationCount() / sparse->factorSeconds() / 1e9);
  } else if (elimination > 0 && frequencies == 0) {
    std::printf("elimination rate:  %8.2f GFLOP/s (N b² / time)\n", N * b * b / elimination / 1e9);
  }
  return 0;
}
