#include "platform/core/file_system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Temporaries a killed writer left are found by the name temporaryPathFor
// gives; only those of this job whose process has ended go.
TEST(FileSystem, StaleTemporariesOfDeadProcessesAreRemoved) {
  const pid_t dead = test::endedProcessId();
  ASSERT_GT(dead, 0);
  const std::string gone = std::to_string(dead), alive = std::to_string(::getpid());
  TempFolder dir;
  const std::vector<std::string> stale = {"JOB.OGL.tmp" + gone + "-0", "JOB.PRS.tmp" + gone + "-17",
                                          "job.swb.tmp" + gone + "-2"};
  const std::vector<std::string> kept = {"JOB.OGL",
                                         "JOB.OGL.tmp" + alive + "-3",
                                         "INNE.OGL.tmp" + gone + "-0",
                                         "JOB.OGL.tmp" + gone,
                                         "JOB.OGL.tmpx-1",
                                         "JOB.OGL.tmp" + gone + "-",
                                         "JOB.tmp"};
  for (const auto& name : stale) writeBytes(dir / name, kOld);
  for (const auto& name : kept) writeBytes(dir / name, kOld);
  EXPECT_EQ(temporaryPathFor(dir / "JOB.OGL").filename().string().rfind("JOB.OGL.tmp" + alive + "-", 0), 0u);

  auto removed = removeStaleTemporaries(dir.path(), "JOB.");
  ASSERT_TRUE(removed) << removed.message();
  EXPECT_EQ(*removed, stale.size());
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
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
