// The section program as the editor and the user start it: a real process
// in a folder of its own, offscreen, with settings and a lock folder of the
// test's own so that tests running at once do not meet.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

class DedededProgram : public ::testing::Test {
 protected:
  std::unique_ptr<QProcess> start(const std::filesystem::path& folder, const QStringList& arguments = {}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_SETTINGS", QString::fromStdString((config_.path() / "setup.ini").string()));
    env.insert("TARVO_INSTANCE_FOLDER", QString::fromStdString((config_.path() / "instance").string()));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(QString::fromStdString(folder.string()));
    process->start(TARVO_DEDED_PROGRAM, arguments);
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }
  // The first start holds the lock once its socket file is there.
  void waitUntilListening() {
    for (int k = 0; k < 200 && !std::filesystem::exists(config_.path() / "instance" / "deded.socket"); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(std::filesystem::exists(config_.path() / "instance" / "deded.socket"));
  }
  static void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(10000);
  }

  TempFolder config_;
};

TEST_F(DedededProgram, ASecondStartEndsAtOnceAndAnswersTheEditor) {
  TempFolder first, second, third;
  auto running = start(first.path());
  waitUntilListening();

  // Without parameters it writes nothing.
  auto alone = start(second.path());
  ASSERT_TRUE(alone->waitForFinished(10000));
  EXPECT_EQ(alone->exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(second.path() / "TNZ"));

  // Started by the editor, it tells the editor the section was not accepted.
  auto fromEditor = start(third.path(), {"RAMA.002", " Beton"});
  ASSERT_TRUE(fromEditor->waitForFinished(10000));
  auto flag = readWholeFile(third.path() / "TNZ");
  ASSERT_TRUE(flag);
  ASSERT_EQ(flag.value().size(), 2048u);
  EXPECT_EQ(flag.value()[0], 0);
  EXPECT_FALSE(std::filesystem::exists(third.path() / "RAMA.002"));

  EXPECT_EQ(running->state(), QProcess::Running);
  stop(*running);
}

TEST_F(DedededProgram, TwoStartsAtTheSameMomentLeaveOneRunning) {
  TempFolder a, b;
  auto one = start(a.path());
  auto two = start(b.path());
  // The copy that lost the lock ends as soon as the first has answered it;
  // the other must still be running then.
  bool oneEnded = false, twoEnded = false;
  for (int k = 0; k < 400 && !oneEnded && !twoEnded; ++k) {
    oneEnded = one->waitForFinished(25);
    twoEnded = !oneEnded && two->waitForFinished(25);
  }
  ASSERT_TRUE(oneEnded || twoEnded);
  EXPECT_EQ((oneEnded ? two : one)->state(), QProcess::Running);
  stop(*one);
  stop(*two);
}

}  // namespace
}  // namespace tarvo
