#pragma once
// Writing numbers for screen, labels and lists. Every value shown, drawn or
// printed goes through FormatReal, so the job's number format and the user's
// choice of decimal sign hold everywhere.
//
// Rounding is decimal: a value is taken as the shortest decimal text that
// reads back as the same double (1.2345, not 1.23449999...) and rounded half
// away from zero, so 1.2345 with three decimals gives 1.235.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

inline constexpr int kVariableDecimals = -1;

// The number format a caller takes from the job header (decimals byte read as
// a signed value, minimum number) and from the settings ("Kropka").
struct NumberFormat {
  int decimals = kVariableDecimals;  // 0..5 fixed; negative (header byte 255) variable
  float minimumNumber = 1e-6f;       // magnitudes below it are shown as 0
  bool decimalPoint = false;         // '.' when set, ',' otherwise

  static int decimalsFromHeaderByte(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }
  bool operator==(const NumberFormat&) const = default;
};

enum class RealMode {
  Variable,  // as many decimals as make about four significant digits
  Fixed,     // exactly the given decimals, right-aligned in the width
};
// The mode byte of callers that store it: 2 is fixed, anything else variable.
inline RealMode realModeOfByte(int modeByte) { return modeByte == 2 ? RealMode::Fixed : RealMode::Variable; }

// The editor and the results program trim leading blanks; the solver keeps
// them (its lists line up on the width). The section program keeps them
// too, counts magnitudes below 1e-7 as zero and writes zero "0.0" in every
// mode, keeps the point in the fixed mode and always writes the comma in
// the variable one, whatever the format's decimal sign.
enum class NumberDialect { Trimmed, Padded, Section };

// Variable mode: exactly 0 gives "0,0"; beyond +-1e10 the exponent form with
// decimals + 1 significant digits (2 to 18): "1,500E+0012"; below 999 in
// magnitude the fewest decimals (at least 1) that show four digits, trailing
// zeros removed; otherwise no decimals. NaN and infinities are written "NaN",
// "Inf" and "-Inf".
std::string FormatReal(RealMode mode, int width, double value, int decimals, const NumberFormat& format,
                       NumberDialect dialect = NumberDialect::Trimmed);

// Results and labels: variable with 4 decimals when `decimals` is negative,
// else fixed with the given decimals; width 4.
std::string FormatResultValue(int decimals, double value, const NumberFormat& format,
                              NumberDialect dialect = NumberDialect::Trimmed);

inline constexpr std::size_t kLabelLineLength = 30;

// Appends prefix + the value (FormatResultValue with the format's decimals) +
// suffix, cut to 30 characters, to the lines of the value label.
void AddLabelLine(std::vector<std::string>& labelLines, std::string_view prefix, std::string_view suffix,
                  double value, const NumberFormat& format);

// The first `count` characters of UTF-8 text (never half a character).
std::string cutToCharacters(std::string_view utf8, std::size_t count);

}  // namespace tarvo
