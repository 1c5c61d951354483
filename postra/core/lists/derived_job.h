#pragma once
// "Nieliniowe": a new job derived from one load variant of the shown job,
// to be computed again by second-order theory or with its nonlinear
// elements. The new job is built whole in a temporary folder beside its
// target and moved into place only when complete; the shown job is never
// changed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "postra/core/state/results_state.h"

namespace tarvo {

struct DerivedJobRequest {
  std::filesystem::path path;  // the new job, without extension
  std::string description;
  std::int32_t variant = 1;       // 1 .. B + A
  std::uint8_t analysisKind = 2;  // 2 second-order theory, 3 nonlinear elements
  int iterations = 10;
  double multiplier = 1;
  double accuracy = 1;  // %
};

// The new job's path as the dialog's text names it: a name without a
// folder lies in the shown job's folder.
std::filesystem::path derivedJobPath(const ResultsState& state, const std::string& text);
// Why the name cannot take a new job: a file of the name exists (the shown
// job's own among them). Nothing when the name is free.
std::optional<std::string> derivedJobTaken(const ResultsState& state, const std::filesystem::path& path);

// Writes the new job and switches JobPath and JobFolder to it. A refusal or
// a failure is said and nothing is left of the new job.
bool CreateDerivedJob(ResultsState& state, ResultsContext& context, const DerivedJobRequest& request);

}  // namespace tarvo
