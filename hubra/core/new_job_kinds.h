#pragma once
// The kinds of a new job offered by the new-job dialog, in the order of its
// radio group, with the word each puts on the model editor's command line;
// and the stored choice ZURE "Typ ramy".

#include <array>
#include <string>
#include <string_view>

#include "platform/core/settings.h"

namespace tarvo::hubra {

struct NewJobKind {
  std::string_view item;  // caption in " Rodzaj ramy "
  std::string_view word;  // kind word of the editor
};

inline constexpr std::array<NewJobKind, 6> kNewJobKinds{{{"Kratownica 2D", "Krata2D"},
                                                          {"Kratownica 3D", "Krata3D"},
                                                          {"Belka", "Belka"},
                                                          {"Ruszt", "Ruszt"},
                                                          {"Rama płaska", "Rama2D"},
                                                          {"Vodeza", "Vodeza"}}};
inline constexpr int kDefaultNewJobKind = 2;  // "Belka"

// The stored kind; "Belka" when none is stored or the value is not 0 to 5.
int storedNewJobKind(const Settings& settings);
void storeNewJobKind(Settings& settings, int index);

}  // namespace tarvo::hubra
