#include "kalkor/engine/run/run_guards.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/result_records.h"
#include "kalkor/engine/elements/element_phase_sizes.h"
#include "kalkor/engine/results/run_result_files.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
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
  auto free = fileSystem().freeSpace(s.job.folderOrCurrent());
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

std::int64_t runScratchDiskNeed(const RunState& s) {
  const TJobHeaderRec& h = s.header;
  const auto count = [](std::int32_t n) { return static_cast<std::int64_t>(std::max(n, 0)); };
  // The element records reach their files only when they outgrow the
  // memory the stores may keep.
  const std::int64_t elements = kElementPhaseBytesPerBar * count(h.activeBarCount) +
                                kElementPhaseBytesPerPlaneElement * count(h.calcPlaneElementCount) +
                                kScratchBytesPerSupport * count(h.supportCount) +
                                kScratchBytesPerSubsoilElement * count(h.subsoilElementCount);
  std::int64_t need = elements > static_cast<std::int64_t>(s.solve.memoryBudget()) ? elements : 0;
  // A static run without iterations solves every scheme at once; the others
  // one column at a time, and a vibration run keeps at most a vector per
  // frequency.
  const bool everySchemeAtOnce = h.analysisKind == 0 && h.subsoilKind != 1;
  std::int64_t columns = s.isDynamics() ? count(h.frequencyCount) : everySchemeAtOnce ? count(h.schemeCount) : 1;
  columns = std::max<std::int64_t>(columns, 1);
  need += columns * recordsPerRow(count(h.equationCount)) * kBlockRecordSize;
  return need;
}

std::int64_t commitDiskNeed(const RunState& s) {
  const TJobHeaderRec& h = s.header;
  const auto count = [](std::int32_t n) { return static_cast<std::int64_t>(std::max(n, 0)); };
  // The set's record names its files in a few hundred bytes.
  constexpr std::int64_t kRecordAllowance = 4096;
  std::int64_t need = kRecordAllowance + static_cast<std::int64_t>(TJobHeaderRec::kSize);
  if (s.isDynamics()) {
    need += count(h.calcNodeCount) * h.frequencyCount * static_cast<std::int64_t>(TNodeDisplacementRec::kSize);
  } else {
    const std::int64_t schemes = count(h.schemeCount);
    need += schemes * (count(h.calcNodeCount) * static_cast<std::int64_t>(TNodeDisplacementRec::kSize) +
                       count(h.activeBarCount) * static_cast<std::int64_t>(TBarForcesRec::kSize) +
                       count(h.calcPlaneElementCount) * static_cast<std::int64_t>(TPlateForcesRec::kSize) +
                       count(h.elasticSupportCount) * static_cast<std::int64_t>(TReactionRec::kSize));
  }
  need += runScratchDiskNeed(s);
  FileSystem& fs = fileSystem();
  const std::filesystem::path header = s.job.path("OGL");
  if (fs.makesSecondNames(header)) return need;
  // Every old file the commit replaces is copied aside first.
  std::vector<std::filesystem::path> replaced{header};
  for (std::string_view ext : kRunResultExtensions) replaced.push_back(s.job.path(ext));
  for (const std::filesystem::path& file : replaced)
    if (auto size = fs.fileSize(file)) need += static_cast<std::int64_t>(*size);
  return need;
}

Status CheckCommitDiskSpace(RunState& s) { return CheckDiskSpace(s, commitDiskNeed(s), true); }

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
