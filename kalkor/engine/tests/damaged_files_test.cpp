// A result or scratch file one record short is reported as damaged, by
// file and record, wherever the solver reads it; it is never read as zeros.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;

void dropLastBytes(const std::filesystem::path& path, std::uintmax_t bytes) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
}

// A plane frame of two columns and a beam, clamped at both feet, with one
// scheme: a horizontal force at the top.
void writePortal(PreparedJob& job, AnalysisKind kind) {
  job.node(0, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3), job.node(4, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("IPE", test::kFrameAreaCm2, test::kFrameInertiaCm4);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().rigidSupport(4, {1, 1, 1, 1, 1, 1});
  job.builder().scheme("H");
  job.builder().nodalForce(1, 2, 10, 0, -50);
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(kind);
  job.header().staticIterationLimit = 10;
  job.header().iterationAccuracy = 0.1f;
  ASSERT_TRUE(job.write());
}

// Whole runs in which a result file loses its last record between two
// phases: the load phase, the correction step of an iteration and the force
// phase each stop the run naming the file.
TEST(DamagedFiles, RunStopsAtAResultFileOneRecordShort) {
  struct Case {
    const char* name;
    AnalysisKind kind;
    const char* extension;
    std::size_t recordSize;
    bool afterLoads;  // cut after the load phase, else after the files are made
  };
  const Case cases[] = {
      {"span loads", AnalysisKind::Linear, "SWB", TBarForcesRec::kSize, false},
      {"reactions", AnalysisKind::Linear, "SWR", TReactionRec::kSize, false},
      {"second-order corrections", AnalysisKind::SecondOrder, "SWB", TBarForcesRec::kSize, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
    writePortal(job, c.kind);
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    s.header = readJobHeader(job.job().path("OGL")).value();
    SolverPhases p = defaultSolverPhases();
    auto cut = [&c, path = s.results.path(c.extension)](const Status& st) {
      if (st) dropLastBytes(path, c.recordSize);
      return st;
    };
    if (c.afterLoads)
      p.finishLoads = [phase = p.finishLoads, cut](RunState& st) { return cut(phase(st)); };
    else
      p.createResultFiles = [phase = p.createResultFiles, cut](RunState& st) { return cut(phase(st)); };

    const RunOutcome out = runSolver(s, p);
    EXPECT_EQ(out.end, RunEnd::Failed);
    EXPECT_NE(out.reason.find("RAMA." + std::string(c.extension)), std::string::npos) << out.reason;
    EXPECT_NE(out.reason.find("brak rekordu"), std::string::npos) << out.reason;
  }
}

TEST(DamagedFiles, ReadersOfShortFilesNameTheFile) {
  TempFolder dir;
  const JobFiles job(dir / "JOB");
  test::writeBytes(dir / "JOB.SWB", std::vector<std::uint8_t>(3 * TBarForcesRec::kSize));
  ASSERT_TRUE(ReadSpanLoadBlock(job.typed(files::kSWB), 1, 3));
  const auto span = ReadSpanLoadBlock(job.typed(files::kSWB), 2, 2);  // records 3 and 4 of 3
  ASSERT_FALSE(span);
  EXPECT_EQ(span.kind(), StatusKind::Damaged);
  EXPECT_NE(span.message().find("JOB.SWB: brak rekordu 4"), std::string::npos) << span.message();
  EXPECT_FALSE(WriteSpanLoadBlock(job.typed(files::kSWB), 2, std::vector<BarSpanLoads>(2)));
  EXPECT_EQ(std::filesystem::file_size(dir / "JOB.SWB"), 3 * TBarForcesRec::kSize) << "nothing written";

  // "Disp.$$$" holding one column of 150 equations (two records) lacks
  // the second column, and its first column's last record.
  const auto disp = dir / kDisplacementFileName;
  {
    auto writer = DisplacementFileWriter::create(disp, 150);
    ASSERT_TRUE(writer);
    const std::vector<double> values(150, 1.25);
    ASSERT_TRUE(writer->appendColumn(values.data(), 1));
    ASSERT_TRUE(writer->close());
  }
  ASSERT_TRUE(ReadDisplacementVector(disp, 150, 1));
  const auto second = ReadDisplacementVector(disp, 150, 2);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.kind(), StatusKind::Damaged);
  EXPECT_NE(second.message().find(kDisplacementFileName), std::string::npos) << second.message();
  dropLastBytes(disp, 1);
  EXPECT_EQ(ReadDisplacementVector(disp, 150, 1).kind(), StatusKind::Damaged);

  // A band row file whose last row is cut short.
  const auto rows = dir / kAssembledRowsFileName;
  {
    auto file = BandRowFile::create(rows, 3);
    ASSERT_TRUE(file);
    const double row[3] = {1, 2, 3};
    for (int r = 0; r < 2; ++r) ASSERT_TRUE(file->WriteBlockRow(row));
    ASSERT_TRUE(file->close());
  }
  dropLastBytes(rows, 10);
  auto file = BandRowFile::open(rows, 3);
  ASSERT_TRUE(file);
  double row[3];
  ASSERT_TRUE(file->ReadBlockRow(row));
  EXPECT_EQ(row[2], 3);
  const Status last = file->ReadBlockRow(row);
  EXPECT_EQ(last.kind(), StatusKind::Damaged);
  EXPECT_NE(last.message().find(kAssembledRowsFileName), std::string::npos) << last.message();
}

}  // namespace
}  // namespace tarvo
