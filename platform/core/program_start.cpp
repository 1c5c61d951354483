#include "platform/core/program_start.h"

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarvo {

Status startDetached(const ProgramStart& start) {
  const std::string program = start.program.string();
  if (program.empty()) return Status::invalid("Nie podano programu do uruchomienia");
  if (::access(program.c_str(), X_OK) != 0)
    return Status::notFound("Nie można uruchomić programu " + program + ": brak pliku programu");
  QStringList arguments;
  for (const std::string& a : start.arguments) arguments << QString::fromStdString(a);
  QProcess process;
  process.setProgram(QString::fromStdString(program));
  process.setArguments(arguments);
  if (!start.workingFolder.empty()) process.setWorkingDirectory(QString::fromStdString(start.workingFolder.string()));
  // A started program shares nothing with its starter: it outlives it, and
  // an inherited output would keep the starter's pipes open meanwhile.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!process.startDetached()) return Status::ioError("Nie można uruchomić programu " + program);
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
