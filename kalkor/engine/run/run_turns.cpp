#include "kalkor/engine/run/run_turns.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tarvo {

namespace {

constexpr std::chrono::milliseconds kLookAgainAfter{40};

enum class Turn { Taken, Busy, Replaced, NoLock };

// One try at the header's lock; on Taken `fd` stays open and holds it.
Turn tryTurn(const std::filesystem::path& header, int& fd) {
  fd = ::open(header.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Turn::NoLock;
  struct stat held {};
  if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    ::close(fd);
    return Turn::NoLock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK || error == EINTR ? Turn::Busy : Turn::NoLock;
  }
  // The run waited for commits a new header under the name: its lock is on
  // the file that name no longer reaches, so the new one is taken instead.
  struct stat now {};
  if (::stat(header.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
    ::close(fd);
    return Turn::Replaced;
  }
  return Turn::Taken;
}

}  // namespace

std::string jobTurnWaitText(const JobFiles& job) {
  return "Zadanie " + job.name() + " jest właśnie obliczane - czekam na koniec tych obliczeń";
}

Status waitForJobTurn(RunState& s) {
  releaseJobTurn(s);
  const std::filesystem::path header = s.job.path("OGL");
  bool waited = false;
  for (;;) {
    int fd = -1;
    const Turn turn = tryTurn(header, fd);
    if (turn == Turn::Taken) s.jobTurnLock = fd;
    if (turn == Turn::Taken || turn == Turn::NoLock) break;
    if (turn == Turn::Replaced) continue;
    if (!waited) s.progress.showWaiting(jobTurnWaitText(s.job));
    waited = true;
    if (Status st = s.processEvents(); !st) {
      s.progress.showWaiting({});
      return st;
    }
    std::this_thread::sleep_for(kLookAgainAfter);
  }
  if (!waited) return Status::ok();
  s.progress.showWaiting({});
  // The run waited for has changed the header (its counts and times): the
  // run goes on from the header as it is now.
  auto now = readJobHeader(header);
  if (!now) return now.status();
  s.header = *now;
  return Status::ok();
}

void releaseJobTurn(RunState& s) {
  if (s.jobTurnLock < 0) return;
  ::close(s.jobTurnLock);
  s.jobTurnLock = -1;
}

}  // namespace tarvo
