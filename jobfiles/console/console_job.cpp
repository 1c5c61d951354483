#include "jobfiles/console/console_job.h"

#include "platform/core/file_set_commit.h"

namespace tarvo {

JobFiles jobOfArgument(std::string_view argument) {
  const JobParameter parameter = parseJobParameter(argument);
  return JobFiles(parameter.folder, parameter.name);
}

bool finishFileSetsReporting(const JobFiles& job) {
  const FileSetFinishing finished = finishUnfinishedFileSets(job.folder());
  for (const std::string& warning : finished.warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (!finished.readable()) std::fprintf(stderr, "%s: %s\n", job.folder().c_str(), finished.busy.message().c_str());
  return finished.readable();
}

std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job) {
  auto header = readJobHeader(job.path("OGL"));
  if (!header) {
    std::fprintf(stderr, "%s: %s\n", job.path("OGL").c_str(), header.message().c_str());
    return std::nullopt;
  }
  return *header;
}

bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header) {
  if (header.modelChanged == 0) return true;
  std::fprintf(stderr,
               "%s: wyniki nieaktualne: model zmieniono po obliczeniach albo obliczenia nie zostały dokończone; "
               "trzeba policzyć zadanie ponownie\n",
               job.path("OGL").c_str());
  return false;
}

}  // namespace tarvo
