#include "hubra/core/start_cleanup.h"

#include "hubra/core/archiving.h"
#include "platform/core/file_system.h"

namespace tarvo::hubra {

StartCleanup removeLeftoversOfKilledRuns(const std::filesystem::path& folder) {
  StartCleanup removed;
  removed.scratchFolders = removeScratchFoldersOfEndedRuns(folder);
  if (auto temporaries = removeStaleTemporaries(folder, "")) removed.temporaries = temporaries->removed;
  return removed;
}

}  // namespace tarvo::hubra
