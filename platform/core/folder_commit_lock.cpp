#include "platform/core/folder_commit_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace tarvo {

namespace {

constexpr std::chrono::milliseconds kLookAgainAfter{5};

}  // namespace

FolderCommitLock::FolderCommitLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
  const std::filesystem::path listed = folder.empty() ? std::filesystem::path(".") : folder;
  // A folder reached through a link is the folder the set's files are
  // renamed in, so the link is followed.
  fd_ = ::open(listed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    std::this_thread::sleep_for(kLookAgainAfter);
  }
  held_ = true;
}

FolderCommitLock::~FolderCommitLock() {
  // Closing the only descriptor of the open folder drops its lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarvo
