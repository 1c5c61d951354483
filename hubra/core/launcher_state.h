#pragma once
// The launcher's state: one object made in main and passed by reference to
// every routine of the launcher.

#include <filesystem>
#include <string>

namespace tarvo::hubra {

// The kind word of an existing job on the model editor's command line.
inline constexpr std::string_view kKindWordOld = "Stare";
// The name that stands for a new job without a name.
inline constexpr std::string_view kUnnamedJob = "$$$";

struct LauncherState {
  std::filesystem::path InstallFolder;
  // As stored; empty when none is. Every file is addressed through
  // workFolder(), never through a process-wide current folder.
  std::filesystem::path WorkFolder;
  std::string LastJob;
  // Without a leading blank: "Stare", "Krata2D", ...
  std::string KindWord{kKindWordOld};
  std::string ArchiverPath;
  // The folder the launcher was started in, captured once at start: the
  // work folder while none is stored.
  std::filesystem::path startFolder;

  std::filesystem::path workFolder() const { return WorkFolder.empty() ? startFolder : WorkFolder; }
};

}  // namespace tarvo::hubra
