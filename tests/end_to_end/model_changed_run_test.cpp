// solve_job held just after it opened each file of the job in turn, as the
// real program with a library preloaded, while prepare_job prepares the
// portal with node 3 raised from z = 4 m to z = 9 m. The run must never put
// the old model's results over the new model: it says that the model
// changed during the calculation, leaves the earlier results and a header
// that still says the model changed (so the editor's "Wyniki" offers a new
// calculation), and the next calculation gives, byte for byte, the results
// of the new model computed alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/results/run_result_files.h"
#include "tests/end_to_end/held_programs.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModelChanged = "Model zmieniono w czasie obliczeń";

void prepareAndSolve(const fs::path& job, const fs::path& out) {
  ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, out), 0) << textOf(out);
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, out), 0) << textOf(out);
}

// The result files of the job, by extension.
std::map<std::string, std::vector<std::uint8_t>> resultsOf(const fs::path& job) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (std::string_view extension : kRunResultExtensions) {
    const fs::path file = job.string() + "." + std::string(extension);
    if (fs::exists(file)) files[std::string(extension)] = readBytes(file);
  }
  return files;
}

// The change the model editor saves: node 3 raised, the model marked
// changed; each file replaced whole, as the editor replaces it.
void raiseNodeThree(const fs::path& job) {
  const JobFiles files(job);
  auto nodes = files.typed(files::kWEZ).readAll();
  ASSERT_TRUE(nodes.isOk());
  (*nodes)[2].z = 9;
  ASSERT_TRUE(files.typed(files::kWEZ).rewrite(*nodes).isOk());
  auto header = readJobHeader(files.path("OGL"));
  ASSERT_TRUE(header.isOk());
  header->modelChanged = 1;
  ASSERT_TRUE(writeJobHeader(files.path("OGL"), *header).isOk());
}

std::string lineWith(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

TEST(ModelChangedRun, ARunHeldInItsReadingNeverPutsTheOldModelsResultsOverTheNew) {
  TempFolder root;
  const fs::path before = root / "before", work = root / "work", logs = root / "logs";
  fs::create_directories(logs);
  // The old model computed: its sway by the stiffness method by hand
  // (E = 205 GPa, axial strains included) is 10.440 mm at the loaded corner.
  const fs::path oldJob = writeSidewaysPortal(before, 4);
  prepareAndSolve(oldJob, logs / "old");
  if (HasFatalFailure()) return;
  ASSERT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", oldJob.string()}, logs / "old"), 0) << textOf(logs / "old");
  EXPECT_EQ(lineWith(textOf(logs / "old"), "największe przemieszczenie"),
            "największe przemieszczenie 10.440 mm w węźle 2");
  const auto oldResults = resultsOf(oldJob);
  // The new model computed alone, in a folder of its own.
  const fs::path alone = writeSidewaysPortal(root / "alone", 9);
  prepareAndSolve(alone, logs / "alone");
  if (HasFatalFailure()) return;
  const auto newResults = resultsOf(alone);
  ASSERT_FALSE(newResults.empty());
  ASSERT_NE(newResults, oldResults);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(before)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  int held = 0;
  const fs::path job = work / "RAMA";
  for (const std::string& name : names) {
    SCOPED_TRACE("held after opening " + name);
    fs::remove_all(work);
    fs::copy(before, work, fs::copy_options::recursive);
    Reaped solver{startHeld(TARVO_SOLVE_JOB_PROGRAM, "TARVO_HOLD_AFTER_OPENING", "/" + name, job, logs / "solver")};
    int status = 0;
    ASSERT_EQ(::waitpid(solver.pid, &status, WUNTRACED), solver.pid);
    if (!WIFSTOPPED(status)) {
      // A file the run never opens: it computes the model it found.
      solver.pid = 0;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << textOf(logs / "solver");
      EXPECT_EQ(resultsOf(job), oldResults);
      continue;
    }
    ++held;
    raiseNodeThree(job);
    if (HasFatalFailure()) return;
    ASSERT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, logs / "prepared"), 0)
        << textOf(logs / "prepared");
    ::kill(solver.pid, SIGCONT);
    const int refused = waitProgram(solver.pid);
    solver.pid = 0;
    const std::string said = textOf(logs / "solver");
    EXPECT_NE(refused, 0) << said;
    EXPECT_NE(said.find(std::string("UWAGA: ") + kModelChanged), std::string::npos) << said;
    EXPECT_EQ(said.find("Obliczono"), std::string::npos) << said;

    // Nothing of the run went in: the earlier results stand under a header
    // that says the model changed since them.
    EXPECT_EQ(resultsOf(job), oldResults);
    auto header = readJobHeader(JobFiles(job).path("OGL"));
    ASSERT_TRUE(header.isOk());
    EXPECT_EQ(header->modelChanged, 1);
    const int shown = runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", job.string()}, logs / "stale");
    EXPECT_NE(shown, 0) << textOf(logs / "stale");
    EXPECT_NE(textOf(logs / "stale").find("wyniki nieaktualne"), std::string::npos) << textOf(logs / "stale");
    for (const auto& entry : fs::directory_iterator(work))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // The next calculation computes the new model.
    ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, logs / "again"), 0) << textOf(logs / "again");
    EXPECT_EQ(resultsOf(job), newResults);
    header = readJobHeader(JobFiles(job).path("OGL"));
    ASSERT_TRUE(header.isOk());
    EXPECT_EQ(header->modelChanged, 0);
  }
  // The header, the model and calculation-model files and the loads.
  EXPECT_GE(held, 8);
}

}  // namespace
}  // namespace tarvo::test
