#pragma once
// Timber strength classes as the section program meets them: names on the
// class buttons, the number the section file stores, the density the
// material button shows, and the class the model editor fixes through the
// second start parameter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::deded {

// The class number the section file stores for a class name: 1..26 for an
// exact name of the class list, 1 for any other text.
std::uint8_t LookupTimberClass(std::string_view name);

// "(dla 380 kg/m^3)" for a class name of the list; none for any other text,
// where the caption stays as it was.
std::optional<std::string> timberDensityCaption(std::string_view name);

// The class the model editor fixed: the second start parameter when it is
// one of the class names. Any other word (it may have opened the timber page
// all the same) fixes nothing.
std::optional<std::string> fixedTimberClass(const std::vector<std::string>& startParameters);

}  // namespace tarvo::deded
