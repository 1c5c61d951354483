#pragma once
// The name of the launcher's single-instance lock: one launcher per user and
// settings file, so runs that each use their own settings file (tests) never
// meet.

#include <filesystem>
#include <string>

namespace tarvo::hubra {

// "hubra-" and 16 hex digits of a hash of the settings file's absolute path.
std::string instanceNameFor(const std::filesystem::path& settingsFile);

}  // namespace tarvo::hubra
