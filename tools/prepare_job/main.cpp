// prepare_job [--tak] [--] <job path>: prepares a job for the solver without a
// window, with the analysis options of the job's header: merge, purge and
// check of the model, calculation-model files, renumbering for a narrow band
// and equation files. Prints every message the window would show; questions
// are answered "Nie" unless --tak is given. Exit status 0 when the job is
// prepared, 1 when a finding or an error ended the preparation, 2 for wrong
// use.

#include <cstdio>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "jobfiles/console/console_job.h"
#include "vavez/core/calculation_preparation.h"

namespace {

class ConsoleUserInterface : public tarvo::UserInterface {
 public:
  explicit ConsoleUserInterface(bool confirm) : confirm_(confirm) {}

  bool showMessage(const tarvo::UserMessage& m) override {
    std::string line = m.title + ": " + m.text;
    if (!m.secondLine.empty()) line += " / " + m.secondLine;
    const bool question = !m.secondCaption.empty();
    if (question) line += " [" + std::string(confirm_ ? m.okCaption : m.secondCaption) + "]";
    std::printf("%s\n", line.c_str());
    return !question || confirm_;
  }

 private:
  bool confirm_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo;
  bool confirm = false;
  bool options = true;  // until "--": after it even "--tak" is a job
  std::string jobArgument;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--tak") confirm = true;
    else if (options && arg == "--") options = false;
    else if (jobArgument.empty()) jobArgument = arg;
    else jobArgument.clear(), i = argc;
  }
  if (jobArgument.empty()) {
    std::fprintf(stderr, "użycie: prepare_job [--tak] [--] <ścieżka zadania>\n");
    return 2;
  }
  const JobFiles job = jobOfArgument(jobArgument);
  if (!finishFileSetsReporting(job)) return 1;
  ConsoleUserInterface ui(confirm);
  auto outcome = PrepareJob(job.base(), ui);
  if (!outcome) {
    std::fprintf(stderr, "%s: %s\n", job.base().c_str(), outcome.message().c_str());
    return 1;
  }
  if (outcome->end != PreparationEnd::Prepared) return 1;
  std::printf("Pasmo przed: %d, po sortowaniu: %d, minimalne: %d\n", outcome->band.bandBefore,
              outcome->band.bandAfterSort, outcome->band.band);
  std::printf("Równania: %d\n", outcome->equationCount);
  return 0;
}
