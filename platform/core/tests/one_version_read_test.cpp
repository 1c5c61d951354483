#include "platform/core/one_version_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Another program's change of the folder, past the reader's file system.
template <typename Change>
void asAnotherProgram(Change change) {
  ScopedFileSystem other(posixFileSystem());
  change();
}

Bytes contentOf(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  return bytes ? *bytes : Bytes{};
}

// Two files of one run: a read that finds them of two runs is read again.
TEST(OneVersionRead, ReadsAgainWhenASetIsCommittedBetweenTwoFiles) {
  TempFolder folder;
  writeBytes(folder / "JOB.PRS", {1});
  writeBytes(folder / "JOB.SWR", {1});
  int runs = 0;
  Bytes displacements, reactions;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    displacements = contentOf(folder / "JOB.PRS");
    if (runs == 1)
      asAnotherProgram([&] {
        FileSetCommit commit;
        commit.replace(folder / "JOB.PRS", {2});
        commit.replace(folder / "JOB.SWR", {2});
        ASSERT_TRUE(commit.commit().isOk());
      });
    reactions = contentOf(folder / "JOB.SWR");
  });
  ASSERT_TRUE(read.readable()) << read.busy.message();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(displacements, Bytes{2});
  EXPECT_EQ(reactions, Bytes{2});
}

// What the read only asked about counts as well: a file that came.
TEST(OneVersionRead, AFileThatAppearsIsAChange) {
  TempFolder folder;
  int runs = 0;
  bool there = false;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    there = fileSystem().isFile(folder / "JOB.SRU");
    if (runs == 1) asAnotherProgram([&] { ASSERT_TRUE(writeFileAtomically(folder / "JOB.SRU", Bytes{5}).isOk()); });
  });
  ASSERT_TRUE(read.readable());
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(there);
}

// A record that comes during the read is a commit under way, even before
// its first rename.
TEST(OneVersionRead, ARecordThatAppearsMeansReadingAgain) {
  TempFolder folder;
  writeBytes(folder / "JOB.PRS", {1});
  // Of a process no system gives a number this high: gone.
  const std::filesystem::path record = folder / (".zestaw.tmp2147483646-0-" + thisMachineTag());
  int runs = 0;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    (void)contentOf(folder / "JOB.PRS");
    if (runs == 1) asAnotherProgram([&] { writeBytes(record, {'x'}); });
  });
  EXPECT_TRUE(read.readable()) << read.busy.message();
  EXPECT_EQ(runs, 2);
}

// Files that never settle: the job is being written, nothing read counts.
TEST(OneVersionRead, FilesThatKeepChangingAreRefusedAsBeingWritten) {
  TempFolder folder;
  writeBytes(folder / "JOB.PRS", {1});
  int runs = 0;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    (void)contentOf(folder / "JOB.PRS");
    asAnotherProgram(
        [&] { ASSERT_TRUE(writeFileAtomically(folder / "JOB.PRS", Bytes{static_cast<std::uint8_t>(runs)}).isOk()); });
  });
  EXPECT_FALSE(read.readable());
  EXPECT_NE(read.busy.message().find("Zadanie jest właśnie zapisywane"), std::string::npos) << read.busy.message();
  EXPECT_GT(runs, 2);
}

// A file the reader writes itself (a setting kept in the job) is no other
// writer's change.
TEST(OneVersionRead, TheReadersOwnWritesAreNoChange) {
  TempFolder folder;
  writeBytes(folder / "JOB.ZKB", {1});
  int runs = 0;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    (void)contentOf(folder / "JOB.ZKB");
    ASSERT_TRUE(writeFileAtomically(folder / "JOB.ZKB", Bytes{static_cast<std::uint8_t>(runs + 1)}).isOk());
  });
  EXPECT_TRUE(read.readable());
  EXPECT_EQ(runs, 1);
}

// Nor is the change its own writes make to a folder it looked at: the
// editor's opening asks about the step-back folder and then saves a step in
// it, which moves the folder's times.
TEST(OneVersionRead, TheReadersOwnWritesInAFolderItLookedAtAreNoChange) {
  TempFolder folder;
  const std::filesystem::path steps = folder / ".JOB.undo";
  std::filesystem::create_directory(steps);
  int runs = 0;
  const FileSetFinishing read = readOneVersion(folder.path(), [&] {
    ++runs;
    (void)fileSystem().stamp(steps);
    ASSERT_TRUE(writeFileAtomically(steps / ("step" + std::to_string(runs)), Bytes{1}).isOk());
  });
  EXPECT_TRUE(read.readable()) << read.busy.message();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tarvo::test
