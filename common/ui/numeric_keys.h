#pragma once
// The key filter of numeric edits on the widget side: refused keys are
// swallowed with the system beep.

#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

// FilterNumericKey with the beep; for edits whose key-press handler does more.
void filterNumericKeyWithBeep(NumericKeyRule rule, char& key);
void installNumericKeyFilter(NumericEdit& edit, NumericKeyRule rule);

}  // namespace tarvo
