// show_job <job path>: prints the header of a job, a development tool for the
// demo and for looking into job folders by hand.

#include <cstdio>
#include <string>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"

int main(int argc, char** argv) {
  using namespace tarvo;
  if (argc != 2) {
    std::fprintf(stderr, "użycie: show_job <ścieżka zadania>\n");
    return 2;
  }
  const JobParameter parameter = parseJobParameter(argv[1]);
  const JobFiles job(parameter.folder, parameter.name);
  auto header = readJobHeader(job.path("OGL"));
  if (!header) {
    std::fprintf(stderr, "%s: %s\n", job.path("OGL").c_str(), header.message().c_str());
    return 1;
  }
  const TJobHeaderRec& h = *header;
  std::printf("Zadanie:    %s\n", job.path("OGL").c_str());
  std::printf("%s\n", std::string(modelKindCaption(h.modelKind)).c_str());
  std::printf("Temat:      %s\n", h.title.c_str());
  std::printf("Węzły:      %d\n", h.nodeCount);
  std::printf("Pręty:      %d\n", h.barCount);
  std::printf("Materiały:  %d\n", h.materialCount);
  std::printf("Przekroje:  %d\n", h.sectionCount);
  std::printf("Podpory:    %d\n", h.supportCount);
  std::printf("Schematy:   %d\n", h.schemeCount);
  std::printf("Obliczenia: %d%s\n", h.analysisKind, h.naturalVibration ? " (drgania własne)" : "");
  std::printf("Równania:   %d\n", h.equationCount);
  return 0;
}
