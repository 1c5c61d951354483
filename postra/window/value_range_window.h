#pragma once
// "Przedział wart..": the coloured display limited to a range of values,
// chosen in the window "Przedział".

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

class TFormOd_do;
struct ValueRangeSetup;
enum class RangeChoice;

// The dialog with the shown range's extremes and the choice of `setup`
// (sign choices off for values of one sign).
void showRangeSetup(TFormOd_do& form, const ValueRangeSetup& setup, RangeChoice choice);
// The choice checked in the dialog.
RangeChoice checkedRange(const TFormOd_do& form);

// Opens "Przedział" at DialogPlace; after "OK" sets WholeRange and
// ShownRange and repaints.
void SetValueRange(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
