// Planted links, what killed runs leave behind in a work folder, and the
// folder listings of an unpacking.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "hubra/core/archiving.h"
#include "hubra/core/start_cleanup.h"
#include "hubra/core/tests/archive_fixture.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "tests/support/killed_child.h"

namespace tarvo::hubra {
namespace {

using test::ArchiveTest;
using test::readBytes;
using test::snapshot;
using test::Snapshot;
using test::writeBytes;

const std::vector<std::uint8_t> kSecret{'T', 'A', 'J', 'N', 'E', '-', '4', '2'};

bool holds(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Every regular file under `folder`, hidden ones included.
std::vector<std::filesystem::path> everyFile(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
  return files;
}

// A link planted as a file of the job is named and nothing is packed; the
// outside file's content lands in no file of the folder.
TEST_F(ArchiveTest, ALinkedJobFileIsNotPacked) {
  test::TempFolder outside;
  writeBytes(outside.path() / "secret", kSecret);
  for (const char* archiver : {"zip", "tar"}) {
    SCOPED_TRACE(archiver);
    setArchiver(archiver, std::string(archiver) == "zip" ? "-q -nw" : "-cf", ".ARC", "unzip", "-o");
    makeJob("Rama");
    std::filesystem::remove(work_.path() / "Rama.ITE");
    std::filesystem::create_symlink(outside.path() / "secret", work_.path() / "Rama.ITE");
    const Snapshot before = snapshot(work_.path());
    EXPECT_FALSE(packJob(context(), work_.path(), "Rama"));
    EXPECT_EQ(lastMessage(), "BŁĄD: Plik zadania jest dowiązaniem / Rama.ITE");
    EXPECT_EQ(snapshot(work_.path()), before);
    for (const auto& file : everyFile(work_.path())) EXPECT_FALSE(holds(readBytes(file), kSecret)) << file;
  }
}

TEST(PackArguments, ZipIsToldToStoreLinksAsLinks) {
  const std::vector<std::string> files{"R.OGL"};
  EXPECT_EQ(packArguments("-q -nw", "a.ZIP", files, "/usr/bin/zip"),
            (std::vector<std::string>{"-y", "-q", "-nw", "a.ZIP", "R.OGL"}));
  EXPECT_EQ(packArguments("-q -y", "a.ZIP", files, "zip"), (std::vector<std::string>{"-q", "-y", "a.ZIP", "R.OGL"}));
  EXPECT_EQ(packArguments("-cf", "a.TAR", files, "tar"), (std::vector<std::string>{"-cf", "a.TAR", "R.OGL"}));
}

// A child that starts a packing's scratch folder and a copy's temporary and
// is killed: the launcher's next start removes both, and leaves what a live
// process (this one) holds.
TEST(StartCleanup, LeftoversOfAKilledPackingAndCopyGo) {
  test::TempFolder work;
  writeBytes(work.path() / "RAMA.OGL", {1, 2, 3});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScratchFolder scratch(work.path());
    const auto temporary = temporaryPathFor(work.path() / "RAMA.OGL");
    if (!scratch.path().empty() && writeFileAtomically(scratch.path() / "RAMA.ZIP", Bytes()) &&
        writeFreshFile(temporary, Bytes()))
      ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string mine = std::string(kScratchPrefix) + std::to_string(::getpid()) + "-live";
  std::filesystem::create_directory(work.path() / mine);
  const auto myTemporary = temporaryPathFor(work.path() / "RAMA.WEZ");
  writeBytes(myTemporary, {4});
  std::filesystem::create_directory(work.path() / ".hubra-Ab12Cd");  // made before folders named their process
  const Snapshot before = snapshot(work.path());
  ASSERT_EQ(before.size(), 6u);

  const StartCleanup removed = removeLeftoversOfKilledRuns(work.path());
  EXPECT_EQ(removed.scratchFolders, 2u);
  EXPECT_EQ(removed.temporaries, 1u);
  Snapshot after = snapshot(work.path());
  EXPECT_EQ(after, (Snapshot{{"RAMA.OGL", {1, 2, 3}}, {mine, {'<', 'f', '>'}},
                             {myTemporary.filename().string(), {4}}}));
}

// A set of job files killed after its first rename: the launcher's start
// puts the rest in and only then clears temporaries, so the job is wholly
// new and nothing of the set is left beside it.
TEST(StartCleanup, ASetOfFilesAKilledRunLeftGoesWhollyInFirst) {
  test::TempFolder work;
  writeBytes(work.path() / "RAMA.OGL", {1});
  writeBytes(work.path() / "RAMA.WEZ", {2});
  writeBytes(work.path() / "RAMA.BEL", {3});
  ASSERT_EQ(tarvo::test::runKilledAfter(FileOperation::Rename, 1, [&] {
              FileSetCommit set;
              set.replace(work.path() / "RAMA.OGL", {11});
              set.replace(work.path() / "RAMA.WEZ", {12});
              set.replace(work.path() / "RAMA.BEL", {13});
              (void)set.commit();
            }),
            tarvo::test::ChildEnd::Killed);
  (void)removeLeftoversOfKilledRuns(work.path());
  EXPECT_EQ(snapshot(work.path()), (Snapshot{{"RAMA.OGL", {11}}, {"RAMA.WEZ", {12}}, {"RAMA.BEL", {13}}}));
}

// A packing killed half way leaves its scratch folder; the next packing or
// unpacking clears it, not only the launcher's next start.
TEST(StartCleanup, TheNextScratchFolderClearsThoseOfKilledRuns) {
  test::TempFolder work;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScratchFolder scratch(work.path());
    if (!scratch.path().empty() && writeFileAtomically(scratch.path() / "RAMA.ZIP", Bytes()))
      ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(snapshot(work.path()).size(), 1u);
  {
    ScratchFolder next(work.path());
    ASSERT_FALSE(next.path().empty());
    const Snapshot during = snapshot(work.path());
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during.begin()->first, next.path().filename().string());
  }
  EXPECT_TRUE(snapshot(work.path()).empty());
}

// Passes everything to the POSIX file system and counts the listings of
// each folder.
class ListingCounter final : public ForwardingFileSystem {
 public:
  ListingCounter() : ForwardingFileSystem(posixFileSystem()) {}
  std::map<std::filesystem::path, int> listings;

  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) override {
    ++listings[folder];
    return inner().list(folder);
  }
};

// Moving the extracted files lists the work folder once, however many files
// the job has; a file already there (any case) stays.
TEST_F(ArchiveTest, MovingAnExtractedJobListsTheFolderOnce) {
  ExtractedJob extracted{ScratchFolder(work_.path()), {}};
  ASSERT_FALSE(extracted.scratch.path().empty());
  for (int k = 0; k < 300; ++k) {
    const std::string name = "Rama." + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k);
    writeBytes(extracted.scratch.path() / name, {static_cast<std::uint8_t>(k)});
    extracted.files.push_back(name);
  }
  writeBytes(work_.path() / "rama.007", {7});
  ListingCounter counter;
  {
    ScopedFileSystem use(counter);
    ASSERT_TRUE(moveExtractedJob(context(), extracted, work_.path())) << lastMessage();
  }
  EXPECT_EQ(counter.listings[work_.path()], 1);
  EXPECT_EQ(readBytes(work_.path() / "Rama.299"), std::vector<std::uint8_t>{43});
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "Rama.007"));
}

}  // namespace
}  // namespace tarvo::hubra
