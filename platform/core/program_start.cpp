#include "platform/core/program_start.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/core/program_spawn.h"

namespace tarvo {

Status startDetached(const ProgramStart& start) {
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
  // pipes open meanwhile.
  request.output = SpawnOutput::NullDevice;
  request.session = SpawnSession::Own;
  const SpawnedProgram spawned = spawnProgram(request);
  if (!spawned.started()) return Status::ioError("Nie można uruchomić programu " + program);
  // Nobody waits for the program; this thread collects its end so that it
  // leaves no zombie behind while the starter runs on.
  std::thread([pid = spawned.pid] {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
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

}  // namespace tarvo
