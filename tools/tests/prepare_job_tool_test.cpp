// The prepare_job tool run as a separate program on jobs made by the job
// builder. The build makes the tool before this test and names it here.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "jobfiles/calc_model_records.h"
#include "tests/support/store_fixture.h"

extern char** environ;

namespace tarvo::test {
namespace {

struct ToolRun {
  // -1 stays when the tool could not be started or was ended by a signal; a normal end gives 0 to
  // 255.
  int status = -1;
  std::string output;
};

std::filesystem::path toolPath() { return TARVO_PREPARE_JOB; }

// Runs the tool with the job path as its single argument and its standard output sent to
// outputFile, then reads that file back whole. Standard error is not redirected, so `output` lacks
// whatever is written there.
ToolRun runTool(const std::filesystem::path& job, const std::filesystem::path& outputFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The argument array points into these two strings, so they must live until posix_spawn has
  // returned.
  const std::string tool = toolPath().string(), jobArg = job.string();
  std::vector<char*> argv{const_cast<char*>(tool.c_str()), const_cast<char*>(jobArg.c_str()), nullptr};
  pid_t pid = 0;
  ToolRun run;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    // Waiting comes before the file is read, otherwise the output could still be incomplete.
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outputFile);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

// A column from node 1 up to node 2 and a beam on to node 3, whose free end carries the load.
// Without the support at node 1 nothing holds the model.
JobBuilder frame(const TempFolder& folder, bool supported) {
  JobBuilder b(folder.path(), "RAMA", ModelKind::SpaceFrame);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(0, 0, 3);
  b.node(4, 0, 3);
  b.bar(1, 2);
  b.bar(2, 3);
  if (supported) b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("S1"), 3, 0, 0, -10);
  return b;
}

TEST(PrepareJobTool, PreparesABuiltJobAndRefusesOneWithoutSupports) {
  ASSERT_TRUE(std::filesystem::exists(toolPath())) << toolPath();
  for (bool supported : {true, false}) {
    // Each pass gets its own folder, so the NUR file of the supported job cannot be found in the
    // unsupported one.
    TempFolder folder;
    JobBuilder b = frame(folder, supported);
    ASSERT_TRUE(b.write().isOk());
    const ToolRun run = runTool(b.job().base(), folder / "out.txt");
    if (supported) {
      EXPECT_EQ(run.status, 0) << run.output;
      for (const char* ext : {"WES", "BES", "NUR"}) EXPECT_TRUE(b.job().exists(ext)) << ext;
      EXPECT_EQ(records<TEquationNumbersRec>(b.job(), "NUR").size(), 3u);
      // Six equations for each of the three nodes, 3 x 6 = 18: the directions held at node 1 are
      // counted too.
      EXPECT_EQ(headerOf(b.job()).equationCount, 18);
    } else {
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.output.find("Brak podparcia"), std::string::npos) << run.output;
      EXPECT_FALSE(b.job().exists("NUR"));
    }
  }
}

}  // namespace
}  // namespace tarvo::test
