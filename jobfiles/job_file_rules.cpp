#include "jobfiles/job_file_rules.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/core/file_system.h"

namespace tarvo {

bool isAllowedJobName(std::string_view name) {
  const bool forbiddenCharacter = std::any_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || c == '.' || u < 0x20 || u == 0x7f;
  });
  return name.find_first_not_of(' ') != std::string_view::npos && name.front() != '-' && !forbiddenCharacter;
}

std::optional<std::filesystem::path> firstLinkedJobFile(const JobFiles& job) {
  // Listed here rather than through listJobFileSet, which leaves out a link
  // whose target is gone.
  auto entries = fileSystem().list(job.folderOrCurrent());
  if (!entries) return std::nullopt;
  std::sort(entries->begin(), entries->end());
  const std::string name = job.name();
  for (const std::filesystem::path& entry : *entries) {
    if (!namesJobFile(entry.filename().string(), name)) continue;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ec))) return entry;
  }
  return std::nullopt;
}

}  // namespace tarvo
