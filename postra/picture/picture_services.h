#pragma once
// The results picture as the window and the core reach it: the composition
// and its layers, and the screen forms of the routines the window calls
// with only the state at hand (no printer settings, labels in Polish).

#include <string_view>
#include <vector>

#include "common/picture/view_state.h"
#include "postra/core/state/results_state.h"
#include "postra/picture/picture_messages.h"
#include "postra/picture/results_composition.h"

namespace tarvo {

class Canvas;

// The whole picture on the screen.
// A colour map fills `legend` for the window's legend panel; value labels
// keep out of the `covered` parts of the picture.
void DrawResultsPicture(const ResultsState& state, Canvas& canvas, int width, int height,
                        LegendPanelContent* legend = nullptr, std::vector<ScreenRect> covered = {});
// The loading text in the middle of the picture.
void DrawLoadingMessage(const ResultsState& state, Canvas& canvas, int width, int height);
// The prompt line at the top of the picture and the name of the selection
// tool (1..6, 0 none) at its right.
void ShowPrompt(const ResultsState& state, Canvas& canvas, int width, std::string_view text, int height);

// The working field of fill factor f centred in a w x h picture.
ScreenRect workingFieldRectangle(double fill, int width, int height);
// The working field outlined onto the picture before its dialog opens.
void drawWorkingField(const ResultsState& state, Canvas& canvas, int width, int height);

}  // namespace tarvo
