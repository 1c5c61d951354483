#pragma once
// Rules every program of the suite applies to a job before it copies, packs,
// renames or creates one: which names a job may have, and that no file of a
// job is a link (a link planted in a job folder would take an outside file
// into a copy or an archive).

#include <filesystem>
#include <optional>
#include <string_view>

#include "jobfiles/job_file_set.h"

namespace tarvo {

// A name is not empty, not blanks only, holds no "/", "\", "." (so neither
// ".." nor an extension) or control character, and does not begin with "-"
// (the programs and the archivers would read it as an option).
bool isAllowedJobName(std::string_view name);
inline constexpr std::string_view kNameNotAllowed = "Niedozwolona nazwa zadania";

// The first file of the job's set (in name order) that is a symbolic link,
// whatever it points at; none when there is none.
std::optional<std::filesystem::path> firstLinkedJobFile(const JobFiles& job);
inline constexpr std::string_view kLinkedJobFile = "Plik zadania jest dowiązaniem";

}  // namespace tarvo
