#include "platform/core/program_watch.h"

#include <sys/wait.h>

#include <cerrno>

#include "platform/core/program_spawn.h"

namespace tarvo {

Status WatchedProgram::start(const ProgramStart& start) {
  // A start without a program is refused as such, whether started or not.
  if (pid_ > 0 && !start.program.empty())
    return Status::invalid("Program " + start.program.string() + " już uruchomiono");
  pid_t pid = -1;
  if (Status s = startInOwnSession(start, pid); !s) return s;
  pid_ = pid;
  ended_ = false;
  return Status::ok();
}

bool WatchedProgram::hasEnded() {
  if (pid_ <= 0 || ended_) return ended_;
  pid_t got;
  while ((got = ::waitpid(pid_, nullptr, WNOHANG)) < 0 && errno == EINTR) {
  }
  // An error other than an interruption means there is no such child left.
  ended_ = got == pid_ || got < 0;
  return ended_;
}

WatchedProgram::~WatchedProgram() {
  if (pid_ <= 0 || ended_) return;
  collectEndInBackground(pid_);
}

}  // namespace tarvo
