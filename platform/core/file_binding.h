#pragma once
// Job files are named <job>.<EXT>. Files made elsewhere may carry any case of
// that name; binding finds an existing file whatever its case and names a new
// one with the extension in upper case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The entry of `folder` whose name equals `name` ignoring case, if any; an
// exact match wins over other spellings.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

// The path bound to <jobBase>.<EXT>: the existing file whatever its case,
// else the name with the extension in upper case. jobBase is folder and job
// name without extension; an empty folder means the current folder.
std::filesystem::path bindFile(const std::filesystem::path& jobBase, std::string_view extension);

std::string toUpperAscii(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tarvo
