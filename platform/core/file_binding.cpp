#include "file_binding.h"

#include <QString>

#include "platform/core/file_system.h"

namespace tarvo {

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Job names may hold Polish letters, so fold case on Unicode, not ASCII.
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  const std::filesystem::path exact = dir / std::string(name);
  if (fs.isFile(exact) || fs.isFolder(exact)) return folder.empty() ? std::filesystem::path(name) : exact;
  auto entries = fs.list(dir);
  if (!entries) return std::nullopt;
  for (const std::filesystem::path& entry : *entries) {
    const std::string entryName = entry.filename().string();
    if (entryName.size() == name.size() && equalsIgnoringCase(entryName, name))
      return folder.empty() ? std::filesystem::path(entryName) : entry;
  }
  return std::nullopt;
}

std::filesystem::path bindFile(const std::filesystem::path& jobBase, std::string_view extension) {
  const std::string ext = extension.empty() || extension.front() != '.' ? std::string(extension)
                                                                        : std::string(extension.substr(1));
  const std::string name = jobBase.filename().string() + "." + ext;
  if (auto found = findFileIgnoringCase(jobBase.parent_path(), name)) return *found;
  return jobBase.parent_path() / (jobBase.filename().string() + "." + toUpperAscii(ext));
}

}  // namespace tarvo
