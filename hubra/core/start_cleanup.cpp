#include "hubra/core/start_cleanup.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "hubra/core/archiving.h"
#include "platform/core/file_system.h"

namespace tarvo::hubra {

namespace {

// The process of a scratch folder's name ".hubra-<pid>-XXXXXX"; 0 for the
// name without a process number that launchers made before, whose process
// cannot be told and which the one launcher of a user no longer uses.
std::int64_t scratchOwner(std::string_view name) {
  name.remove_prefix(kScratchPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return 0;
  std::int64_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  return ec == std::errc() && end == name.data() + dash ? pid : 0;
}

}  // namespace

StartCleanup removeLeftoversOfKilledRuns(const std::filesystem::path& folder) {
  StartCleanup removed;
  FileSystem& fs = fileSystem();
  if (auto entries = fs.list(folder)) {
    for (const std::filesystem::path& entry : *entries) {
      const std::string name = entry.filename().string();
      // Only a folder of the launcher's own; a link so named is not its.
      std::error_code ec;
      const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ec));
      if (!name.starts_with(kScratchPrefix) || link || !fs.isFolder(entry)) continue;
      const std::int64_t owner = scratchOwner(name);
      if (owner != 0 && processRuns(owner)) continue;
      if (fs.removeAll(entry)) ++removed.scratchFolders;
    }
  }
  if (auto temporaries = removeStaleTemporaries(folder, "")) removed.temporaries = *temporaries;
  return removed;
}

}  // namespace tarvo::hubra
