#pragma once
// A folder's whole tree as a map, for tests that compare a job folder
// before and after an operation was killed.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace tarvo::test {

using FolderTree = std::map<std::string, std::string>;

// Every entry below the folder, by its path, with the content of files.
inline FolderTree folderTree(const std::filesystem::path& folder) {
  FolderTree out;
  for (auto it = std::filesystem::recursive_directory_iterator(folder);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    std::string text = "<folder>";
    if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    out[std::filesystem::relative(it->path(), folder).string()] = text;
  }
  return out;
}

// The same tree with the job's name in every entry changed.
inline FolderTree renamedTree(const FolderTree& folder, const std::string& from, const std::string& to) {
  FolderTree out;
  for (const auto& [path, text] : folder) {
    std::string name = path;
    for (std::size_t at; (at = name.find(from)) != std::string::npos;) name.replace(at, from.size(), to);
    out[name] = text;
  }
  return out;
}

}  // namespace tarvo::test
