// make_building <folder> <nx> <ny> <nz>: writes the benchmark building
// <folder>/BUDYNEK and prepares it for the solver with the model editor's
// headless preparation, printing the time each step took.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "deded/engine/job_section.h"
#include "jobfiles/builder/building_job.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/program_start.h"
#include "vavez/core/calculation_preparation.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo;
  if (argc != 5) {
    std::fprintf(stderr, "użycie: make_building <folder> <nx> <ny> <nz>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const BuildingSize size{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
  if (size.nx < 1 || size.ny < 1 || size.nz < 1) {
    std::fprintf(stderr, "liczby przęseł i kondygnacji muszą być dodatnie\n");
    return 2;
  }
  std::filesystem::create_directories(folder);
  auto start = std::chrono::steady_clock::now();
  // Sections from the catalogue beside the programs, the header of a new
  // job in the axonometric view, as the bundled example building.
  const auto column = deded::rolledJobSection("HEB", "300", executableFolder());
  const auto beam = deded::rolledJobSection("IPE", "400", executableFolder());
  if (!column || !beam) {
    std::fprintf(stderr, "%s\n", (!column ? column : beam).message().c_str());
    return 1;
  }
  JobBuilder building = buildingJob(folder, "BUDYNEK", size, {*column, *beam});
  applyEditorOpenDefaults(building.header(), {});
  SetViewDirection(building.header(), ViewDirectionKind::Axonometric, 3);
  if (Status s = building.write(); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  std::printf("model:        %d x %d x %d, %d nodes, written in %.2f s\n", size.nx, size.ny, size.nz, size.nodes(),
              secondsSince(start));
  start = std::chrono::steady_clock::now();
  ScriptedUserInterface ui;
  const JobFiles job(folder, "BUDYNEK");
  auto outcome = PrepareJob(job.base(), ui);
  if (!outcome || outcome->end != PreparationEnd::Prepared) {
    std::fprintf(stderr, "preparation failed: %s\n",
                 !outcome ? outcome.message().c_str()
                          : (ui.messages().empty() ? "" : ui.messages().front().text.c_str()));
    return 1;
  }
  std::printf("preparation:  %.2f s, %d equations, node band %d\n", secondsSince(start), outcome->equationCount,
              outcome->band.band);
  std::printf("job:          %s\n", job.base().c_str());
  return 0;
}
