// A preparation killed by the system at each of its renames, as a real
// process: the purge of a portal whose node 1 no bar uses renumbers the
// nodes, bars, supports, loads and header as one set. Whatever the kill
// left, the next preparation and calculation give the job of an
// uninterrupted run: both supports, the same largest displacement.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "jobfiles/builder/job_builder.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStrace = "/usr/bin/strace";

// Node 1 stands apart; the portal (6 m by 4 m, clamped feet at nodes 2 and
// 5) carries 20 kN sideways at the top of its left column.
fs::path writePortalWithUnusedNode(const fs::path& folder) {
  JobBuilder b(folder, "RAMA", ModelKind::PlaneFrame);
  b.material();
  b.section("HEB", 60, 4000);
  b.node(3, 0, 8);
  b.portalFrame(6, 4);
  b.rigidSupport(2, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(5, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Wiatr"), 3, 20, 0, 0);
  b.header().planeInXZ = 1;
  EXPECT_TRUE(b.write().isOk());
  return folder / "RAMA";
}

// Every line of a program's output that starts with `start` (after blanks).
std::vector<std::string> linesWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, start.size(), start) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

struct Outcome {
  std::vector<std::string> supports;      // show_job's "Podpory:" line
  std::vector<std::string> displacement;  // show_results' largest displacement per scheme
};

// The next preparation and calculation, then what the tools show.
Outcome prepareAndSolve(const fs::path& job, const fs::path& out) {
  EXPECT_EQ(runProgram(TARVO_PREPARE_JOB_PROGRAM, {"--tak", "--", job.string()}, out), 0) << textOf(out);
  EXPECT_EQ(runProgram(TARVO_SOLVE_JOB_PROGRAM, {"--", job.string()}, out), 0) << textOf(out);
  EXPECT_NE(textOf(out).find("Obliczono"), std::string::npos) << textOf(out);
  Outcome o;
  EXPECT_EQ(runProgram(TARVO_SHOW_JOB_PROGRAM, {"--", job.string()}, out), 0) << textOf(out);
  o.supports = linesWith(textOf(out), "Podpory:");
  EXPECT_EQ(runProgram(TARVO_SHOW_RESULTS_PROGRAM, {"--", job.string()}, out), 0) << textOf(out);
  o.displacement = linesWith(textOf(out), "największe przemieszczenie");
  return o;
}

// The leak check of a sanitized build cannot run under a tracer and would
// end the traced run with a failure of its own; the other checks stay on.
std::string withoutLeakCheck() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

TEST(KilledPreparation, APurgeKilledAtAnyRenameEndsAsAnUninterruptedRun) {
  if (!fs::exists(kStrace)) GTEST_SKIP() << "strace is not installed (tools/setup installs it)";
  TempFolder reference;
  const Outcome whole = prepareAndSolve(writePortalWithUnusedNode(reference.path()), reference / "out.txt");
  ASSERT_EQ(whole.supports, std::vector<std::string>{"Podpory:    2"});
  ASSERT_EQ(whole.displacement.size(), 1u);
  // The sway of the clamped portal by the stiffness method by hand (E = 205
  // GPa, axial strains included): 10.440 mm at the loaded corner, node 2
  // once node 1 is purged.
  EXPECT_EQ(whole.displacement[0], "  największe przemieszczenie 10.440 mm w węźle 2");

  int kills = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at rename " + std::to_string(n));
    TempFolder folder;
    const fs::path job = writePortalWithUnusedNode(folder.path());
    const fs::path out = folder / "out.txt";
    // strace stops the process as it enters its n-th rename, with the
    // signal no program can catch.
    const std::string inject = "inject=rename,renameat,renameat2:signal=KILL:when=" + std::to_string(n);
    const int end = runProgram(kStrace,
                               {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e", inject,
                                "-E", withoutLeakCheck(), TARVO_PREPARE_JOB_PROGRAM, "--tak", "--", job.string()},
                               out);
    if (end != -SIGKILL && end != 128 + SIGKILL) {
      EXPECT_EQ(end, 0) << textOf(out);
      break;
    }
    ++kills;
    const Outcome after = prepareAndSolve(job, out);
    EXPECT_EQ(after.supports, whole.supports);
    EXPECT_EQ(after.displacement, whole.displacement);
    ASSERT_LT(n, 200);
  }
  EXPECT_GT(kills, 5) << "the purge's renames were not reached";
}

}  // namespace
}  // namespace tarvo::test
