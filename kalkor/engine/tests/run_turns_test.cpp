// Runs of the jobs of one folder: each run keeps its scratch files in a
// folder of its own, and a second run of one job waits for the first.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "jobfiles/job_header.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/run/run_turns.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using test::RecordingProgress;
using test::TempFolder;

// Two runs of the jobs of one folder, and two of one job, each get a new
// folder of their own beside the jobs, whatever form the job's name has;
// the folder goes with the run, and a run in a missing folder makes none.
TEST(RunScratchFolders, EachRunHasItsOwnFolderThatGoesWithIt) {
  TempFolder dir;
  RecordingProgress progress;
  fs::path kept;
  {
    RunState one(dir / "BELKA", progress);
    RunState two(dir / "BELKA2", progress);
    RunState again(dir / "BELKA", progress);
    for (const RunState* s : {&one, &two, &again}) {
      EXPECT_TRUE(s->scratchFolderMade);
      EXPECT_EQ(s->scratchFolder.parent_path(), dir.path());
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(s->scratchFolder))) << s->scratchFolder;
    }
    EXPECT_NE(one.scratchFolder, two.scratchFolder);
    EXPECT_NE(one.scratchFolder, again.scratchFolder);
    kept = one.scratchFolder;
    test::writeBytes(one.scratchFolder / "Disp.$$$", {1});
    // A run that ended removed its folder; the same state's next run makes
    // it again under its name.
    ASSERT_TRUE(endScratchFiles(one));
    EXPECT_FALSE(fs::exists(kept));
    ASSERT_TRUE(removeKilledRunTemporaries(one));
    EXPECT_TRUE(fs::is_directory(kept));
  }
  EXPECT_TRUE(fs::is_empty(dir.path())) << "every run's folder went with it";

  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  for (const char* name : {"BUDYNEK", "./BUDYNEK"}) {
    RunState bare(name, progress);
    EXPECT_TRUE(bare.scratchFolderMade);
    EXPECT_TRUE(fs::is_directory(bare.scratchFolder)) << bare.scratchFolder;
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir.path()));

  RunState nowhere(dir / "brak" / "BELKA", progress);
  EXPECT_FALSE(nowhere.scratchFolderMade);
  EXPECT_FALSE(fs::exists(dir / "brak"));
}

// A watcher that lets the other run end after a few looks, and notes what
// the run told it.
struct WaitingProgress : RecordingProgress {
  int heldFd = -1;
  int looks = 0;
  std::vector<std::string> waits;
  void showWaiting(const std::string& line) override { waits.push_back(line); }
  bool processEvents() override {
    if (++looks == 3 && heldFd >= 0) {
      ::close(heldFd);
      heldFd = -1;
    }
    return RecordingProgress::processEvents();
  }
};

// While another run holds the job, the run waits and says for which job;
// when it ends, the run takes the job and goes on from its header as that
// run left it. Stopped while it waits, it ends as stopped. Another job of
// the folder is not waited for.
TEST(JobTurns, ASecondRunOfAJobWaitsSayingForWhichJob) {
  TempFolder dir;
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);
  header.schemeCount = 2;
  ASSERT_TRUE(writeJobHeader(dir / "BELKA.OGL", header));
  ASSERT_TRUE(writeJobHeader(dir / "BELKA2.OGL", header));
  const auto holdJob = [&](const char* name) {
    const int fd = ::open((dir / name).c_str(), O_RDONLY);
    EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    return fd;
  };
  {
    WaitingProgress progress;
    RunState s(dir / "BELKA", progress);
    s.header = header;
    // What the run waited for changed the header meanwhile.
    header.schemeCount = 5;
    ASSERT_TRUE(writeJobHeader(dir / "BELKA.OGL", header));
    progress.heldFd = holdJob("BELKA.OGL");
    ASSERT_TRUE(waitForJobTurn(s));
    EXPECT_GE(s.jobTurnLock, 0);
    EXPECT_EQ(progress.waits, (std::vector<std::string>{
                                  "Zadanie BELKA jest właśnie obliczane - czekam na koniec tych obliczeń", ""}));
    EXPECT_EQ(s.header.schemeCount, 5);

    WaitingProgress other;
    RunState next(dir / "BELKA2", other);
    ASSERT_TRUE(waitForJobTurn(next));
    EXPECT_TRUE(other.waits.empty()) << "another job of the folder is not waited for";
    releaseJobTurn(s);
    EXPECT_EQ(s.jobTurnLock, -1);
  }
  {
    WaitingProgress progress;
    const int held = holdJob("BELKA.OGL");
    progress.stopRequested = true;
    RunState s(dir / "BELKA", progress);
    EXPECT_FALSE(waitForJobTurn(s));
    EXPECT_EQ(s.halt, RunHalt::Aborted);
    EXPECT_EQ(s.jobTurnLock, -1);
    ::close(held);
  }
}

}  // namespace
}  // namespace tarvo
