#include "jobfiles/console/console_job.h"

namespace tarvo {

JobFiles jobOfArgument(std::string_view argument) {
  const JobParameter parameter = parseJobParameter(argument);
  return JobFiles(parameter.folder, parameter.name);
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
