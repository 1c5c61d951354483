#include "kalkor/engine/run/run_state.h"

namespace tarvo {

RunState::RunState(const std::filesystem::path& jobPath, SolverProgress& progressSink)
    : job(jobPath), scratchFolder(job.folderOrCurrent()), progress(progressSink) {}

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
