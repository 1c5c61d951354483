/*
 * Real shell commands are run through runProgram, and the reported end, exit code and output are
 * checked. The ProgramWait passed in decides how long a run may last: CancellingWait checks once
 * and gives up, which turns a program still running into a cancelled one.
 */
#include "platform/core/program_run.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

// Cancels at the first poll that finds the program still running.
class CancellingWait : public ProgramWait {
 public:
  bool waitUntil(const std::function<bool()>& ended) override { return ended(); }
};

TEST(ProgramRun, StatusOutputFolderAndArgumentsComeBackUnchanged) {
  test::TempFolder folder;
  PatientWait wait;
  // The word "sh" after the script becomes $0, so the awkward argument arrives as $1. "eof" is
  // printed when read fails, which shows that the program finds its input at an end instead of
  // waiting for it.
  const RunOutcome r = runProgram(
      {"sh", {"-c", "pwd; printf '[%s]' \"$1\"; read x || echo eof; exit 3", "sh", "a b;$(x)*"}, folder.path()}, wait);
  ASSERT_EQ(r.end, RunOutcome::End::Finished);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, std::filesystem::canonical(folder.path()).string() + "\n[a b;$(x)*]eof\n");
}

TEST(ProgramRun, AMissingProgramIsNotStarted) {
  PatientWait wait;
  EXPECT_EQ(runProgram({"no-such-program-of-tarvo", {}, {}}, wait).end, RunOutcome::End::NotStarted);
  EXPECT_EQ(runProgram({"/no/such/program", {}, {}}, wait).end, RunOutcome::End::NotStarted);
}

// A cancelled program is asked to end and ends by itself, running its own
// last step; it is never killed.
TEST(ProgramRun, ACancelledProgramIsAskedToEndAndEndsByItself) {
  test::TempFolder folder;
  CancellingWait wait;
  const auto start = std::chrono::steady_clock::now();
  // A shell runs its trap once the current command has ended, so the short sleeps let it answer
  // TERM within about 0.05 s.
  const RunOutcome r = runProgram(
      {"sh", {"-c", "trap 'echo sprzatniete > mark; exit 0' TERM; while :; do sleep 0.05; done"}, folder.path()}, wait);
  EXPECT_EQ(r.end, RunOutcome::End::Cancelled);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "mark"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(ProgramRun, TheProgramRunsWithAUtf8Locale) {
  PatientWait wait;
  const RunOutcome r = runProgram({"sh", {"-c", "locale charmap"}, {}}, wait);
  ASSERT_EQ(r.end, RunOutcome::End::Finished);
  EXPECT_EQ(r.output, "UTF-8\n");
}

}  // namespace
}  // namespace tarvo
