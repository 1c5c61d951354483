#pragma once
// The number format of the results program: the header's decimals and
// minimum number with the user's choice of decimal sign.

#include <string>

#include "common/core/number_format.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

inline NumberFormat resultsNumberFormat(const ResultsState& state) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(state.JobHeader.screenDecimals);
  f.minimumNumber = state.JobHeader.minimumNumber;
  f.decimalPoint = state.settings.DecimalPoint;
  return f;
}

// A value in the variable mode, as dialogs and the status line show it.
inline std::string variableText(const ResultsState& state, double value) {
  return FormatReal(RealMode::Variable, 4, value, 4, resultsNumberFormat(state));
}

}  // namespace tarvo
