#include "platform/core/program_start.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/core/program_spawn.h"

namespace tarvo {

Status startDetached(const ProgramStart& start) {
  pid_t pid = -1;
  if (Status s = startInOwnSession(start, pid); !s) return s;
  // Nobody waits for the program.
  collectEndInBackground(pid);
  return Status::ok();
}

StartFailureMessage startFailureMessage(const Status& failure, const ProgramStart& start) {
  StartFailureMessage m{failure.message(), start.program.string()};
  if (m.path.empty()) return m;
  if (const auto at = m.text.find(" " + m.path); at != std::string::npos) m.text.erase(at, m.path.size() + 1);
  return m;
}

std::filesystem::path suiteProgram(const std::filesystem::path& installationFolder, const std::string& name) {
  std::error_code ec;
  auto program = std::filesystem::absolute(installationFolder / name, ec);
  return ec ? installationFolder / name : program;
}

std::filesystem::path executableFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

Status startInOwnSession(const ProgramStart& start, pid_t& pid) {
  const std::string program = start.program.string();
  if (program.empty()) return Status::invalid("Nie podano programu do uruchomienia");
  if (::access(program.c_str(), X_OK) != 0)
    return Status::notFound("Nie można uruchomić programu " + program + ": brak pliku programu");
  SpawnRequest request;
  request.program = program;
  request.arguments = start.arguments;
  request.workingFolder = start.workingFolder;
  request.environment = currentEnvironment();
  // A started program shares nothing with its starter: it outlives it in a
  // session of its own, and an inherited output would keep the starter's
  // pipes open meanwhile. No pipe either: a pipe the starter stopped reading
  // would end the program at its next write.
  request.output = SpawnOutput::NullDevice;
  request.session = SpawnSession::Own;
  const SpawnedProgram spawned = spawnProgram(request);
  if (!spawned.started()) return Status::ioError("Nie można uruchomić programu " + program);
  pid = spawned.pid;
  return Status::ok();
}

void collectEndInBackground(pid_t pid) {
  std::thread([pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace tarvo
