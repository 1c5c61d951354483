#include "platform/core/program_watch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/core/program_spawn.h"

namespace tarvo {

Status WatchedProgram::start(const ProgramStart& start) {
  const std::string program = start.program.string();
  if (program.empty()) return Status::invalid("Nie podano programu do uruchomienia");
  if (pid_ > 0) return Status::invalid("Program " + program + " już uruchomiono");
  if (::access(program.c_str(), X_OK) != 0)
    return Status::notFound("Nie można uruchomić programu " + program + ": brak pliku programu");
  SpawnRequest request;
  request.program = program;
  request.arguments = start.arguments;
  request.workingFolder = start.workingFolder;
  request.environment = currentEnvironment();
  // No pipe: a pipe the starter stopped reading would end the program at
  // its next write.
  request.output = SpawnOutput::NullDevice;
  request.session = SpawnSession::Own;
  const SpawnedProgram spawned = spawnProgram(request);
  if (!spawned.started()) return Status::ioError("Nie można uruchomić programu " + program);
  pid_ = spawned.pid;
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
  std::thread([pid = pid_] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace tarvo
