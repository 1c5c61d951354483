#pragma once
// The result files of one run (.PRS, .SWB, .SWR, .SUM, the logs, ...) are
// written and patched under temporary names beside the job to the end of the
// run, and only a computed run puts them in place, together with the job
// header that vouches for them, as one set. So a run that is killed or
// stops leaves the previous results and header as they were, never a mix.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

// The extensions a run writes.
inline constexpr std::string_view kRunResultExtensions[] = {"PRS", "PRD", "SWB", "SWP", "SWR",
                                                            "SWG", "SWZ", "SUM", "ITE", "ITD"};

class RunResultFiles {
 public:
  explicit RunResultFiles(const JobFiles& job);
  RunResultFiles(const RunResultFiles&) = delete;
  RunResultFiles& operator=(const RunResultFiles&) = delete;

  // Where the run writes and reads the file of a result extension (any
  // case) until the commit: a temporary of this process beside the job
  // file. Files there are made afresh (never through a temporary of their
  // own) and then written in place. A name not among the run's extensions
  // is a programmer's error.
  const std::filesystem::path& path(std::string_view extension) const;
  template <typename T>
  TypedFile<T> typed(const JobFile<T>& file) const {
    return TypedFile<T>(path(file.extension()));
  }
  // Makes the file of `extension` anew with `count` zero records of
  // `recordSize` bytes, without holding them in memory.
  Status createBlank(std::string_view extension, std::size_t recordSize, std::size_t count) const;

  // Flushes every file the run wrote and puts them and `header` in place as
  // one set; files the run did not write stay as they were. The set takes
  // the run's files over, whatever the outcome. `stillCurrent`, when given,
  // must hold for the set to go in (FileSetCommit::requireBeforeRenames);
  // its error is the commit's, and nothing of the run is put in place.
  Status commit(const TJobHeaderRec& header, std::function<Status()> stillCurrent = {});
  // Removes what the run wrote (a run that stops early); nothing once the
  // files were handed to a commit.
  void discard();

 private:
  struct Staged {
    std::string extension;
    std::filesystem::path target;
    std::filesystem::path temporary;
  };
  JobFiles job_;
  std::vector<Staged> staged_;
  bool handedOver_ = false;
};

}  // namespace tarvo
