// solve_job [--] <job path>: the solver's run without its window, for tests,
// benchmarks and demonstrations. Reads the settings as the solver's window
// does (the decimal sign of the logs among them), prints every message the
// window would show and ends with 0 when the job was computed, otherwise with
// a non-zero status and the reason.

#include <cstdio>
#include <filesystem>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_startup.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "kalkor/engine/solution/sparse_library.h"
#include "platform/core/command_line.h"
#include "platform/core/settings.h"
#include "jobfiles/console/console_job.h"

namespace {

class ConsoleProgress : public tarvo::SolverProgress {
 public:
  bool showMessage(const tarvo::SolverMessage& m) override {
    std::printf("%s: %s%s%s\n", m.title.c_str(), m.text.c_str(), m.detail.empty() ? "" : " ", m.detail.c_str());
    std::fflush(stdout);
    // A question asks whether to stop; nobody is there to say yes.
    return m.secondCaption.empty();
  }
  bool processEvents() override { return true; }
  void showWaiting(const std::string& line) override {
    if (line.empty()) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  void showFaultyBars(const std::vector<std::int32_t>& bars) override {
    std::printf("Belki:");
    for (std::int32_t b : bars) std::printf(" %d", b);
    std::printf("\n");
  }
};

enum ExitCode { kComputed = 0, kUsage = 2, kNoHeader = 3, kDataError = 4, kFailed = 5, kCritical = 6 };

}  // namespace

int main(int argc, char* argv[]) {
  // The factorisation's libraries load while the job is read.
  tarvo::loadSparseLibraryAhead(tarvo::solverThreadCount());
  const std::vector<std::string> arguments = tarvo::ownArguments(argc, argv);
  if (arguments.size() != 1) {
    std::fprintf(stderr, "Nie podano nazwy zadania\nużycie: solve_job [--] <ścieżka zadania bez rozszerzenia>\n");
    return kUsage;
  }
  ConsoleProgress progress;
  tarvo::RunState state(std::filesystem::path(arguments.front()), progress);
  if (tarvo::Status s = tarvo::checkJobNameLength(state.job); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return kNoHeader;
  }
  if (!tarvo::finishFileSetsReporting(state.job)) return kFailed;
  const auto header = tarvo::readHeaderReporting(state.job);
  if (!header) return kNoHeader;
  state.header = *header;
  const tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::readRunSettings(state, settings);
  const tarvo::RunOutcome outcome = tarvo::runSolver(state, tarvo::defaultSolverPhases());
  switch (outcome.end) {
    case tarvo::RunEnd::Computed:
      std::printf("Obliczono: %s\n", state.job.base().c_str());
      return kComputed;
    case tarvo::RunEnd::CriticalLoad:
      std::printf("Obliczono powyżej obciążenia krytycznego: %s\n", state.job.base().c_str());
      return kCritical;
    case tarvo::RunEnd::DataError:
      std::fprintf(stderr, "Błąd danych: %s\n", outcome.reason.c_str());
      return kDataError;
    case tarvo::RunEnd::Aborted:
    case tarvo::RunEnd::Failed:
      std::fprintf(stderr, "Nie obliczono: %s\n", outcome.reason.c_str());
      return kFailed;
  }
  return kFailed;
}
