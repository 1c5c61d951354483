#pragma once
// What the load dialogs take from the main window: its number format (the
// decimal sign chosen, the job's minimum number) and the dialog context.

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;

NumberFormat loadDialogFormat(const TFormDane& window, bool decimalPoint);
DialogContext loadDialogContext(TFormDane& window, const Settings& settings, bool prompterOn);

}  // namespace tarvo
