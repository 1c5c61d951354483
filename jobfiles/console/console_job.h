#pragma once
// Reading a job in the command-line programs (show_job, show_results,
// solve_job, the benchmarks): the job a tool's argument names, and its files
// read with a failure reported the way every tool reports it, "<file>:
// <reason>" on stderr, so that the tool only has to choose its exit status.

#include <cstdio>
#include <optional>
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

// <job>.OGL; nothing, after the report, when it cannot be read.
std::optional<TJobHeaderRec> readHeaderReporting(const JobFiles& job);

// Whether the result files belong to the model in the job: false, after the
// report, when the header says the model changed after the last computed run
// or a run started and did not finish (the solver marks the results stale
// before it touches them and clears the mark at its end).
bool resultsCurrentReporting(const JobFiles& job, const TJobHeaderRec& header);

// Every record of <job>.<extension> into `records`; false, after the report,
// when the file cannot be read.
template <typename T>
bool readAllReporting(const JobFiles& job, std::string_view extension, std::vector<T>& records) {
  auto read = job.readAll<T>(extension);
  if (!read) {
    std::fprintf(stderr, "%s: %s\n", job.path(extension).c_str(), read.message().c_str());
    return false;
  }
  records = std::move(*read);
  return true;
}

}  // namespace tarvo
