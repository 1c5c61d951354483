#pragma once
// The hand-back to the model editor. The editor starts the program in the
// job folder with the section file and a material word, and waits there for
// the flag file TNZ with no time limit; so both files are resolved against
// the start folder once, at start, and the flag is written exactly once per
// run, after the section file, at the end.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace tarvo::deded {

inline constexpr char kDoneFlagName[] = "TNZ";

struct StartParameters {
  std::string sectionFileText;                     // parameter 1 as passed, empty when none
  std::optional<std::filesystem::path> sectionFile;  // parameter 1 against the start folder
  std::string material;                            // parameter 2 without surrounding blanks
  std::filesystem::path startFolder;
  std::filesystem::path doneFlag;                  // TNZ in the start folder
  std::vector<std::string> all;                    // every parameter, as passed
};

// The editor builds parameter 2 with a leading blank, so it is compared
// trimmed.
StartParameters readStartParameters(const std::vector<std::string>& arguments,
                                    const std::filesystem::path& startFolder);

// The first page a missing section file opens on: "Beton" the concrete page,
// "Obiekt" the ribbed plate, any other word the timber page; none without.
std::optional<int> pageForMaterial(const std::string& material);

// The flag file, written once: a later write (the window's destruction
// after "Koniec" or "Anuluj") does nothing, so a flag the editor has
// already taken and deleted is never made again.
class DoneFlag {
 public:
  explicit DoneFlag(std::filesystem::path file) : file_(std::move(file)) {}
  Status write(bool accepted);
  bool written() const { return written_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool written_ = false;
};

}  // namespace tarvo::deded
