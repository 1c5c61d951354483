#pragma once
// How the list commands open the list window over the main window.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/selection/selection_window.h"

namespace tarvo {

class TFormDane;

// The list tables are read first; a failure to read them is reported to
// the user and no window opens.
void openListWindowOver(TFormDane& window, const Settings& settings, UserInterface& ui,
                        const ListWindowRequest& request);

}  // namespace tarvo
