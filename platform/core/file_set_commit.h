#pragma once
// A set of job files replaced together. Operations that renumber several
// files (the purge, the repair of the bar file on loading) must never leave
// some files with the new numbers and some with the old: every new content is
// written to a temporary file beside its target first, and only when all are
// written are they renamed over the targets and the files to go deleted. The
// old content of each replaced file is kept aside until the whole set is in
// place, so a failure at any step, a refused rename included, leaves the old
// set as it was and no temporary behind. Every file operation goes through
// fileSystem().

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

class FileSetCommit {
 public:
  // The file's new content; empty content deletes the file. A later call for
  // the same path replaces the earlier one.
  void replace(const std::filesystem::path& target, std::vector<std::uint8_t> content);
  // The file's new content even when it is empty (a copy of a file as it
  // was, an empty table that its file must still show).
  void replaceKeepingEmpty(const std::filesystem::path& target, std::vector<std::uint8_t> content);
  void remove(const std::filesystem::path& target);
  bool empty() const { return entries_.empty(); }
  // The pending content of a path: nullptr when the set does not touch it, an
  // empty vector when it deletes it (or leaves it empty).
  const std::vector<std::uint8_t>* pending(const std::filesystem::path& target) const;

  // An error names the target whose content could not be written, or the
  // file that could not be replaced or deleted.
  Status commit() const;

 private:
  struct Entry {
    std::filesystem::path target;
    std::vector<std::uint8_t> content;
    bool deletes = false;
  };
  void put(const std::filesystem::path& target, std::vector<std::uint8_t> content, bool deletes);
  std::vector<Entry> entries_;
};

}  // namespace tarvo
