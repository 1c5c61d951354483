#include "platform/core/file_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/core/record_file.h"
#include "tests/support/ended_process.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

const std::vector<std::uint8_t> kOld{1, 2, 3, 4};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6, 5, 4};

TEST(FileSystem, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  TempFolder dir;
  writeBytes(dir / "JOB.WEZ", kOld);
  ASSERT_TRUE(writeFileAtomically(dir / "JOB.WEZ", kNew).isOk());
  EXPECT_EQ(readBytes(dir / "JOB.WEZ"), kNew);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Each refused step of an atomic write leaves the old content and no
// temporary beside it.
TEST(FileSystem, RefusedStepOfAnAtomicWriteKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<void(FaultInjectingFileSystem&)> arm;
  };
  const Case cases[] = {
      {"write", [](auto& fs) { fs.failNth(FileOperation::Write, 1); }},
      {"rename", [](auto& fs) { fs.failNth(FileOperation::Rename, 1); }},
      {"disk full", [](auto& fs) { fs.fillDiskAfter(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    writeBytes(dir / "JOB.WEZ", kOld);
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    c.arm(fs);
    Status s = writeFileAtomically(dir / "JOB.WEZ", kNew);
    EXPECT_EQ(s.kind(), StatusKind::InputOutput);
    EXPECT_NE(s.message().find("JOB.WEZ"), std::string::npos) << s.message();
    EXPECT_EQ(readBytes(dir / "JOB.WEZ"), kOld);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(FileSystem, CopyGoesBlockByBlockAndARefusedOneKeepsTheTarget) {
  TempFolder dir;
  std::vector<std::uint8_t> source(10);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i + 1);
  writeBytes(dir / "A.WEZ", source);
  writeBytes(dir / "B.WEZ", kOld);
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.failNth(FileOperation::Write, 3);  // blocks of 4, 4 and 2 bytes
  EXPECT_EQ(copyFile(dir / "A.WEZ", dir / "B.WEZ", 4).kind(), StatusKind::InputOutput);
  EXPECT_EQ(readBytes(dir / "B.WEZ"), kOld);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
  ASSERT_TRUE(copyFile(dir / "A.WEZ", dir / "B.WEZ", 4).isOk());
  EXPECT_EQ(readBytes(dir / "B.WEZ"), source);
  EXPECT_EQ(copyFile(dir / "none", dir / "C.WEZ").kind(), StatusKind::NotFound);
  EXPECT_FALSE(std::filesystem::exists(dir / "C.WEZ"));
}

TEST(FileSystem, NthOperationCountsFromNowAndOnlyThatOneFails) {
  TempFolder dir;
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  ASSERT_TRUE(writeFreshFile(dir / "a", kOld).isOk());  // deletes an old "a" first
  const int before = fs.count(FileOperation::Remove);
  fs.failNth(FileOperation::Remove, 2);
  EXPECT_TRUE(fs.remove(dir / "a").isOk());
  EXPECT_FALSE(fs.remove(dir / "b").isOk());
  EXPECT_TRUE(fs.remove(dir / "c").isOk());
  EXPECT_EQ(fs.count(FileOperation::Remove), before + 3);
}

TEST(FileSystem, ReadOnlyFolderRefusesEveryChangeButReads) {
  TempFolder dir;
  writeBytes(dir / "OPISY.POL", kOld);
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.makeReadOnly(dir.path());
  EXPECT_FALSE(fs.canWriteIn(dir.path()));
  EXPECT_EQ(*readWholeFile(dir / "OPISY.POL"), kOld);
  EXPECT_FALSE(writeFileAtomically(dir / "OPISY.POL", kNew).isOk());
  EXPECT_FALSE(fs.remove(dir / "OPISY.POL").isOk());
  EXPECT_FALSE(fs.createFolders(dir / "sub").isOk());
  EXPECT_EQ(readBytes(dir / "OPISY.POL"), kOld);
}

TEST(FileSystem, MissingFileIsNotFoundAndShortReadIsDamaged) {
  TempFolder dir;
  EXPECT_EQ(readWholeFile(dir / "JOB.PRS").kind(), StatusKind::NotFound);
  writeBytes(dir / "JOB.PRS", kOld);
  auto file = fileSystem().open(dir / "JOB.PRS", OpenMode::Read);
  ASSERT_TRUE(file.isOk());
  std::vector<std::uint8_t> out(6);
  Status s = (*file)->readAt(0, out);
  EXPECT_EQ(s.kind(), StatusKind::Damaged);
  EXPECT_NE(s.message().find("JOB.PRS"), std::string::npos);
}

// A scratch file or a log is made exclusively: a link planted under its name
// is removed, never followed, so nothing outside the job folder is written.
TEST(FileSystem, FreshFileDoesNotFollowAPlantedLink) {
  TempFolder dir;
  TempFolder elsewhere;
  writeBytes(elsewhere / "victim", kOld);
  std::filesystem::create_symlink(elsewhere / "victim", dir / "A.$$$");
  ASSERT_TRUE(writeFreshFile(dir / "A.$$$", kNew).isOk());
  EXPECT_EQ(readBytes(elsewhere / "victim"), kOld);
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "A.$$$"));
  EXPECT_EQ(readBytes(dir / "A.$$$"), kNew);
  EXPECT_FALSE(fileSystem().open(dir / "A.$$$", OpenMode::CreateNew).isOk());
}

// A rename that refuses an existing target, of the system and through the
// tests' double: a file, a link or a folder at the target stays as it was
// and so does the source; a free name is taken.
TEST(FileSystem, RenameIfAbsentNeverReplacesWhatIsThere) {
  FaultInjectingFileSystem fake;
  for (FileSystem* fs : {&posixFileSystem(), static_cast<FileSystem*>(&fake)}) {
    TempFolder dir, elsewhere;
    writeBytes(elsewhere / "victim", kOld);
    writeBytes(dir / "B.WEZ", kOld);
    std::filesystem::create_symlink(elsewhere / "victim", dir / "B.BEL");
    std::filesystem::create_directory(dir / "B.OGL");
    for (const char* taken : {"B.WEZ", "B.BEL", "B.OGL"}) {
      SCOPED_TRACE(taken);
      writeBytes(dir / "new", kNew);
      const auto moved = fs->renameIfAbsent(dir / "new", dir / taken);
      ASSERT_TRUE(moved) << moved.message();
      EXPECT_FALSE(*moved);
      EXPECT_EQ(readBytes(dir / "new"), kNew);
    }
    EXPECT_EQ(readBytes(dir / "B.WEZ"), kOld);
    EXPECT_EQ(readBytes(elsewhere / "victim"), kOld);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "B.BEL"));
    const auto moved = fs->renameIfAbsent(dir / "new", dir / "B.SKU");
    ASSERT_TRUE(moved) << moved.message();
    EXPECT_TRUE(*moved);
    EXPECT_EQ(readBytes(dir / "B.SKU"), kNew);
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
  }
}

// Temporaries a killed writer left are found by the name temporaryPathFor
// gives; only plain files of this job go, and only when their process has
// certainly ended: one of this machine whose process is gone, or any that
// has not changed for longer than a save can take. A temporary another
// machine writes this moment (its process number means nothing here) stays.
TEST(FileSystem, StaleTemporariesGoOnlyWhenCertainlyAbandoned) {
  const pid_t dead = test::endedProcessId();
  ASSERT_GT(dead, 0);
  const std::string gone = std::to_string(dead), alive = std::to_string(::getpid());
  const std::string other = "-" + test::anotherMachineTag();
  TempFolder dir;
  auto ours = [&](const std::string& file, pid_t pid, std::uint32_t serial) {
    return temporaryPathOf(file, pid, serial).string();
  };
  enum Age { Fresh, Abandoned };
  struct Case {
    std::string name;
    Age age;
    bool goes;
  };
  const std::vector<Case> cases = {
      {ours("JOB.OGL", dead, 0), Fresh, true},
      {ours("JOB.PRS", dead, 17), Fresh, true},
      {ours("job.swb", dead, 2), Fresh, true},
      {ours("JOB.OGL", ::getpid(), 3), Fresh, false},        // a live program's of the suite
      {ours("JOB.OGL", ::getpid(), 10), Abandoned, true},    // older than the process of its number
      {"JOB.OGL.tmp" + gone + "-4" + other, Fresh, false},   // another machine's, being written
      {"JOB.OGL.tmp" + gone + "-5" + other, Abandoned, true},
      {"JOB.OGL.tmp" + alive + "-11" + other, Fresh, false},
      {"JOB.OGL.tmp" + alive + "-12" + other, Abandoned, true},  // whatever number runs here
      {"JOB.OGL.tmp" + alive + "-13-" + test::earlierBootTag(), Fresh, true},  // before a restart
      {"JOB.OGL.tmp" + gone + "-6", Fresh, false},           // no machine: older versions
      {"JOB.OGL.tmp" + gone + "-7", Abandoned, true},
      {"JOB.OGL.tmp" + alive + "-8", Abandoned, true},
      {ours("INNE.OGL", dead, 0), Abandoned, false},         // another job's
      {"JOB.OGL", Abandoned, false},
      {"JOB.OGL.tmp" + gone, Abandoned, false},
      {"JOB.OGL.tmpx-1", Abandoned, false},
      {"JOB.OGL.tmp" + gone + "-", Abandoned, false},
      {"JOB.OGL.tmp" + gone + "-9-xyz", Abandoned, false},
      {"JOB.tmp", Abandoned, false},
  };
  for (const Case& c : cases) {
    writeBytes(dir / c.name, kOld);
    if (c.age == Abandoned) test::makeAbandoned(dir / c.name);
  }
  const std::string mine = temporaryPathFor(dir / "JOB.OGL").filename().string();
  EXPECT_EQ(mine.rfind("JOB.OGL.tmp" + alive + "-", 0), 0u) << mine;
  EXPECT_TRUE(mine.ends_with("-" + thisMachineTag())) << mine;
  EXPECT_LE(mine.size() - std::string("JOB.OGL").size(), kTemporarySuffixRoom);

  auto cleanup = removeStaleTemporaries(dir.path(), "JOB.");
  ASSERT_TRUE(cleanup) << cleanup.message();
  std::size_t going = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    going += c.goes;
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.goes);
  }
  EXPECT_EQ(cleanup->removed, going);
  EXPECT_TRUE(cleanup->passedOver.empty());
}

// What only bears a temporary's name - a folder with files in it, a link to
// a file elsewhere, a file the system will not delete - stays, is named, and
// does not keep the cleaner from the leftovers after it.
TEST(FileSystem, EntriesThatCannotGoArePassedOver) {
  const pid_t dead = test::endedProcessId();
  ASSERT_GT(dead, 0);
  TempFolder dir, elsewhere;
  const std::filesystem::path folder = temporaryPathOf(dir / "JOB.OGL", dead, 0);
  const std::filesystem::path link = temporaryPathOf(dir / "JOB.WEZ", dead, 1);
  const std::filesystem::path stuck = temporaryPathOf(dir / "JOB.BEL", dead, 2);
  const std::filesystem::path leftover = temporaryPathOf(dir / "JOB.PRS", dead, 3);
  std::filesystem::create_directory(folder);
  writeBytes(folder / "inside", kOld);
  writeBytes(elsewhere / "victim", kOld);
  std::filesystem::create_symlink(elsewhere / "victim", link);
  for (const auto& file : {stuck, leftover}) writeBytes(file, kOld);

  FaultInjectingFileSystem fs;
  fs.failWhen([&](FileOperation op, const std::filesystem::path& p) { return op == FileOperation::Remove && p == stuck; });
  ScopedFileSystem use(fs);
  auto cleanup = removeStaleTemporaries(dir.path(), "JOB.");
  ASSERT_TRUE(cleanup) << cleanup.message();
  EXPECT_EQ(cleanup->removed, 1u);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(readBytes(folder / "inside"), kOld);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readBytes(elsewhere / "victim"), kOld);
  EXPECT_TRUE(std::filesystem::exists(stuck));
  ASSERT_EQ(cleanup->passedOver.size(), 3u);
  for (const auto& entry : {folder, link, stuck}) {
    const bool named = std::any_of(cleanup->passedOver.begin(), cleanup->passedOver.end(),
                                   [&](const std::string& line) { return line.find(entry.string()) != std::string::npos; });
    EXPECT_TRUE(named) << entry;
  }
}

// Who may still be writing a leftover of this machine: a running program of
// the suite that started before it was last changed, never process 1, a
// program of another kind or a time far ahead.
TEST(FileSystem, OnlyARunningProgramOfTheSuiteIsALiveWriter) {
  const pid_t other = ::fork();
  if (other == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(other, 0);
  // Its program is the one it runs once exec has replaced the fork.
  for (int i = 0; i < 500 && isSuiteProgram(other); ++i) ::usleep(2000);
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t hour = std::int64_t{3600} * 1000000000;
  const struct {
    const char* name;
    std::int64_t pid;
    std::int64_t modifiedNs;
    bool live;
  } cases[] = {
      {"this test program", ::getpid(), now, true},
      {"this test program, dated ahead", ::getpid(), now + 48 * hour, false},
      {"changed before the process started", ::getpid(), now - 48 * hour, false},
      {"process 1", 1, now, false},
      {"another program", other, now, false},
      {"an ended process", test::endedProcessId(), now, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(liveWriterHere(c.pid, c.modifiedNs), c.live);
    EXPECT_EQ(leftoverAbandoned(c.pid, thisMachineTag(), c.modifiedNs), !c.live);
  }
  EXPECT_TRUE(isSuiteProgram(::getpid()));
  EXPECT_FALSE(isSuiteProgram(other));
  // Another machine's leftover goes by its age, this machine's earlier
  // boot's at once, whatever runs here under its number.
  EXPECT_FALSE(leftoverAbandoned(::getpid(), test::anotherMachineTag(), now));
  EXPECT_TRUE(leftoverAbandoned(::getpid(), test::anotherMachineTag(), now - 13 * hour));
  EXPECT_TRUE(leftoverAbandoned(::getpid(), test::earlierBootTag(), now));
  EXPECT_EQ(thisMachineTag().size(), 16u);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
}

TEST(RecordRange, ReadsAndWritesWholeRecordsInPlace) {
  TempFolder dir;
  RecordFile file(dir / "JOB.PRS", 2);
  ASSERT_TRUE(file.rewrite(std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3}).isOk());
  ASSERT_TRUE(file.writeRange(1, std::vector<std::uint8_t>{7, 7, 8, 8, 9, 9}).isOk());
  EXPECT_EQ(readBytes(dir / "JOB.PRS"), (std::vector<std::uint8_t>{1, 1, 7, 7, 8, 8, 9, 9}));
  EXPECT_EQ(*file.readRange(1, 2), (std::vector<std::uint8_t>{7, 7, 8, 8}));
  EXPECT_EQ(file.writeRange(5, std::vector<std::uint8_t>{1, 1}).kind(), StatusKind::Invalid);
}

// A file one record short is damaged and named, never padded with zeros.
TEST(RecordRange, FileOneRecordShortIsDamagedByName) {
  TempFolder dir;
  RecordFile file(dir / "JOB.PRS", 2);
  ASSERT_TRUE(file.rewrite(std::vector<std::uint8_t>{1, 1, 2, 2}).isOk());
  auto range = file.readRange(0, 3);
  ASSERT_FALSE(range.isOk());
  EXPECT_EQ(range.kind(), StatusKind::Damaged);
  EXPECT_NE(range.message().find("JOB.PRS"), std::string::npos);
  EXPECT_NE(range.message().find("brak rekordu 3"), std::string::npos) << range.message();
  EXPECT_EQ(file.read(2).kind(), StatusKind::Damaged);
}

}  // namespace
}  // namespace tarvo
