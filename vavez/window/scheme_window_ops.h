#pragma once
// The main window as the scheme commands see it, and the registration of
// the scheme slots of LoadServices.

#include <functional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

// What the load dialogs take from the main window: its number format (the
// decimal sign chosen, the job's minimum number) and the dialog context.
NumberFormat loadDialogFormat(const TFormDane& window, bool decimalPoint);
DialogContext loadDialogContext(TFormDane& window, const Settings& settings, bool prompterOn);

void registerSchemeServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui);

}  // namespace tarvo
