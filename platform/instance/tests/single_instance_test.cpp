#include "platform/instance/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "single_instance_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

TEST(SingleInstance, FirstHoldsTheLockAndALaterStartActivatesIt) {
  application();
  TempFolder folder;
  SingleInstance first("deded", folder.path());
  ASSERT_EQ(first.role(), SingleInstance::Role::First);
  int activations = 0;
  first.setActivationHandler([&] { ++activations; });

  {
    SingleInstance second("deded", folder.path());
    EXPECT_EQ(second.role(), SingleInstance::Role::Second);
    EXPECT_TRUE(second.requestActivation());
  }
  QElapsedTimer clock;
  clock.start();
  while (activations == 0 && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(activations, 1);

  // Another program's lock is its own.
  SingleInstance other("hubra", folder.path());
  EXPECT_EQ(other.role(), SingleInstance::Role::First);
}

TEST(SingleInstance, TheLockGoesWithTheFirstAndASocketLeftBehindIsReplaced) {
  application();
  TempFolder folder;
  { SingleInstance first("deded", folder.path()); }
  SingleInstance next("deded", folder.path());
  ASSERT_EQ(next.role(), SingleInstance::Role::First);
  int activations = 0;
  next.setActivationHandler([&] { ++activations; });
  SingleInstance second("deded", folder.path());
  ASSERT_EQ(second.role(), SingleInstance::Role::Second);
  EXPECT_TRUE(second.requestActivation());
  QElapsedTimer clock;
  clock.start();
  while (activations == 0 && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(activations, 1);
}

TEST(SingleInstance, ALockWithoutAListenerIsNotReachedInTime) {
  application();
  TempFolder folder;
  // A first that holds the lock but never came to listen.
  const int fd = ::open((folder.path() / "deded.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  SingleInstance late("deded", folder.path());
  EXPECT_EQ(late.role(), SingleInstance::Role::Second);
  EXPECT_FALSE(late.requestActivation(300));
  ::close(fd);
}

}  // namespace
}  // namespace tarvo
