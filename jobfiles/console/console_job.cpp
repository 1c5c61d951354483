/*
 * Resolves a tool's argument to a job and reads its files, sending warnings and failures to
 * stderr. The overloads that take `report` only append to it, so they can run inside the callback
 * of readOneVersionReporting, where an attempt may be thrown away. The overloads without it wrap
 * the same work and print at once.
 */
#include "jobfiles/console/console_job.h"

#include "platform/core/file_set_commit.h"
#include "platform/core/one_version_read.h"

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

bool readOneVersionReporting(const JobFiles& job, const std::function<void(std::string& report)>& read) {
  std::string report;
  const FileSetFinishing finished = readOneVersion(job.folder(), [&] {
    // The callback may run several times; without this, lines from a discarded attempt would be
    // printed beside those of the attempt that stands.
    report.clear();
    read(report);
  });
  for (const std::string& warning : finished.warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (!finished.readable()) {
    std::fprintf(stderr, "%s: %s\n", job.folder().c_str(), finished.busy.message().c_str());
    // The collected report is dropped on this path, because no attempt saw a single version of the
    // files.
    return false;
  }
  std::fputs(report.c_str(), stderr);
  return true;
}

std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job, std::string& report) {
  auto header = readJobHeader(job.path("OGL"));
  if (!header) {
    report += job.path("OGL").string() + ": " + header.message() + "\n";
    return std::nullopt;
  }
  return *header;
}

std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job) {
  std::string report;
  auto header = readHeaderReporting(job, report);
  // After a successful read the report is empty, so nothing is printed.
  std::fputs(report.c_str(), stderr);
  return header;
}

bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header, std::string& report) {
  if (header.modelChanged == 0) return true;
  report += job.path("OGL").string() +
            ": wyniki nieaktualne: model zmieniono po obliczeniach albo obliczenia nie zostały dokończone; "
            "trzeba policzyć zadanie ponownie\n";
  return false;
}

bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header) {
  std::string report;
  const bool current = resultsCurrentReporting(job, header, report);
  std::fputs(report.c_str(), stderr);
  return current;
}

}  // namespace tarvo
