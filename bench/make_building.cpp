// make_building <folder> <nx> <ny> <nz>: writes the benchmark building
// <folder>/BUDYNEK and prepares it for the solver with the model editor's
// headless preparation, printing the time each step took.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "jobfiles/builder/building_job.h"
#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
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
  if (Status s = writeBuildingJob(folder, "BUDYNEK", size); !s) {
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
