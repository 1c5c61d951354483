#include "platform/core/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/stub_program.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

TEST(ProgramStart, StubReceivesTheArgumentListAndWorkingFolder) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "job folder");
  const auto stub = dir / "stub";
  test::writeStubProgram(stub, dir / "out.txt");
  // A name with shell syntax arrives as one untouched argument.
  ASSERT_TRUE(startDetached({stub, {"Rama; rm -rf x", "$HOME"}, dir / "job folder"}).isOk());
  EXPECT_EQ(test::waitForStubRecord(dir / "out.txt"),
            (std::vector<std::string>{(dir / "job folder").string(), "[Rama; rm -rf x]", "[$HOME]"}));
}

// Nobody waits for a detached program, yet once it has ended it is gone:
// it leaves no zombie among the starter's children.
TEST(ProgramStart, AnEndedProgramLeavesNoChildBehind) {
  TempFolder dir;
  const auto stub = dir / "stub";
  test::writeStubProgram(stub, dir / "out.txt");
  ASSERT_TRUE(startDetached({stub, {}, dir.path()}).isOk());
  ASSERT_FALSE(test::waitForStubRecord(dir / "out.txt").empty());
  bool childLeft = true;
  for (int i = 0; i < 250 && childLeft; ++i) {
    siginfo_t info{};
    childLeft = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
    if (childLeft) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(childLeft);
}

TEST(ProgramStart, MissingProgramIsReported) {
  TempFolder dir;
  const Status s = startDetached({dir / "kalkor", {"job"}, dir.path()});
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("kalkor"), std::string::npos);
  EXPECT_FALSE(startDetached({{}, {}, {}}).isOk());

  // As a message shows it: the reason, and the path on a line of its own.
  const ProgramStart start{dir / "kalkor", {"job"}, dir.path()};
  const StartFailureMessage m = startFailureMessage(s, start);
  EXPECT_EQ(m.text, "Nie można uruchomić programu: brak pliku programu");
  EXPECT_EQ(m.path, (dir / "kalkor").string());
  const StartFailureMessage other = startFailureMessage(Status::ioError("Brak zasobów"), start);
  EXPECT_EQ(other.text, "Brak zasobów");
  EXPECT_EQ(other.path, (dir / "kalkor").string());
}

}  // namespace
}  // namespace tarvo
