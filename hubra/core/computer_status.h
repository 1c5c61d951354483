#pragma once
// The values of the main window's panel " Komputer ": the file system that
// holds the work folder, its free space, the machine's memory and the
// pictures (*.BMP) of the folder.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvo::hubra {

struct ComputerStatus {
  std::string disk;    // mount point; empty for an empty folder
  std::string free;    // "<n> MB"
  std::string memory;  // "<n> MB"
  std::string jobs;    // the number of pictures
};

// Plain, not hidden files whose name ends in ".bmp" in any letter case;
// every such picture counts, not only job thumbnails.
int countPictures(const std::filesystem::path& folder);

// `shownFolder` is the work folder as stored (the disk is empty when it is);
// `folder` the folder the launcher works in.
ComputerStatus computerStatus(const std::filesystem::path& shownFolder, const std::filesystem::path& folder);

}  // namespace tarvo::hubra
