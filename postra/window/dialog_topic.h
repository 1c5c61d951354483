#pragma once
// The prompter topic of a results dialog: shown when the dialog opens
// (the prompter window decides by "Suflera" whether it comes up) and on
// demand by the dialog's "?".

#include <functional>
#include <string>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// `topic` is asked each time, so a dialog whose topic follows its mode
// shows the one of the moment. Both `dialog` and `context` outlive the call.
void showTopicOf(TarvoDialog& dialog, ResultsContext& context, std::function<std::string()> topic);

}  // namespace tarvo
