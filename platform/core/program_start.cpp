#include "platform/core/program_start.h"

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

}  // namespace tarvo
