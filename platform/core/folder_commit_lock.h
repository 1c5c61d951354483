#pragma once
// The sets of files of one folder (file_set_commit.h) go in one at a time.
// A set that checks something before its renames (a solver's results that
// must still belong to the model in the folder) holds the folder from that
// check to its last rename, and every other set and every finishing of a
// left set waits for it: nothing comes between the check and the renames.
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
