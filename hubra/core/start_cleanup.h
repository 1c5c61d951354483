#pragma once
// What killed runs leave in a work folder, removed when the launcher starts:
// its own scratch folders (a packing or unpacking killed half way leaves up
// to a whole job in one), the temporaries of whole-file writes of every
// program of the suite (a copy or a save killed half way), a killed run's
// scratch files and what a killed copy under a new name left, each only
// once the process that made it no longer runs (clearLeftoversOfKilledWriters
// tells the rule).

#include <filesystem>

namespace tarvo::hubra {

struct StartCleanup {
  std::size_t scratchFolders = 0;
  std::size_t temporaries = 0;
};

// Removes what it can and leaves the rest for the next start: nothing of it
// is a job's data, so a failure is not reported.
StartCleanup removeLeftoversOfKilledRuns(const std::filesystem::path& folder);

}  // namespace tarvo::hubra
