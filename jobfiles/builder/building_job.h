#pragma once
// A regular space-frame building for the benchmarks and the bundled example
// job: nx x ny bays of 6 m by 5 m, nz storeys of 3.5 m, clamped column feet,
// HEB columns and IPE beams (their records given by the caller, who takes
// them from the profile catalogue), and three load schemes: self weight with
// floor loads on every beam, and wind on the facades along X and along Y.

#include <filesystem>
#include <string_view>

#include "jobfiles/builder/job_builder.h"

namespace tarvo {

struct BuildingSize {
  int nx = 1, ny = 1, nz = 1;
  int nodes() const { return (nx + 1) * (ny + 1) * (nz + 1); }
};

// The records of the columns (HEB 300) and of the beams (IPE 400).
struct BuildingSections {
  TSectionRec column, beam;
};

// The job <folder>/<name> with `title` as its subject, every record in
// place; the caller may still set the header's options and writes it.
JobBuilder buildingJob(const std::filesystem::path& folder, std::string_view name, const BuildingSize& size,
                       const BuildingSections& sections, std::string_view title = "Budynek testowy");

}  // namespace tarvo
