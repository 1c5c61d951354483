#include "platform/core/program_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tarvo {

namespace {

constexpr int kPollMs = 20;

bool namesUtf8(const QString& locale) {
  const QString l = locale.toLower();
  return l.contains("utf-8") || l.contains("utf8");
}

// LC_ALL wins over LC_CTYPE, which wins over LANG; the first one set decides.
QProcessEnvironment utf8Environment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const QString value = env.value(name);
    if (value.isEmpty()) continue;
    if (namesUtf8(value)) return env;
    break;
  }
  env.insert("LC_ALL", "C.UTF-8");
  return env;
}

}  // namespace

bool PatientWait::waitUntil(const std::function<bool()>& ended) {
  while (!ended()) {
  }
  return true;
}

std::filesystem::path resolveProgram(const std::filesystem::path& program) {
  const std::string text = program.string();
  if (text.empty()) return {};
  if (text.find('/') != std::string::npos) return program;
  return QStandardPaths::findExecutable(QString::fromStdString(text)).toStdString();
}

RunOutcome runProgram(const ProgramRun& run, ProgramWait& wait) {
  RunOutcome outcome;
  const std::filesystem::path program = resolveProgram(run.program);
  if (program.empty()) return outcome;
  QStringList arguments;
  for (const std::string& a : run.arguments) arguments << QString::fromStdString(a);
  QProcess process;
  process.setProgram(QString::fromStdString(program.string()));
  process.setArguments(arguments);
  if (!run.workingFolder.empty()) process.setWorkingDirectory(QString::fromStdString(run.workingFolder.string()));
  process.setProcessEnvironment(utf8Environment());
  process.setStandardInputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start();
  if (!process.waitForStarted(-1)) return outcome;

  QByteArray output;
  // The output is drained at every poll, so a talkative program never
  // blocks on a full pipe.
  const bool sawEnd = wait.waitUntil([&] {
    const bool done = process.waitForFinished(kPollMs) || process.state() == QProcess::NotRunning;
    output += process.readAll();
    return done;
  });
  if (!sawEnd) {
    process.kill();
    process.waitForFinished(-1);
    outcome.end = RunOutcome::End::Cancelled;
    return outcome;
  }
  output += process.readAll();
  outcome.output = output.toStdString();
  if (process.exitStatus() == QProcess::CrashExit) {
    outcome.end = RunOutcome::End::Finished;
    outcome.exitCode = -1;
    return outcome;
  }
  outcome.end = RunOutcome::End::Finished;
  outcome.exitCode = process.exitCode();
  return outcome;
}

}  // namespace tarvo
