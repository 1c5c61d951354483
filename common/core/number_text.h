#pragma once
// Reading numbers typed into edits, and the key filter of numeric edits. An
// edit holds a number followed by its unit as text ("2,5 m"); a comma or a
// point separates the decimals.

#include <string_view>

namespace tarvo {

// What a numeric edit lets through besides Backspace, Enter and digits.
struct NumericKeyRule {
  bool integerOnly = false;   // refuse ',', '.', 'E' and 'e'
  bool allowMinus = false;    // let '-' through
  bool allowExponent = true;  // let 'E' and 'e' through where reals pass
};
inline constexpr NumericKeyRule kUnsignedIntegerKeys{true, false};
inline constexpr NumericKeyRule kSignedIntegerKeys{true, true};
inline constexpr NumericKeyRule kUnsignedRealKeys{false, false};
inline constexpr NumericKeyRule kSignedRealKeys{false, true};
// The section program's edits take no exponent.
inline constexpr NumericKeyRule kSectionRealKeys{false, false, false};
inline constexpr NumericKeyRule kSectionSignedRealKeys{false, true, false};

inline constexpr char kBackspaceKey = 8;
inline constexpr char kEnterKey = 13;

// Replaces a refused key by '\0'. Returns false when the key ends up '\0'
// (also one that came in as '\0'): the edit then beeps.
bool FilterNumericKey(NumericKeyRule rule, char& key);

// The value of an edit's text: the longest leading real of the form
// [sign] digits [(',' | '.') digits] [('E' | 'e') [sign] digits]; whatever
// follows (a unit, a blank) is ignored. An exponent mark not followed by
// digits ends the number ("1E-" reads 1). A text that does not begin with a
// sign, a digit or a decimal separator, or whose value is out of range, reads
// as 0. Every program reads edits with this one routine.
double ParseReal(std::string_view text);

// The value of a text that showed the stored value `stored` as `shown` and
// came back from the user as `typed`: `stored` itself, to the bit, while
// `typed` is `shown` or reads the same number (left alone, written again
// alike, stepped and stepped back); otherwise ParseReal(typed). So a value
// shown rounded is stored rounded only when the user changed it.
double ParseRealKeeping(std::string_view typed, std::string_view shown, double stored);

// The solver's reading of dimension texts inside a section file: keeps every
// digit, ',', '-' and '.' wherever it stands, skips every other character,
// and stops at the first '^' ("10,5 cm^2" reads 10.5); the kept text is then
// read as by ParseReal.
double ParseLeadingNumber(std::string_view text);

}  // namespace tarvo
