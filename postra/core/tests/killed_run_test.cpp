// The solver program killed at random moments of a run over earlier
// results: the results program then opens the job with the results of the
// earlier run or of the new one, byte for byte and with the header that
// belongs to them, or refuses it with a message; never a mix of the two.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "common/core/user_interface.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/builder/building_job.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/postra/results_fixture.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

TSectionRec sectionOf(std::string_view name, double area, double inertia) {
  TSectionRec s;
  s.name = std::string(name);
  s.area = s.shearAreaY = s.shearAreaZ = area;
  s.inertiaY = s.inertiaZ = s.torsionConstant = inertia;
  return s;
}

// The result files of a static run and the flags the run writes into the
// header with them (the results program writes fields of its own into the
// header when it opens the job, and the computing time differs from run to
// run).
FileSet resultSet(const JobFiles& job) {
  FileSet files;
  for (const char* ext : {"PRS", "SWB", "SWR", "SUM"})
    if (job.exists(ext)) files[ext] = readBytes(job.path(ext));
  const TJobHeaderRec h = readJobHeader(job.path("OGL")).value();
  files["OGL"] = {h.modelChanged, h.unstable};
  return files;
}

void copyFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

TEST(KilledRun, ResultsProgramOpensTheOldOrTheNewResultsWhole) {
  TempFolder reference, changed, renewed, logs;
  writeBytes(logs / "setup.ini", {'[', 'Z', 'U', 'R', 'E', ']', '\n'});
  // 10 x 10 x 10 nodes: a building of 9 x 9 bays and 9 storeys.
  JobBuilder b = buildingJob(reference.path(), "BUDYNEK", {9, 9, 9},
                             {sectionOf("HEB 300", 149, 25170), sectionOf("IPE 400", 84.5, 23130)});
  ASSERT_TRUE(b.write());
  ASSERT_GE(b.header().nodeCount, 1000);
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(b.job().base(), ui);
  ASSERT_TRUE(prepared) << prepared.message();
  ASSERT_EQ(prepared->end, PreparationEnd::Prepared);
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {b.job().base().string()}, logs / "old"), 0) << textOf(logs / "old");

  // The wind forces doubled, as the editor saves a change of the loads:
  // the header says the results no longer fit the model.
  copyFolder(reference.path(), changed.path());
  const JobFiles job(changed.path(), "BUDYNEK");
  auto forces = job.readAll(files::kSKU).value();
  for (TNodalForceRec& f : forces) f.px *= 2, f.py *= 2;
  ASSERT_TRUE(job.typed(files::kSKU).rewrite(forces));
  TJobHeaderRec header = readJobHeader(job.path("OGL")).value();
  header.modelChanged = 1;
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), header));
  const FileSet old = resultSet(job);

  copyFolder(changed.path(), renewed.path());
  const JobFiles whole(renewed.path(), "BUDYNEK");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {whole.base().string()}, logs / "new"), 0) << textOf(logs / "new");
  const auto undisturbed = std::chrono::steady_clock::now() - started;
  const FileSet fresh = resultSet(whole);
  ASSERT_NE(fresh.at("PRS"), old.at("PRS"));
  ASSERT_NE(fresh.at("SWB"), old.at("SWB"));
  ASSERT_EQ(readJobHeader(whole.path("OGL")).value().modelChanged, 0);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0.0, 1.1);
  int killed = 0, oldShown = 0, newShown = 0;
  for (int i = 0; i < 10; ++i) {
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(undisturbed * share(random));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " µs");
    TempFolder work;
    copyFolder(changed.path(), work.path());
    const JobFiles victim(work.path(), "BUDYNEK");
    const pid_t solver = startProgram(TARVO_SOLVE_JOB_PROGRAM, {victim.base().string()}, logs / "killed");
    std::this_thread::sleep_for(delay);
    ::kill(solver, SIGKILL);
    if (waitProgram(solver) != -SIGKILL) continue;  // it had finished
    ++killed;

    ResultsRun run(logs / "setup.ini");
    if (!run.start(victim.base().string() + ".PRS")) {
      EXPECT_FALSE(run.texts().empty()) << "refused without a word";
      continue;
    }
    const FileSet opened = resultSet(victim);
    if (opened == old) {
      ++oldShown;
      EXPECT_EQ(run.texts().back(), "UWAGA Do modelu wprowadzono zmiany / Wyniki mogą być nieaktualne");
    } else {
      std::string differing;
      for (const auto& [name, bytes] : opened)
        if (fresh.count(name) == 0 || fresh.at(name) != bytes)
          differing += " " + name + (old.count(name) && old.at(name) == bytes ? " (old)" : "");
      EXPECT_TRUE(opened == fresh) << "results of neither run, unlike the new:" << differing;
      newShown += opened == fresh;
    }
  }
  std::printf("killed %d times: old results %d, new results %d\n", killed, oldShown, newShown);
  EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace tarvo::test
