#pragma once
// The solver's scratch files "<name>.$$$" in the job folder: written by one
// phase, read by later ones, deleted when the run ends in any way.

#include <filesystem>
#include <string_view>

#include "jobfiles/job_leftovers.h"
#include "platform/core/status.h"

namespace tarvo {

// The names are kSolverScratchFileNames, which the next writer of a job
// also clears a killed run's files by.

// Deletes every scratch file the solver writes that exists in `folder`; the
// subsoil depth file is left alone. Stops at the first file that cannot go.
Status DeleteScratchFiles(const std::filesystem::path& folder);

}  // namespace tarvo
