// run_benchmark <job path>: computes a prepared job with the solver's
// default phases and prints its size (nodes, equations, half band, load
// cases), the time of each phase, the peak memory of the process and the
// achieved rate of the elimination, N b² floating-point operations over its
// time.

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tools/console_job/console_job.h"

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
  if (argc != 2) {
    std::fprintf(stderr, "użycie: run_benchmark <ścieżka zadania>\n");
    return 2;
  }
  TimingProgress progress;
  RunState state(std::filesystem::path(argv[1]), progress);
  const auto header = readHeaderReporting(state.job);
  if (!header) return 1;
  state.header = *header;

  SolverPhases phases = defaultSolverPhases();
  double elements = 0, loads = 0, solve = 0, results = 0;
  phases.buildElementMatrices = timed(phases.buildElementMatrices, elements, progress);
  phases.createResultFiles = timed(phases.createResultFiles, loads, progress);
  phases.prepareCaseCorrections = timed(phases.prepareCaseCorrections, loads, progress);
  for (auto& routine : phases.loadRoutines) routine = timed(routine, loads, progress);
  phases.finishLoads = timed(phases.finishLoads, loads, progress);
  phases.assembleAndSolve = timed(phases.assembleAndSolve, solve, progress);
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
  std::printf("element matrices:  %8.2f s\n", elements);
  std::printf("loads:             %8.2f s\n", loads);
  std::printf("assembly:          %8.2f s\n", op[static_cast<int>(SolverOperation::Assembly)]);
  std::printf("elimination:       %8.2f s\n", elimination);
  std::printf("back substitution: %8.2f s\n", op[static_cast<int>(SolverOperation::Displacements)]);
  std::printf("results:           %8.2f s\n", results);
  std::printf("whole run:         %8.2f s\n", total);
  std::printf("peak memory:       %8.1f MB\n", usage.ru_maxrss / 1024.0);
  if (elimination > 0) std::printf("elimination rate:  %8.2f GFLOP/s (N b² / time)\n", N * b * b / elimination / 1e9);
  return 0;
}
