#pragma once
// Display texts of the section program's values (always a decimal comma,
// decimals chosen by magnitude) and the unit taken off a parameter text.

#include <string>
#include <string_view>

#include "common/core/number_text.h"

namespace tarvo::deded {

inline constexpr int kAutomaticDecimals = -1;

// The value's display text followed by the unit (given with its leading
// blank, or empty). Automatic decimals round values above 10 000 to tens,
// hundreds or thousands (halves to the even neighbour) and give about four
// significant digits; trailing zeros and a bare point are dropped, and a
// minus zero is written as 0.
std::string FormatValue(int decimals, std::string_view unit, double value);

// The general form the section program writes typed numbers back in: up
// to four decimals, the section program's dialect.
std::string generalText(double value);

// Removes leading blanks and the first " mm" and then the first " cm".
void StripUnitSuffix(std::string& text);

// The section program reads every number text the way the solver reads the
// dimension texts of a section file: other characters are skipped and "^"
// ends the number.
inline double ParseReal(std::string_view text) { return ParseLeadingNumber(text); }

}  // namespace tarvo::deded
