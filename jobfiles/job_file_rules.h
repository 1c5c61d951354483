#pragma once
// Rules every program of the suite applies to a job before it copies, packs,
// renames or creates one: which names a job may have.

#include <string_view>

namespace tarvo {

// A name is not empty, not blanks only, holds no "/", "\", "." (so neither
// ".." nor an extension) or control character, and does not begin with "-"
// (the programs and the archivers would read it as an option).
bool isAllowedJobName(std::string_view name);
inline constexpr std::string_view kNameNotAllowed = "Niedozwolona nazwa zadania";

}  // namespace tarvo
