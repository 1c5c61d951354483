#pragma once
// Reading a job in the command-line programs (show_job, show_results,
// solve_job, the benchmarks): the job a tool's argument names, and its files
// read with a failure reported the way every tool reports it, "<file>:
// <reason>" on stderr, so that the tool only has to choose its exit status.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"

namespace tarvo {

// The job an argument names, read as the programs read their first
// parameter: folder and extension dropped, "$$$" the unnamed job.
JobFiles jobOfArgument(std::string_view argument);

// Finishes the file sets a killed run left in the job's folder, as every
// program does before it reads a job, and prints a warning for each record
// left as it stands; false, after the report, when a set is being written
// this moment (its files may then be of two runs).
bool finishFileSetsReporting(const JobFiles& job);

// Finishes the file sets as finishFileSetsReporting does, then runs `read`
// until one run of it read one version of the job's files (readOneVersion:
// a run during which another program committed a set is run again). A run
// may be discarded, so `read` says nothing itself: what it has to report it
// appends to `report`, a line each, printed on stderr once a run stands.
// False, after the report, when a set is being written this moment or the
// files kept changing: nothing `read` kept is to be used then.
bool readOneVersionReporting(const JobFiles& job, const std::function<void(std::string& report)>& read);

// <job>.OGL; nothing, after the report, when it cannot be read.
std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job);
std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job, std::string& report);

// Whether the result files belong to the model in the job: false, after the
// report, when the header says the model changed after the last computed run
// or a run started and did not finish (the solver marks the results stale
// before it touches them and clears the mark at its end).
bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header);
bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header, std::string& report);

// Every record of <job>.<extension> into `records`; false, after the report,
// when the file cannot be read.
template <typename T>
bool readAllReporting(const JobFiles& job, std::string_view extension, std::vector<T>& records, std::string& report) {
  auto read = job.readAll<T>(extension);
  if (!read) {
    report += job.path(extension).string() + ": " + read.message() + "\n";
    return false;
  }
  records = std::move(*read);
  return true;
}
template <typename T>
bool readAllReporting(const JobFiles& job, std::string_view extension, std::vector<T>& records) {
  std::string report;
  const bool read = readAllReporting(job, extension, records, report);
  std::fputs(report.c_str(), stderr);
  return read;
}

}  // namespace tarvo
