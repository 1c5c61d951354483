#include "tools/console_job/console_job.h"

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

}  // namespace tarvo
