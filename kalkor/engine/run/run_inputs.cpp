#include "kalkor/engine/run/run_inputs.h"

#include <algorithm>
#include <string>

#include "jobfiles/bound_files.h"
#include "jobfiles/calculation_header.h"
#include "jobfiles/input_values.h"
#include "jobfiles/moving_force_schemes.h"

namespace tarvo {

namespace {

constexpr std::string_view kNoCalculationModel = "Brak modelu obliczeniowego";

// The calculation-model files a run cannot go without.
std::string missingCalculationModel(const RunState& s) {
  const TJobHeaderRec& h = s.header;
  for (std::string_view ext : {"WES", "NUR"})
    if (!s.job.exists(ext)) return "Brak pliku " + s.job.path(ext).filename().string();
  if (h.activeBarCount > 0 && !s.job.exists("BES")) return "Brak pliku " + s.job.path("BES").filename().string();
  // Equations may be none: every freedom held is a finding of its own.
  if (h.calcNodeCount <= 0 || (h.activeBarCount <= 0 && h.calcPlaneElementCount <= 0))
    return "Zadanie nie jest przygotowane do obliczeń";
  return {};
}

Status countFault(const RunState& s, std::string_view ext, std::string_view what, std::int64_t count,
                  std::size_t records) {
  return Status::damaged(s.job.path(ext).string() + ": " + std::string(what) + " w nagłówku " +
                         std::to_string(count) + ", rekordów " + std::to_string(records));
}

template <typename T>
Result<std::size_t> recordsOf(const RunState& s, const JobFile<T>& file) {
  return s.job.typed(file).count();
}

// A header count that is negative or above the records of its file.
template <typename T>
Status checkCount(const RunState& s, const JobFile<T>& file, std::string_view what, std::int64_t count) {
  // A negative count is the header's damage, whatever the file holds.
  if (count < 0 && !s.job.exists(file.extension())) return countFault(s, file.extension(), what, count, 0);
  auto records = recordsOf(s, file);
  if (!records) return records.status();
  if (count < 0 || static_cast<std::uint64_t>(count) > *records)
    return countFault(s, file.extension(), what, count, *records);
  return Status::ok();
}

Status checkCounts(const RunState& s) {
  const TJobHeaderRec& h = s.header;
  auto calcNodes = recordsOf(s, files::kWES);
  if (!calcNodes) return calcNodes.status();
  if (Status st = checkCount(s, files::kWES, "węzłów obliczeniowych", h.calcNodeCount); !st) return st;
  if (Status st = checkCount(s, files::kNUR, "węzłów obliczeniowych", h.calcNodeCount); !st) return st;
  if (Status st = checkCount(s, files::kBES, "prętów aktywnych", h.activeBarCount); !st) return st;
  // The node table of the run is the model's nodes and the auxiliary nodes
  // of hinges and end zones, each of which is a calculation node.
  if (Status st = checkCount(s, files::kWEZ, "węzłów", h.nodeCount); !st) return st;
  if (h.auxNodeCount < 0 || static_cast<std::uint64_t>(h.auxNodeCount) > *calcNodes)
    return countFault(s, "WES", "węzłów dodatkowych", h.auxNodeCount, *calcNodes);
  if (h.barCount != 0)
    if (Status st = checkCount(s, files::kBEL, "prętów", h.barCount); !st) return st;
  if (h.supportCount != 0)
    if (Status st = checkCount(s, files::kPOD, "podpór", h.supportCount); !st) return st;
  if (h.naturalVibration == 0)
    if (Status st = checkCount(s, files::kWAR, "schematów obciążeń", h.schemeCount); !st) return st;

  // The equation count sizes every vector of the solution; a node has at
  // most six freedoms.
  if (h.equationCount > std::int64_t{kFreedomCount} * static_cast<std::int64_t>(*calcNodes))
    return Status::damaged(s.job.path("OGL").string() + ": równań w nagłówku " + std::to_string(h.equationCount) +
                           ", węzłów obliczeniowych " + std::to_string(*calcNodes));
  // A bar model has no plane elements; their count sizes the element files.
  if (!hasSurfaceElements(h.kind()) && h.calcPlaneElementCount != 0)
    return Status::damaged(s.job.path("OGL").string() + ": elementów płaskich w nagłówku " +
                           std::to_string(h.calcPlaneElementCount) + ", model prętowy");

  // Bar numbers size the map from model bars to .BES positions.
  auto bes = s.job.readFirst(files::kBES, h.activeBarCount);
  if (!bes) return bes.status();
  const std::int64_t extendedBars = std::int64_t{std::max(h.barCount, 0)} + std::max(h.segmentBarCount, 0);
  for (std::size_t p = 0; p < bes->size(); ++p) {
    const std::int32_t bar = (*bes)[p].barNumber;
    if (bar < 1 || bar > extendedBars)
      return Status::damaged(s.job.path("BES").string() + ", rekord " + std::to_string(p + 1) + ": pręt " +
                             std::to_string(bar) + " poza tablicą prętów");
  }
  return Status::ok();
}

Result<std::optional<InputValueFault>> findFaultyValue(const RunState& s) {
  auto nodes = findFaultyInputValue(s.job, files::kWES, std::max(s.header.calcNodeCount, 0));
  if (!nodes || *nodes) return nodes;
  return findFaultyModelValue(s.job, s.header);
}

}  // namespace

Status CheckRunInputs(RunState& s) {
  // What the preparation refuses in the header, the run refuses too.
  if (auto fault = calculationHeaderFault(s.header))
    return s.stopWithMessage(solverError(std::move(*fault), std::string(kChangeCalculationOptions)));
  if (const std::string missing = missingCalculationModel(s); !missing.empty())
    return s.stopWithMessage(solverError(std::string(kNoCalculationModel), missing));
  if (s.header.naturalVibration == 0 && s.header.schemeCount <= 0)
    return s.stopWithMessage(solverError("Brak obciążeń"));
  if (Status st = checkCounts(s); !st) return st;
  auto fault = findFaultyValue(s);
  if (!fault) return fault.status();
  if (*fault) return s.stopWithMessage(solverError((*fault)->text(), (*fault)->place()));
  // A force of no scheme loads nothing; the run goes on, but says so.
  if (s.header.naturalVibration == 0) {
    auto outside = movingForcesOutsideSchemes(s.job, s.header.schemeCount);
    if (!outside) return outside.status();
    if (!outside->empty())
      s.progress.showMessage(solverWarning(kMovingForcesOutsideSchemes, movingForcesOutsideSchemesText(s.job, *outside)));
  }
  return Status::ok();
}

}  // namespace tarvo
