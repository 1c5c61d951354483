// show_job [--] <job path>: prints the header of a job, a development tool for the
// demo and for looking into job folders by hand.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "jobfiles/console/console_job.h"

int main(int argc, char** argv) {
  using namespace tarvo;
  const std::vector<std::string> arguments = ownArguments(argc, argv);
  if (arguments.size() != 1) {
    std::fprintf(stderr, "użycie: show_job [--] <ścieżka zadania>\n");
    return 2;
  }
  const JobFiles job = jobOfArgument(arguments.front());
  std::optional<TJobHeaderRec> header;
  if (!readOneVersionReporting(job, [&](std::string& report) { header = readHeaderReporting(job, report); }))
    return 1;
  if (!header) return 1;
  const TJobHeaderRec& h = *header;
  std::printf("Zadanie:    %s\n", job.path("OGL").c_str());
  std::printf("%s\n", std::string(modelKindCaption(h.kind())).c_str());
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
