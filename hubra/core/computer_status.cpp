#include "hubra/core/computer_status.h"

#include <algorithm>
#include <cctype>

#include "platform/core/file_system.h"
#include "platform/core/system_resources.h"

namespace tarvo::hubra {

namespace {

bool endsWithBmp(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".bmp";
}

}  // namespace

int countPictures(const std::filesystem::path& folder) {
  auto entries = fileSystem().list(folder);
  if (!entries) return 0;
  return static_cast<int>(std::count_if(entries->begin(), entries->end(), [](const std::filesystem::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name.front() != '.' && endsWithBmp(name) && fileSystem().isFile(entry);
  }));
}

ComputerStatus computerStatus(const std::filesystem::path& shownFolder, const std::filesystem::path& folder) {
  ComputerStatus s;
  if (!shownFolder.empty()) s.disk = mountPointOf(folder).string();
  auto free = fileSystem().freeSpace(folder);
  s.free = std::to_string(free ? *free / 1024 / 1024 : 0) + " MB";
  s.memory = std::to_string(totalMemoryBytes() >> 20) + " MB";
  s.jobs = std::to_string(countPictures(folder));
  return s;
}

}  // namespace tarvo::hubra
