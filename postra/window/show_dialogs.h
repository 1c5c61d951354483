#pragma once
// The one-value dialogs of the pick and show menus: the pick tolerance
// ("Odchyłka od linii i łuku") and the hinge icon size ("Ikona [pixels]").
// Each opens TFormOdchylka at the dialogs' place, stores the place back and
// hands the typed value to the results core.

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

// `AskPickTolerance`. `enableButtons` switches the main buttons on or off
// while the dialog runs.
void AskPickTolerance(ResultsState& state, ResultsContext& context, QWidget* owner,
                      const std::function<void(bool)>& enableButtons);
// `SetHingeIconSize`.
void SetHingeIconSize(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
