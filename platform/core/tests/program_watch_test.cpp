#include "platform/core/program_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

bool appears(const std::filesystem::path& file) {
  for (int k = 0; k < 500 && !std::filesystem::exists(file); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(file);
}

// The watched program runs until it ends by itself: dropping the watch
// while it runs leaves it running, and it still ends by its own last step.
TEST(WatchedProgram, ItEndsOnlyByItselfEvenWhenTheWatchIsDropped) {
  test::TempFolder folder;
  const ProgramStart start{"/bin/sh",
                           {"-c", "trap 'echo TERM > signalled' TERM; while [ ! -f go ]; do sleep 0.02; done; "
                                  "echo $$ > ended"},
                           folder.path()};
  {
    WatchedProgram program;
    ASSERT_TRUE(program.start(start));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(program.hasEnded());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ofstream(folder.path() / "go") << "";
  EXPECT_TRUE(appears(folder.path() / "ended"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "signalled"));

  WatchedProgram second;
  ASSERT_TRUE(second.start(start));  // "go" is there: it ends at once
  for (int k = 0; k < 500 && !second.hasEnded(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(second.hasEnded());
}

TEST(WatchedProgram, AMissingProgramIsNotStarted) {
  WatchedProgram program;
  const Status started = program.start({"/no/such/deded", {}, {}});
  EXPECT_FALSE(started);
  EXPECT_EQ(started.kind(), StatusKind::NotFound);
  EXPECT_FALSE(program.hasEnded());
}

}  // namespace
}  // namespace tarvo
