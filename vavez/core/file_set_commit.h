#pragma once
// A set of job files replaced together. Operations that renumber several
// files (the purge, the repair of the bar file on loading) must never leave
// some files with the new numbers and some with the old: every new content is
// written to a temporary file beside its target first, and only when all are
// written are they renamed over the targets and the files to go deleted. A
// failure while writing removes the temporaries and leaves the old set as it
// was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

struct CommitHooks {
  // Called before each temporary file is written, with the target's path; an
  // error stops the commit there as a failed write would. For tests.
  std::function<Status(const std::filesystem::path& target)> beforeStaging;
};

class FileSetCommit {
 public:
  // The file's new content; empty content deletes the file. A later call for
  // the same path replaces the earlier one.
  void replace(const std::filesystem::path& target, std::vector<std::uint8_t> content);
  void remove(const std::filesystem::path& target);
  bool empty() const { return entries_.empty(); }
  // The pending content of a path: nullopt when the set does not touch it, an
  // empty vector when it deletes it.
  const std::vector<std::uint8_t>* pending(const std::filesystem::path& target) const;

  Status commit(const CommitHooks& hooks = {}) const;

 private:
  struct Entry {
    std::filesystem::path target;
    std::vector<std::uint8_t> content;  // empty: delete
  };
  std::vector<Entry> entries_;
};

}  // namespace tarvo
