#pragma once
// Which names the launcher takes as a job's name, and the guard against two
// spellings of one name: the file system tells "Rama" from "RAMA", while the
// job files are bound whatever the case, so an operation on the whole file
// set of one would take the other's files too.

#include <filesystem>
#include <string>
#include <string_view>

#include <optional>

#include "common/core/user_interface.h"

namespace tarvo::hubra {

// The job name of a picked file: its file name up to the first ".".
std::string jobNameOfFile(const std::filesystem::path& file);

// The suite's name rule (isAllowedJobName); the refusal is "BŁĄD"
// "Niedozwolona nazwa zadania" with the name.
std::optional<UserMessage> checkJobName(std::string_view name);

// The first file of the job's set in `folder` whose name spells the job
// name otherwise than `name` does (in name order); empty when there is none.
std::filesystem::path otherSpellingOf(const std::filesystem::path& folder, std::string_view name);

// "BŁĄD" "W katalogu są pliki o nazwie zadania pisanej inaczej" with the
// first such file when the set holds another spelling.
std::optional<UserMessage> checkOneSpelling(const std::filesystem::path& folder, std::string_view name);

// An error message of the launcher: "BŁĄD", the text, the detail, "OK".
UserMessage launcherError(std::string_view text, std::string_view detail = {});

}  // namespace tarvo::hubra
