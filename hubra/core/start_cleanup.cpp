#include "hubra/core/start_cleanup.h"

#include "hubra/core/archiving.h"
#include "jobfiles/job_leftovers.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"

namespace tarvo::hubra {

StartCleanup removeLeftoversOfKilledRuns(const std::filesystem::path& folder) {
  StartCleanup removed;
  removed.scratchFolders = removeScratchFoldersOfEndedRuns(folder);
  // File sets of killed runs go wholly in first: their temporaries are no
  // leftovers until then. One that cannot be finished now stays recorded.
  (void)finishUnfinishedFileSets(folder);
  // Killed runs' scratch files go while their marker still tells whose they
  // are; the marker itself is a temporary of the ended run.
  TemporaryCleanup killed;
  clearKilledSolverScratch(folder, killed);
  clearKilledJobCopies(folder, killed);
  if (auto temporaries = removeStaleTemporaries(folder, "")) removed.temporaries = temporaries->removed;
  removed.temporaries += killed.removed;
  return removed;
}

}  // namespace tarvo::hubra
