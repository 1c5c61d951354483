#pragma once
// The launcher's "O programie" text, held in the program, and the name of
// its help file in the installation folder.

#include <string>
#include <vector>

namespace tarvo::hubra {

inline constexpr const char* kHelpFileName = "TARVO6.HLP";

// 32 lines of at most 80 characters.
const std::vector<std::string>& AboutText();

}  // namespace tarvo::hubra
