#pragma once
// The launcher's "O programie" text, held in the program, and the name of
// its help file in the installation folder.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::hubra {

inline constexpr const char* kHelpFileName = "TARVO6.HLP";

// Every topic the launcher shows from its help file: the main window's "?",
// the job list's, the new-job dialog's, and one per page of the
// configuration, in the order of its pages.
inline constexpr std::string_view kHelpTopicMain = "Opis";
inline constexpr std::string_view kHelpTopicJobList = "Lista";
inline constexpr std::string_view kHelpTopicNewJob = "Vodeza";
inline constexpr std::array<std::string_view, 5> kHelpTopicsOfConfigPages = {"Drukarka", "Ekran", "Archiwizer",
                                                                              "Kolory map", "Ogólne"};

// 32 lines of at most 80 characters.
const std::vector<std::string>& AboutText();

}  // namespace tarvo::hubra
