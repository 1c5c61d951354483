#pragma once
// The solver's scratch files "<name>.$$$": written by one phase, read by
// later ones, deleted when the run ends in any way. Each run keeps them in a
// folder of its own beside the job, so runs of the jobs of one folder never
// share one.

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

// Makes a new scratch folder for a run beside the jobs of `jobFolder`, under
// the name of this process (solverScratchMarker), and gives its path; a
// name already taken (a planted entry or a link) is passed over. An error
// when the job folder is missing or no folder can be made in it.
Result<std::filesystem::path> makeRunScratchFolder(const std::filesystem::path& jobFolder);
// Makes `runFolder` again after an earlier run of the same state removed it;
// an error when the name is taken by anything but an empty folder.
Status remakeRunScratchFolder(const std::filesystem::path& runFolder);
// Deletes the run's scratch files and then its folder, which must hold
// nothing else; a folder already gone is no error.
Status RemoveRunScratchFolder(const std::filesystem::path& runFolder);

}  // namespace tarvo
