// Element counts and flags the run reads before its phases, the faulty-bar
// list and the disk-space guard.

#include "kalkor/engine/run/run_header.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "tests/support/prepared_job.h"
#include "tests/support/recording_progress.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;

// Three bars of which bar 2 is hidden (not active); subsoil under bar 2 only.
void writeBeamOnSubsoil(PreparedJob& job, std::uint8_t subsoilKind) {
  job.node(0, 0, 0), job.node(2, 0, 0), job.node(4, 0, 0);
  job.bar(1, 2);
  TBarRec hidden;
  hidden.firstNode = -2;
  hidden.secondNode = 3;
  job.builder().bar(hidden);
  job.header().subsoilKind = subsoilKind;
  TSubsoilElementRec e;
  e.bar = 2;
  e.subsoilType = 1;
  job.builder().append("EGR", e);
  ASSERT_TRUE(job.write());
}

TEST(RunHeader, SubsoilOnInactiveBarsCountsNothing) {
  for (std::uint8_t kind : {1, 4}) {
    SCOPED_TRACE(int(kind));
    TempFolder dir;
    PreparedJob job(dir.path(), "BELKA", ModelKind::PlaneFrame);
    writeBeamOnSubsoil(job, kind);
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    s.header = readJobHeader(job.job().path("OGL")).value();
    ASSERT_TRUE(ReadRunFlags(s));
    s.tables = ReadNodeTables(s.job, s.header).value();
    ASSERT_TRUE(CountElementsAndSaveHeader(s));
    const TJobHeaderRec& h = s.header;
    EXPECT_EQ(h.subsoilElementCount, 0);
    EXPECT_EQ(h.subsoilKind, kind == 1 ? 0 : 4);
    EXPECT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.BarMap, (std::vector<std::int32_t>{1}));
  }
}

TEST(RunHeader, RunFlagsFromTheJobFiles) {
  TempFolder dir;
  PreparedJob job(dir.path(), "LINY", ModelKind::SpaceFrame);
  job.node(0, 0, 0), job.node(2, 0, 0);
  job.bar(1, 2);
  THingeTypeRec free, strong;
  strong.capacities[4] = 12.5f;
  job.builder().append("TYG", free);
  job.builder().append("TYG", strong);
  TSubsoilTypeRec subsoil;
  subsoil.friction = 0.3f;
  job.builder().append("TGR", subsoil);
  TSubsoilElementRec e;
  e.bar = 1;
  job.builder().append("EGR", e);
  ASSERT_TRUE(job.write());
  // A cable in .BES (kind byte at 45).
  auto bes = job.job().typed(files::kBES);
  auto rec = bes.read(0).value();
  rec.bar.kind = static_cast<std::uint8_t>(BarKind::CableLimited);
  ASSERT_TRUE(bes.write(0, rec));

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  s.header = readJobHeader(job.job().path("OGL")).value();
  ASSERT_TRUE(ReadRunFlags(s));
  EXPECT_EQ(s.flags, (RunFlags{true, true, false, true}));
}

TEST(RunHeader, FaultyBarMadeByThePreparationIsListedUnderItsModelBar) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  job.node(0, 0, 0), job.node(2, 0, 0), job.node(4, 0, 0);
  job.bar(1, 2), job.bar(2, 3);
  ASSERT_TRUE(job.write());
  // Position 2 becomes segment bar 3 cut from model bar 2.
  auto bes = job.job().typed(files::kBES);
  auto rec = bes.read(1).value();
  rec.barNumber = 3;
  rec.bar.sourceBar = 2;
  ASSERT_TRUE(bes.write(1, rec));

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  s.header = readJobHeader(job.job().path("OGL")).value();
  ASSERT_TRUE(ShowFaultyBarList(s, {1, 2}));
  EXPECT_EQ(progress.faultyBars, (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(ShowFaultyBarList(s, {5}));
}

TEST(RunHeader, TooSmallDiskShowsTheNeedDeletesScratchAndHalts) {
  TempFolder dir;
  RecordingProgress progress;
  RunState s(dir.path() / "JOB", progress);
  s.header.activeBarCount = 1000;
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.fillDiskAfter(std::uint64_t{1} << 20);
  std::ofstream(s.scratchFolder / "MacBel.$$$") << "x";
  EXPECT_TRUE(CheckDiskSpace(s, 1 << 20, false));
  // 3 MB asked + 1000 bars x 3032 bytes = 6,177,728 bytes -> 5 MB.
  EXPECT_FALSE(CheckDiskSpace(s, 3 << 20, false));
  EXPECT_EQ(s.halt, RunHalt::DiskFull);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_EQ(progress.messages[0], (SolverMessage{"BŁĄD", "Za mały dysk", "Potrzeba: 5MB"}));
  EXPECT_FALSE(std::filesystem::exists(s.scratchFolder / "MacBel.$$$"));
  EXPECT_EQ(diskNeedText(std::int64_t{3000} << 20), "2GB");
  EXPECT_EQ(diskNeedText(std::int64_t{1024} << 20), "1024MB");
}

// What a run needs beside the job, by hand from the record sizes: its
// scratch files (4584 bytes per bar and 14024 per plane element that the
// element phase may write when they do not stay in memory, and the
// displacement file: whole 1000-byte
// records per case column, 3 for 250 equations, a column per scheme in
// linear statics and per frequency in a vibration run), the set's record
// (4096 bytes allowed), the header (528) and per scheme 48 per node, 208
// per bar, 96 per plate and 64 per elastic support; a vibration run 48 per
// node and frequency. A disk without second names adds the old files it
// replaces.
TEST(RunHeader, CommitDiskNeedCountsTheScratchFilesTheNewResultsAndCopiesWhereNeeded) {
  TempFolder dir;
  RecordingProgress progress;
  RunState s(dir.path() / "JOB", progress);
  s.header.calcNodeCount = 4;
  s.header.activeBarCount = 3;
  s.header.calcPlaneElementCount = 2;
  s.header.elasticSupportCount = 2;
  s.header.schemeCount = 3;
  s.header.equationCount = 250;
  test::writeBytes(dir / "JOB.OGL", std::vector<std::uint8_t>(528));
  test::writeBytes(dir / "JOB.SWB", std::vector<std::uint8_t>(1000));
  test::writeBytes(dir / "JOB.WEZ", std::vector<std::uint8_t>(77));  // not replaced by a run
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // Element records that fit in memory make no files.
  EXPECT_EQ(runScratchDiskNeed(s), 3 * 3000);
  s.solve.setMemoryBudget(0);
  const std::int64_t elements = 3 * 4584 + 2 * 14024;
  EXPECT_EQ(runScratchDiskNeed(s), elements + 3 * 3000);
  EXPECT_EQ(commitDiskNeed(s), elements + 3 * 3000 + 4096 + 528 + 3 * (4 * 48 + 3 * 208 + 2 * 96 + 2 * 64));
  s.header.analysisKind = static_cast<std::uint8_t>(AnalysisKind::Nonlinear);
  EXPECT_EQ(runScratchDiskNeed(s), elements + 3000) << "one scheme at a time";
  s.header.naturalVibration = 1;
  s.header.frequencyCount = 2;
  EXPECT_EQ(commitDiskNeed(s), elements + 2 * 3000 + 4096 + 528 + 4 * 2 * 48);
  fs.refuseHardLinks();
  EXPECT_EQ(commitDiskNeed(s), elements + 2 * 3000 + 4096 + 528 + 4 * 2 * 48 + 528 + 1000);
}

}  // namespace
}  // namespace tarvo
