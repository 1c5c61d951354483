#include "kalkor/engine/run/run_state.h"

#include <unistd.h>

#include "jobfiles/job_leftovers.h"
#include "kalkor/engine/scratch/scratch_files.h"

namespace tarvo {

namespace {

std::filesystem::path runScratchFolder(const JobFiles& job, Status& made) {
  auto folder = makeRunScratchFolder(job.folderOrCurrent());
  if (folder) return *folder;
  made = folder.status();
  // A name of this run still, so that nothing writes beside the job.
  return solverScratchMarker(job.folderOrCurrent());
}

}  // namespace

RunState::RunState(const std::filesystem::path& jobPath, SolverProgress& progressSink)
    : job(jobPath), scratchFolder(runScratchFolder(job, scratchFolderMade)), progress(progressSink) {}

RunState::~RunState() {
  (void)RemoveRunScratchFolder(scratchFolder);
  if (jobTurnLock >= 0) ::close(jobTurnLock);
}

std::int32_t RunState::barPosition(std::int32_t bar) const {
  if (bar < 1 || static_cast<std::size_t>(bar) > BarMap.size()) return 0;
  return BarMap[static_cast<std::size_t>(bar) - 1];
}

Status RunState::processEvents() {
  workSinceHandOver_ = 0;
  if (progress.processEvents()) return Status::ok();
  halt = RunHalt::Aborted;
  return Status::invalid("Obliczenia przerwane");
}

Status RunState::keepResponsive(std::int64_t units) {
  workSinceHandOver_ += units;
  if (workSinceHandOver_ < responsiveStride) return Status::ok();
  return processEvents();
}

Status RunState::stopWithMessage(const SolverMessage& message) {
  progress.showMessage(message);
  halt = RunHalt::MessageShown;
  return Status::invalid(message.detail.empty() ? message.text : message.text + " " + message.detail);
}

Status RunState::countProgress(SolverOperation operation) {
  ++ProgressCounter;
  if (ProgressStep <= 0 || ProgressCounter % ProgressStep != 0) return Status::ok();
  progress.operationProgress(operation, ProgressCounter, ElementCount);
  return processEvents();
}

Status RunState::WriteJobHeader() const { return writeJobHeader(job.path("OGL"), header); }

}  // namespace tarvo
