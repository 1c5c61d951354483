#pragma once
// The sets of files of one folder (file_set_commit.h) go in one at a time:
// every set holds the folder from the moment its new contents are written
// (and its check, when it has one, is made) to its last rename, and so does
// every finishing of a left set. So nothing comes between a set's check
// (a solver's results must still belong to the model in the folder) and
// its renames.
//
// The lock is the system's advisory lock on the folder itself, so no file
// is made for it, and the kernel drops it with its process: a killed writer
// never keeps a folder locked. Where no lock can be had (a file system
// without such locks) or its holder does not let go within the patience (a
// process stopped in the middle of its set), the set goes on without it, as
// sets went before.

#include <chrono>
#include <filesystem>

namespace tarvo {

class FolderCommitLock {
 public:
  static constexpr std::chrono::milliseconds kPatience{10000};

  explicit FolderCommitLock(const std::filesystem::path& folder, std::chrono::milliseconds patience = kPatience);
  ~FolderCommitLock();
  FolderCommitLock(const FolderCommitLock&) = delete;
  FolderCommitLock& operator=(const FolderCommitLock&) = delete;

  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace tarvo
