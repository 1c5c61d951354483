#include "kalkor/engine/run/run_header.h"
#include "jobfiles/bound_files.h"

#include <cmath>
#include <cstdio>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/job_leftovers.h"
#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/run/run_inputs_watch.h"
#include "platform/core/file_set_commit.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "platform/core/file_system.h"

namespace tarvo {

Status ReadRunFlags(RunState& s) {
  s.flags = {};
  s.BarMap.clear();
  if (s.header.barCount > 0) {
    auto bes = s.job.readFirst(files::kBES, s.header.activeBarCount);
    if (!bes) return bes.status();
    for (std::size_t p = 0; p < bes->size(); ++p) {
      const TEquationBarRec& rec = (*bes)[p];
      if (rec.barNumber < 1)
        return Status::damaged(s.job.path("BES").string() + ", rekord " + std::to_string(p + 1) + ": pręt " +
                             std::to_string(rec.barNumber));
      if (static_cast<std::size_t>(rec.barNumber) > s.BarMap.size()) s.BarMap.resize(rec.barNumber, 0);
      s.BarMap[rec.barNumber - 1] = static_cast<std::int32_t>(p + 1);
      if (rec.bar.isCable()) s.flags.HasCableBars = true;
    }
    if (s.job.exists("TYG")) {
      auto types = s.job.typed(files::kTYG).readAll();
      if (!types) return types.status();
      for (const auto& t : *types)
        for (float capacity : t.capacities) s.flags.HasHingeCapacities = s.flags.HasHingeCapacities || capacity > 0;
    }
  }
  s.flags.HasNonlinearSupports = s.job.exists("NPD");
  if (s.job.exists("TGR") && s.job.exists("EGR")) {
    auto types = s.job.typed(files::kTGR).readAll();
    if (!types) return types.status();
    for (const auto& t : *types)
      if (t.oneSided || t.limited || t.friction > 0) s.flags.HasNonlinearSubsoil = true;
  }
  return Status::ok();
}

std::int32_t progressStepFor(std::int32_t elementCount) {
  return elementCount <= 1000 ? 1 : elementCount / 100;
}

Status CountElementsAndSaveHeader(RunState& s) {
  TJobHeaderRec& h = s.header;
  std::int64_t elements = std::int64_t{h.activeBarCount} + h.calcPlaneElementCount;

  h.elasticSupportCount = 0;
  if (s.job.exists("POD") && h.supportCount > 0) {
    auto supports = s.job.readFirst(files::kPOD, h.supportCount);
    if (!supports) return supports.status();
    for (const auto& sup : *supports)
      if (s.tables && s.tables->calcNodeOf(sup.node) > 0) ++h.elasticSupportCount;
    elements += h.elasticSupportCount;
  }
  if (s.job.exists("WGR")) {
    auto springs = s.job.typed(files::kWGR).count();
    if (!springs) return springs.status();
    elements += static_cast<std::int64_t>(*springs);
  }
  h.subsoilElementCount = 0;
  if (s.job.exists("EGR")) {
    auto subsoil = s.job.typed(files::kEGR).readAll();
    if (!subsoil) return subsoil.status();
    const bool planeModel = h.kind() >= ModelKind::Axisymmetric;
    for (const auto& e : *subsoil)
      if (planeModel || s.barPosition(e.bar) > 0) ++h.subsoilElementCount;
    elements += h.subsoilElementCount;
  }
  if (h.subsoilElementCount == 0 && h.subsoilKind < 4) h.subsoilKind = 0;

  if (elements > INT32_MAX) return Status::damaged(s.job.path("OGL").string() + ": zbyt wiele elementów");
  s.ElementCount = static_cast<std::int32_t>(elements);
  s.ProgressStep = progressStepFor(s.ElementCount);
  return Status::ok();
}

Status removeKilledRunTemporaries(RunState& s) {
  const std::filesystem::path& base = s.job.base();
  // What an unfinished set of files names is no leftover until it is in.
  if (const FileSetFinishing finished = finishUnfinishedFileSets(base.parent_path()); !finished.readable())
    return finished.busy;
  auto cleanup = clearLeftoversOfKilledWriters(s.job);
  if (!cleanup) return cleanup.status();
  // What only looks like a leftover (a folder, a link, another user's file)
  // is no part of the job and no reason to refuse the run.
  for (const std::string& entry : cleanup->passedOver) std::fprintf(stderr, "Pozostawiono %s\n", entry.c_str());
  // An earlier run of this state removed its folder at its end.
  if (!s.scratchFolderMade) return s.scratchFolderMade;
  return remakeRunScratchFolder(s.scratchFolder);
}

Status endScratchFiles(RunState& s) { return RemoveRunScratchFolder(s.scratchFolder); }

std::int32_t computingTime(WallClock::time_point start, WallClock::time_point end) {
  const double days = std::chrono::duration<double>(end - start).count() / 86400.0;
  return static_cast<std::int32_t>(std::llround(days * 100000));
}

Status finishRunHeader(RunState& s) {
  s.header.unstable = s.anyUnstable ? 1 : 0;
  s.header.modelChanged = 0;
  s.endTime = s.clock();
  const std::int32_t time = computingTime(s.startTime, s.endTime);
  if (s.isDynamics())
    s.header.vibrationTime = time;
  else
    s.header.staticTime = time;
  if (!s.inputs) return s.results.commit(s.header);
  return s.results.commit(s.header, [&s]() -> Status {
    const Status unchanged = s.inputs->inputsUnchanged();
    if (unchanged) return unchanged;
    return s.stopWithMessage(modelChangedDuringRun(unchanged));
  });
}

SolverMessage modelChangedDuringRun(const Status& why) {
  return solverWarning(std::string(kModelChangedDuringRun),
                       "Nie zapisano wyników (" + why.message() + "). Uruchom obliczenia ponownie.");
}

}  // namespace tarvo
