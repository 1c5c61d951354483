#include "hubra/core/job_names.h"

#include <algorithm>
#include <vector>

#include "jobfiles/job_file_rules.h"
#include "jobfiles/job_file_set.h"

namespace tarvo::hubra {

std::string jobNameOfFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.substr(0, name.find('.'));
}

UserMessage launcherError(std::string_view text, std::string_view detail) {
  return {std::string(kTitleError), std::string(text), std::string(detail), std::string(kButtonOK), {}};
}

std::optional<UserMessage> checkJobName(std::string_view name) {
  if (isAllowedJobName(name)) return std::nullopt;
  return launcherError(kNameNotAllowed, name);
}

std::filesystem::path otherSpellingOf(const std::filesystem::path& folder, std::string_view name) {
  std::vector<std::filesystem::path> files = listJobFileSet(JobFiles(folder, name));
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (file.filename().string().compare(0, name.size(), name) != 0) return file;
  return {};
}

std::optional<UserMessage> checkOneSpelling(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path other = otherSpellingOf(folder, name);
  if (other.empty()) return std::nullopt;
  return launcherError("W katalogu są pliki o nazwie zadania pisanej inaczej", other.filename().string());
}

}  // namespace tarvo::hubra
