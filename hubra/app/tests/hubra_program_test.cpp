// The launcher as the user starts it: a real process, offscreen, with a
// settings file of the test's own, which also keeps its lock apart from any
// other launcher's.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "hubra/core/instance_name.h"
#include "platform/instance/single_instance.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

class HubraProgram : public ::testing::Test {
 protected:
  std::filesystem::path settingsFile() const { return config_.path() / "setup.ini"; }
  std::unique_ptr<QProcess> start() {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_SETTINGS", QString::fromStdString(settingsFile().string()));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(QString::fromStdString(work_.path().string()));
    process->start(TARVO_HUBRA_PROGRAM, {});
    EXPECT_TRUE(process->waitForStarted(-1));
    return process;
  }
  std::filesystem::path socket() const {
    return SingleInstance::defaultFolder() / (hubra::instanceNameFor(settingsFile()) + ".socket");
  }
  // Waits on events only (the socket appearing, the process ending), never
  // on a fixed time, so a loaded machine cannot fail the test; a launcher
  // that hangs is stopped by CTest's own time limit.
  void waitUntilListening(QProcess& process) {
    while (!std::filesystem::exists(socket()) && process.state() != QProcess::NotRunning)
      process.waitForFinished(25);
    ASSERT_TRUE(std::filesystem::exists(socket()));
  }
  static void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(10000);
  }

  TempFolder config_, work_;
};

TEST_F(HubraProgram, ASecondStartEndsAtOnceWhileTheFirstRunsOn) {
  auto first = start();
  waitUntilListening(*first);
  auto second = start();
  ASSERT_TRUE(second->waitForFinished(-1));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  stop(*first);
}

TEST_F(HubraProgram, TwoStartsAtTheSameMomentLeaveOneRunning) {
  auto one = start();
  auto two = start();
  // The test ends on the answer of the copy that loses, never by waiting out
  // the one that must keep running.
  const auto ended = [](const QProcess& p) { return p.state() == QProcess::NotRunning; };
  while (!ended(*one) && !ended(*two)) {
    one->waitForFinished(10);
    two->waitForFinished(10);
  }
  EXPECT_NE(ended(*one), ended(*two));
  stop(*one);
  stop(*two);
}

TEST(HubraInstanceName, OneNamePerSettingsFile) {
  EXPECT_EQ(hubra::instanceNameFor("/a/setup.ini"), hubra::instanceNameFor("/a/./setup.ini"));
  EXPECT_NE(hubra::instanceNameFor("/a/setup.ini"), hubra::instanceNameFor("/b/setup.ini"));
  EXPECT_EQ(hubra::instanceNameFor("/a/setup.ini").size(), 6u + 16u);
}

}  // namespace
}  // namespace tarvo
