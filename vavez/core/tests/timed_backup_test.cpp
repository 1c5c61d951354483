#include "vavez/core/timed_backup.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace tarvo {
namespace {

using test::folderContents;
using test::readBytes;
using test::writeBytes;

class ManualClock : public Clock {
 public:
  double nowInDays() const override { return days; }
  void advanceMinutes(double minutes) { days += minutes * kAutoPackMinute; }
  double days = 45000;
};

std::vector<std::uint8_t> bytesOf(std::uint8_t seed, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i);
  return bytes;
}

class TimedBackup : public ::testing::Test {
 protected:
  test::TempFolder folder;
  JobFiles job{folder.path(), "RAMA"};
  ManualClock clock;
  TimedBackupState state{1, 0};
  AutoPackRequest changed{false, true, ".ZIP"};

  void SetUp() override {
    ASSERT_TRUE(writeJobHeader(job.path("OGL"), newJobHeader(ModelKind::PlaneFrame)));
    writeBytes(job.path("WEZ"), bytesOf(1, 48));
    writeBytes(job.path("PRS"), bytesOf(2, 96));
  }
  bool save(const AutoPackRequest& request) {
    auto taken = SaveAutoPack(state, job, request, clock);
    EXPECT_TRUE(taken) << taken.message();
    return taken && *taken;
  }
};

TEST(TimedBackupSettings, IntervalFromAutoPak) {
  MemorySettings settings;
  TimedBackupState state;
  ReadAutoPackInterval(state, settings);
  EXPECT_EQ(state.intervalMinutes, 1);
  settings.RegWriteString(setup_key::kClose, "AutoPak", "0");
  ReadAutoPackInterval(state, settings);
  EXPECT_EQ(state.intervalMinutes, 0);
  settings.RegWriteString(setup_key::kClose, "AutoPak", "5");
  ReadAutoPackInterval(state, settings);
  EXPECT_EQ(state.intervalMinutes, 5);
}

TEST_F(TimedBackup, CopyOnlyWhenChangedLoadsHiddenAndIntervalPassed) {
  state.intervalMinutes = 0;  // "AutoPak" 0, or a model just loaded
  EXPECT_FALSE(save(changed));
  state.intervalMinutes = 2;
  EXPECT_FALSE(save({true, true, ""}));    // loads panel shown
  EXPECT_FALSE(save({false, false, ""}));  // model not changed
  EXPECT_FALSE(AutoPackExists(job));
  EXPECT_TRUE(save(changed));
  EXPECT_TRUE(AutoPackExists(job));
  EXPECT_EQ(state.lastAutoPackTime, clock.days);
  clock.advanceMinutes(1.99);
  EXPECT_FALSE(save(changed));
  clock.advanceMinutes(0.02);
  EXPECT_TRUE(save(changed));
}

TEST_F(TimedBackup, ResultsAndArchivesAreNotCopied) {
  writeBytes(job.path("SWB"), bytesOf(3, 208));
  writeBytes(job.path("DOD"), bytesOf(4, 12));
  writeBytes(job.path("ZIP"), bytesOf(5, 7));
  writeBytes(folder / "RAMA2.WEZ", bytesOf(6, 24));  // another job
  ASSERT_TRUE(save(changed));
  const auto copy = autoPackFolder(job);
  EXPECT_EQ(copy, folder / ".RAMA.autopack");
  EXPECT_EQ(readBytes(copy / "AutoPack.PRS"), readBytes(job.path("PRS")));
  EXPECT_EQ(readBytes(copy / "AutoPack.WEZ"), readBytes(job.path("WEZ")));
  EXPECT_TRUE(std::filesystem::exists(copy / "AutoPack.OGL"));
  for (const char* ext : {"SWB", "DOD", "ZIP"})
    EXPECT_FALSE(std::filesystem::exists(copy / ("AutoPack." + std::string(ext)))) << ext;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copy), std::filesystem::directory_iterator()), 3);
  const std::vector<std::pair<std::string, bool>> cases = {{"NUR", true}, {"nur", true}, {"zip", true},
                                                          {"ZES", true}, {"PRS", false}, {"BEL", false}};
  for (const auto& [ext, excluded] : cases) EXPECT_EQ(isExcludedFromAutoPack(ext, ".ZIP"), excluded) << ext;
  EXPECT_FALSE(isExcludedFromAutoPack("ARJ", ""));
}

// A job file deleted since the last copy is not brought back by a restore.
TEST_F(TimedBackup, EachCopyHoldsExactlyTheFilesOfItsMoment) {
  ASSERT_TRUE(save(changed));
  std::filesystem::remove(job.path("PRS"));
  clock.advanceMinutes(5);
  ASSERT_TRUE(save(changed));
  EXPECT_FALSE(std::filesystem::exists(autoPackFolder(job) / "AutoPack.PRS"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.autopack.new"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.autopack.old"));
}

TEST_F(TimedBackup, CopyTakesTheGeometryFromMemory) {
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);
  header.title = "W pamięci";
  header.nodeCount = 2;
  header.barCount = 1;
  header.modelChanged = 1;
  const std::vector<TNodeRec> nodes = {{0, 0, 0}, {0, 0, 3}, {9, 9, 9}};  // the third not yet counted
  std::vector<TBarRec> bars(1);
  bars[0].firstNode = 1;
  bars[0].secondNode = 2;
  const std::vector<TDirectionPointRec> points = {{1, 2, 3}}, none;
  const AutoPackGeometry geometry{header, nodes, points, none, bars};
  auto taken = SaveAutoPack(state, job, changed, clock, &geometry);
  ASSERT_TRUE(taken && *taken) << taken.message();
  const auto copy = autoPackFolder(job);
  auto copiedNodes = TypedFile<TNodeRec>(copy / "AutoPack.WEZ").readAll();
  ASSERT_TRUE(copiedNodes);
  ASSERT_EQ(copiedNodes->size(), 2u);
  EXPECT_EQ((*copiedNodes)[1].z, 3);
  EXPECT_EQ(TypedFile<TBarRec>(copy / "AutoPack.BEL").count().value(), 1u);
  EXPECT_EQ(TypedFile<TDirectionPointRec>(copy / "AutoPack.KIE").count().value(), 1u);
  EXPECT_FALSE(std::filesystem::exists(copy / "AutoPack.KIZ"));
  auto copiedHeader = readJobHeader(copy / "AutoPack.OGL");
  ASSERT_TRUE(copiedHeader);
  EXPECT_EQ(copiedHeader->title, "W pamięci");
  EXPECT_EQ(copiedHeader->nodeCount, 2);
}

TEST_F(TimedBackup, RestorePutsTheCopyBackOverTheJob) {
  writeBytes(job.path("SWB"), bytesOf(3, 208));
  ASSERT_TRUE(save(changed));
  const auto copiedWez = readBytes(job.path("WEZ"));
  const auto copiedOgl = readBytes(job.path("OGL"));
  writeBytes(job.path("WEZ"), bytesOf(9, 72));
  writeBytes(job.path("OGL"), bytesOf(9, 528));
  writeBytes(job.path("SWB"), bytesOf(8, 416));
  clock.advanceMinutes(30);
  ASSERT_TRUE(RestoreAutoPack(state, job, clock));
  EXPECT_EQ(readBytes(job.path("WEZ")), copiedWez);
  EXPECT_EQ(readBytes(job.path("OGL")), copiedOgl);
  EXPECT_EQ(readBytes(job.path("SWB")), bytesOf(8, 416));  // never in the copy, left alone
  EXPECT_EQ(state.lastAutoPackTime, clock.days);
  EXPECT_EQ(listJobFileSet(job).size(), 4u);  // no staged file left beside the job
  EXPECT_TRUE(AutoPackExists(job));            // the caller deletes it after loading
  ASSERT_TRUE(DeleteAutoPack(job));
  EXPECT_FALSE(AutoPackExists(job));
  EXPECT_FALSE(std::filesystem::exists(autoPackFolder(job)));
  EXPECT_FALSE(RestoreAutoPack(state, job, clock));
}

// Load files a scheme gained after the copy go with the restore, so the
// scheme records brought back and the load files tell the same; result files
// are never the copy's business.
TEST_F(TimedBackup, RestoreDropsLoadFilesTheCopyDoesNotHold) {
  writeBytes(job.path("WAR"), bytesOf(4, 64));
  ASSERT_TRUE(save(changed));
  const auto copiedWar = readBytes(job.path("WAR"));
  writeBytes(job.path("WAR"), bytesOf(5, 64));
  writeBytes(job.path("SKU"), bytesOf(6, 40));
  writeBytes(job.path("TEB"), bytesOf(7, 32));
  clock.advanceMinutes(30);
  ASSERT_TRUE(RestoreAutoPack(state, job, clock));
  EXPECT_EQ(readBytes(job.path("WAR")), copiedWar);
  EXPECT_FALSE(std::filesystem::exists(job.path("SKU")));
  EXPECT_FALSE(std::filesystem::exists(job.path("TEB")));
  EXPECT_EQ(readBytes(job.path("PRS")), bytesOf(2, 96));
}

// The first rename onto `path` fails, later ones go through.
auto firstRenameOnto(std::filesystem::path path) {
  return [path = std::move(path), done = false](FileOperation operation, const std::filesystem::path& target) mutable {
    if (done || operation != FileOperation::Rename || target != path) return false;
    done = true;
    return true;
  };
}

// A copy that fails while its files are copied, or while it is put in place
// of the previous one, leaves the previous copy whole and the time of the
// last copy as it was; nothing staged is left behind.
TEST_F(TimedBackup, AFailedCopyKeepsThePreviousOne) {
  ASSERT_TRUE(save(changed));
  const auto copy = autoPackFolder(job);
  const auto previous = folderContents(copy);
  const double lastCopy = state.lastAutoPackTime;
  writeBytes(job.path("WEZ"), bytesOf(7, 72));
  clock.advanceMinutes(5);
  const std::vector<std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>>> faults = {
      {"disk full", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(100); }},
      {"second file", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 2); }},
      {"previous copy moved aside",
       [&](FaultInjectingFileSystem& fs) { fs.failWhen(firstRenameOnto(folder / ".RAMA.autopack.old")); }},
      {"new copy put in place", [&](FaultInjectingFileSystem& fs) { fs.failWhen(firstRenameOnto(copy)); }},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    {
      FaultInjectingFileSystem fs;
      ScopedFileSystem use(fs);
      fault(fs);
      EXPECT_FALSE(SaveAutoPack(state, job, changed, clock).isOk());
      EXPECT_TRUE(fs.failedAny());
    }
    EXPECT_EQ(folderContents(copy), previous);
    EXPECT_EQ(state.lastAutoPackTime, lastCopy);
    EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.autopack.new"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".RAMA.autopack.old"));
  }
  ASSERT_TRUE(save(changed));
  EXPECT_EQ(readBytes(copy / "AutoPack.WEZ"), bytesOf(7, 72));
}

// A restore that cannot stage every file of the copy, or cannot put the
// first one in place, replaces no file of the job.
TEST_F(TimedBackup, AFailedRestoreLeavesTheJobAsItWas) {
  ASSERT_TRUE(save(changed));
  writeBytes(job.path("WEZ"), bytesOf(9, 72));
  writeBytes(job.path("PRS"), bytesOf(8, 48));
  const auto before = folderContents(folder.path());
  const std::vector<std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>>> faults = {
      {"second file", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 2); }},
      {"first rename", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Rename, 1); }},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fault(fs);
    EXPECT_FALSE(RestoreAutoPack(state, job, clock).isOk());
    EXPECT_EQ(folderContents(folder.path()), before);
    EXPECT_TRUE(AutoPackExists(job));
  }
}

// Job A's editor crashed and left its copy; job B of the same folder is never
// offered it, cannot restore it and does not delete it, and the launcher's
// listing of the folder's files sees no copy at all.
TEST_F(TimedBackup, OneJobsCopyIsNeverOfferedToAnother) {
  ASSERT_TRUE(save(changed));  // RAMA crashes with its copy left
  JobFiles other(folder.path(), "MOST");
  ASSERT_TRUE(writeJobHeader(other.path("OGL"), newJobHeader(ModelKind::Grillage)));
  writeBytes(other.path("WEZ"), bytesOf(40, 24));
  const auto otherWez = readBytes(other.path("WEZ"));

  EXPECT_FALSE(AutoPackExists(other));
  TimedBackupState otherState;
  EXPECT_FALSE(RestoreAutoPack(otherState, other, clock));
  EXPECT_EQ(readBytes(other.path("WEZ")), otherWez);
  ASSERT_TRUE(DeleteAutoPack(other));
  EXPECT_TRUE(AutoPackExists(job));

  // A job whose name differs only in case is the same job (binding ignores
  // case), so it finds its own copy.
  EXPECT_TRUE(AutoPackExists(JobFiles(folder.path(), "rama")));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.rfind("RAMA.", 0) == 0 || name.rfind("MOST.", 0) == 0) << name;
  }
  EXPECT_EQ(listJobFileSet(job).size(), 3u);
}

}  // namespace
}  // namespace tarvo
