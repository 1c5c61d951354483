/*
 * Decides which analyses a job's data allow, turns a header that asks for a disallowed one into an
 * error message, and fills in solver settings that are unset. ReadAnalysisAvailability collects
 * the facts from the store and the job files, and its result is what CalculationOptionsFinding
 * weighs the header against. The finding leaves the header alone, while completeCalculationOptions
 * changes it in place and may even replace the analysis kind.
 */
#include "vavez/core/calculation_preparation_options.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/calculation_header.h"

#include <algorithm>

#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"

namespace tarvo {

namespace {

UserMessage optionError(std::string text) {
  return {std::string(kTitleError), std::move(text), std::string(kChangeCalculationOptions), std::string(kButtonOK), ""};
}

}  // namespace

Result<AnalysisAvailability> ReadAnalysisAvailability(const ModelStore& store) {
  const JobFiles& job = store.job;
  const TJobHeaderRec& header = store.header;
  AnalysisAvailability a;
  const bool schemes = header.schemeCount > 0;
  const bool materials = header.materialCount > 0;
  const bool sections = header.sectionCount > 0;
  const bool sectionsOrThicknesses = sections || header.plateThicknessCount > 0;
  const ModelKind kind = header.kind();

  // Goes from cheap to costly: a file's presence and the bar table in memory come first, and .TYG
  // and .TGR are read only while nothing nonlinear has turned up. A failed read ends the function
  // with its status.
  bool nonlinearPossible =
      job.exists("NPD") || std::any_of(store.BarTable().begin(), store.BarTable().end(), [](const TBarRec& b) {
        return b.kind == static_cast<std::uint8_t>(BarKind::CableEuler) ||
               b.kind == static_cast<std::uint8_t>(BarKind::CableLimited);
      });
  if (!nonlinearPossible && job.exists("TYG")) {
    auto types = job.typed(files::kTYG).readAll();
    if (!types) return types.status();
    for (const auto& t : *types)
      if (std::any_of(t.capacities.begin(), t.capacities.end(), [](float v) { return v > 0; })) nonlinearPossible = true;
  }
  if (!nonlinearPossible && job.exists("TGR")) {
    auto types = job.typed(files::kTGR).readAll();
    if (!types) return types.status();
    for (const auto& t : *types)
      if (t.oneSided != 0 || t.limited != 0 || t.friction > 0) nonlinearPossible = true;
  }

  a.linear = schemes;
  a.nonlinear = nonlinearPossible && schemes && materials && sectionsOrThicknesses;
  // Plate thicknesses do not help a bar model here: it needs real sections, whereas a solid model
  // gets by with schemes alone.
  a.secondOrder = (isBarModel(kind) && schemes && materials && sections) || (kind == ModelKind::Solid && schemes);
  // Load schemes are not asked for, so a job with schemeCount 0 can still allow this analysis.
  a.naturalVibration = header.subsoilKind != 1 && materials && sectionsOrThicknesses;
  return a;
}

std::optional<UserMessage> CalculationOptionsFinding(const TJobHeaderRec& header, const AnalysisAvailability& available) {
  if (auto fault = calculationHeaderFault(header)) return optionError(std::move(*fault));
  // While this flag is set the stored analysisKind is ignored, so a leftover nonlinear kind cannot
  // block a vibration run.
  if (header.naturalVibration != 0) {
    if (!available.naturalVibration) return optionError("Obliczenie częstości drgań własnych niemożliwe");
    return std::nullopt;
  }
  switch (static_cast<AnalysisKind>(header.analysisKind)) {
    case AnalysisKind::SecondOrder:
      if (!available.secondOrder) return optionError("Obliczenie wg teorii II-go rzędu niemożliwe");
      return std::nullopt;
    case AnalysisKind::Nonlinear:
      if (!available.nonlinear) return optionError("Obliczenie nieliniowe niemożliwe");
      return std::nullopt;
    default: return std::nullopt;
  }
}

void completeCalculationOptions(TJobHeaderRec& header) {
  if (header.naturalVibration != 0) {
    if (header.frequencyCount == 0) header.frequencyCount = 1;
    if (header.eigenIterationLimit == 0) header.eigenIterationLimit = 16;
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (!(header.eigenAccuracy > 0)) header.eigenAccuracy = 0.01f;
    return;
  }
  if (header.analysisKind == static_cast<std::uint8_t>(AnalysisKind::VariableStructure) && header.schemeCount <= 1)
    header.analysisKind = static_cast<std::uint8_t>(AnalysisKind::Linear);
  // Subsoil kind 1 makes even a linear analysis iterative: with staticIterationLimit 0 it gets 5,
  // while a limit of 8 stays 8.
  const bool iterative = header.analysisKind == static_cast<std::uint8_t>(AnalysisKind::SecondOrder) ||
                         header.analysisKind == static_cast<std::uint8_t>(AnalysisKind::Nonlinear) ||
                         header.subsoilKind == 1;
  if (iterative) {
    if (header.staticIterationLimit == 0) header.staticIterationLimit = 5;
    if (!(header.iterationAccuracy > 0)) header.iterationAccuracy = 1.0f;
  }
}

}  // namespace tarvo
