#pragma once
// The windows the chart commands of the core ask for: the chart window
// (one per main window, opened or redrawn), the case dialog of influence
// lines and the course window.

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

class ResultsWindow;
class TFormWykres;

// The chart window shown over `owner`, or null.
TFormWykres* openChartWindow(QWidget& owner);

void showChartWindowOf(ResultsState& state, ResultsContext& context, ResultsWindow& form);
// True on "OK" of "Linie wpływu".
bool showInfluenceDialogOf(ResultsState& state, ResultsContext& context, ResultsWindow& form);
void showCourseWindowOf(ResultsState& state, ResultsContext& context, ResultsWindow& form);

}  // namespace tarvo
