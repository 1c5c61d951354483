// The results program as the launcher starts it: a real process, offscreen,
// with settings of the test's own. The test build of the program writes its
// messages to a log, so the test sees what the user would, and the test
// waits for the process to end.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <sstream>

#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

struct ProgramRun {
  bool ended = false;
  int exitCode = -1;
  std::string messages;
};

ProgramRun runPostra(const HandJob& job, const TempFolder& config) {
  const std::filesystem::path log = config / "messages.txt";
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TARVO_SETTINGS", QString::fromStdString((config / "setup.ini").string()));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(job.dir().path().string()));
  process.start(TARVO_POSTRA_PROGRAM, {QString::fromStdString(log.string()), QString::fromStdString(job.argument())});
  EXPECT_TRUE(process.waitForStarted(10000));
  ProgramRun run;
  run.ended = process.waitForFinished(20000);
  if (!run.ended) {
    process.kill();
    process.waitForFinished(5000);
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.messages = text.str();
  return run;
}

TEST(PostraProgram, AJobWithoutResultsEndsAfterItsMessageWithAFailure) {
  HandJob job;
  job.builder().node(0, 0, 0);
  job.write();  // no calculation nodes: the solver has not run
  TempFolder config;
  const ProgramRun run = runPostra(job, config);
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.messages, "UWAGA Powtórz obliczenia\n");
}

}  // namespace
}  // namespace tarvo::test
