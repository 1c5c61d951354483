#include "kalkor/engine/run/run_guards.h"
#include "jobfiles/bound_files.h"

#include "jobfiles/calc_model_records.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "platform/core/file_system.h"

namespace tarvo {

std::string diskNeedText(std::int64_t bytes) {
  std::int64_t n = bytes / 1024 / 1024;
  if (n > 1024) return std::to_string(n / 1024) + "GB";
  return std::to_string(n) + "MB";
}

Status CheckDiskSpace(RunState& s, std::int64_t need, bool includesElementFiles) {
  if (need <= 0) return Status::ok();
  // A disk that does not say how much room it has is not held against the run.
  auto free = fileSystem().freeSpace(s.scratchFolder);
  if (!free || static_cast<std::uint64_t>(need) <= *free) return Status::ok();
  std::int64_t shown = need;
  if (!includesElementFiles)
    shown += kScratchBytesPerBar * s.header.activeBarCount +
             kScratchBytesPerPlaneElement * s.header.calcPlaneElementCount +
             kScratchBytesPerSupport * s.header.supportCount +
             kScratchBytesPerSubsoilElement * s.header.subsoilElementCount;
  s.progress.showMessage(solverError("Za mały dysk", "Potrzeba: " + diskNeedText(shown)));
  s.halt = RunHalt::DiskFull;
  (void)DeleteScratchFiles(s.scratchFolder);
  return Status::ioError("Za mały dysk");
}

Result<std::vector<std::int32_t>> faultyModelBars(const RunState& s, const std::vector<std::int32_t>& positions) {
  auto bes = s.job.typed(files::kBES).readAll();
  if (!bes) return bes.status();
  std::vector<std::int32_t> bars;
  for (std::int32_t p : positions) {
    if (p < 1 || static_cast<std::size_t>(p) > bes->size())
      return Status::damaged(s.job.path("BES").string() + ": brak rekordu " + std::to_string(p));
    const TEquationBarRec& rec = (*bes)[static_cast<std::size_t>(p) - 1];
    // The source bar field is an unsigned 16-bit number.
    bars.push_back(rec.barNumber <= s.header.barCount ? rec.barNumber
                                                      : static_cast<std::uint16_t>(rec.bar.sourceBar));
  }
  return bars;
}

Status ShowFaultyBarList(RunState& s, const std::vector<std::int32_t>& positions) {
  auto bars = faultyModelBars(s, positions);
  if (!bars) return bars.status();
  s.progress.showFaultyBars(*bars);
  return Status::ok();
}

}  // namespace tarvo
