#pragma once
// A regular space-frame building for the benchmarks and the bundled example
// job: nx x ny bays of 6 m by 5 m, nz storeys of 3.5 m, clamped column feet,
// HEB columns and IPE beams, and three load schemes: self weight with floor
// loads on every beam, and wind on the facades along X and along Y.

#include <filesystem>
#include <string_view>

#include "platform/core/status.h"

namespace tarvo {

struct BuildingSize {
  int nx = 1, ny = 1, nz = 1;
  int nodes() const { return (nx + 1) * (ny + 1) * (nz + 1); }
};

// Writes the job <folder>/<name> as the editor saves a model, with `title`
// as its subject.
Status writeBuildingJob(const std::filesystem::path& folder, std::string_view name, const BuildingSize& size,
                        std::string_view title = "Budynek testowy");

}  // namespace tarvo
