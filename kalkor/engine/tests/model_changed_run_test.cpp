// A run commits its results only for the model it read: a file of the model
// replaced, written, made or deleted while the run reads or computes makes
// the run refuse its commit with "Model zmieniono w czasie obliczeń", and the
// job keeps its header (the model still marked changed) and its results.
// A file the run never looked at, or another job's, changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_inputs_watch.h"
#include "platform/core/file_system.h"
#include "tests/support/prepared_job.h"
#include "tests/support/recording_progress.h"
#include "tests/support/stub_phases.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;

std::map<std::string, std::vector<std::uint8_t>> folderContents(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  // A folder stands in by its name alone.
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = entry.is_directory() ? std::vector<std::uint8_t>{} : test::readBytes(entry.path());
  return files;
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(writeFileAtomically(file, bytes).isOk());
}

// A portal in XZ, clamped at both feet, with one scheme; the model marked
// changed, as the model editor leaves it for the solver.
void writePortal(PreparedJob& job) {
  job.node(0, 0, 0), job.node(0, 0, 4), job.node(6, 0, 4), job.node(6, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("HEB", 60, 4000);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().rigidSupport(4, {1, 1, 1, 1, 1, 1});
  job.builder().scheme("Wiatr");
  job.builder().nodalForce(1, 2, 20, 0, 0);
  job.header().planeInXZ = 1;
  job.header().modelChanged = 1;
  ASSERT_TRUE(job.write());
}

struct Change {
  const char* what;
  // Done to the job in the middle of the run (after every input was read,
  // within the element phase) or, with `beforeRun`, between the reading of
  // the header and the run.
  std::function<void(const JobFiles&)> change;
  bool refused;
  bool beforeRun = false;
};

// Node 3 raised to z = 9 m in a file of the model.
std::vector<std::uint8_t> withNodeThreeRaised(const JobFiles& job) {
  auto nodes = job.typed(files::kWES).readAll().value();
  nodes[2].z = 9;
  std::vector<std::uint8_t> bytes(nodes.size() * TEquationNodeRec::kSize);
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].encode(bytes.data() + i * TEquationNodeRec::kSize);
  return bytes;
}

TEST(ModelChangedRun, ACommitOnlyForTheModelTheRunRead) {
  const Change changes[] = {
      {"the calculation nodes replaced", [](const JobFiles& j) { writeBytes(j.path("WES"), withNodeThreeRaised(j)); },
       true},
      {"the calculation nodes written in place",
       [](const JobFiles& j) {
         auto node = j.typed(files::kWES).read(2).value();
         node.z = 9;
         ASSERT_TRUE(j.typed(files::kWES).write(2, node).isOk());
       },
       true},
      {"the supports deleted", [](const JobFiles& j) { fs::remove(j.path("POD")); }, true},
      {"nonlinear supports made, which the run looked for",
       [](const JobFiles& j) { writeBytes(j.path("NPD"), std::vector<std::uint8_t>(24, 0)); }, true},
      {"the header replaced before the run",
       [](const JobFiles& j) {
         auto h = readJobHeader(j.path("OGL")).value();
         h.title = "inny";
         ASSERT_TRUE(writeJobHeader(j.path("OGL"), h).isOk());
       },
       true, true},
      {"a file of the job the run never reads",
       [](const JobFiles& j) { writeBytes(j.folder() / (j.name() + ".BMP"), {1, 2, 3}); }, false},
      {"a file of another job", [](const JobFiles& j) { writeBytes(j.folder() / "RAMA2.WES", {1, 2, 3}); }, false},
      {"the user's own file beside the job",
       [](const JobFiles& j) { writeBytes(j.folder() / "RAMA.WES.docx", {1, 2, 3}); }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
    writePortal(job);
    if (HasFatalFailure()) return;
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    s.header = readJobHeader(job.job().path("OGL")).value();
    const std::vector<std::uint8_t> headerBefore = test::readBytes(job.job().path("OGL"));

    bool elements = false;
    SolverPhases p = test::stubPhases();
    p.buildElementMatrices = [&](RunState&) {
      elements = true;
      // As another program: past the run's own file system.
      const ScopedFileSystem outside(posixFileSystem());
      if (!c.beforeRun) c.change(job.job());
      return Status::ok();
    };
    if (c.beforeRun) c.change(job.job());
    // The run's own scratch folder, made with its state, goes with the run.
    auto changed = folderContents(dir.path());
    changed.erase(s.scratchFolder.filename().string());
    const RunOutcome out = runSolver(s, p);

    if (!c.refused) {
      EXPECT_EQ(out.end, RunEnd::Computed) << out.reason;
      EXPECT_EQ(readJobHeader(job.job().path("OGL")).value().modelChanged, 0);
      continue;
    }
    EXPECT_EQ(out.end, RunEnd::Failed);
    EXPECT_NE(out.reason.find(kModelChangedDuringRun), std::string::npos) << out.reason;
    ASSERT_EQ(progress.messages.size(), 1u);
    EXPECT_EQ(progress.messages[0].title, "UWAGA");
    EXPECT_EQ(progress.messages[0].text, kModelChangedDuringRun);
    EXPECT_EQ(elements, !c.beforeRun) << "a run whose header changed before it began computes nothing";
    // Nothing of the run is put in place and nothing of it is left: the
    // folder is as the change left it, the header still says changed.
    if (c.beforeRun) {
      EXPECT_EQ(folderContents(dir.path()), changed);
    } else {
      auto now = folderContents(dir.path());
      EXPECT_EQ(now[job.job().path("OGL").filename().string()], headerBefore);
      for (const auto& [name, bytes] : now) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    EXPECT_EQ(readJobHeader(job.job().path("OGL")).value().modelChanged, 1);
  }
}

// A bare job name, run from its folder, is watched as a named one.
TEST(ModelChangedRun, ABareJobNameIsWatchedToo) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  writePortal(job);
  const fs::path was = fs::current_path();
  fs::current_path(dir.path());
  RecordingProgress progress;
  RunState s(fs::path("RAMA"), progress);
  s.header = readJobHeader(s.job.path("OGL")).value();
  SolverPhases p = test::stubPhases();
  p.buildElementMatrices = [&](RunState&) {
    const ScopedFileSystem outside(posixFileSystem());
    writeBytes(dir.path() / "RAMA.WES", withNodeThreeRaised(JobFiles(dir.path() / "RAMA")));
    return Status::ok();
  };
  const RunOutcome out = runSolver(s, p);
  fs::current_path(was);
  EXPECT_EQ(out.end, RunEnd::Failed);
  EXPECT_NE(out.reason.find(kModelChangedDuringRun), std::string::npos) << out.reason;
}

}  // namespace
}  // namespace tarvo
