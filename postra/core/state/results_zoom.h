#pragma once
// The zoom of the results picture: the shared state machine of the model
// picture with the results program's own rules. Any pick of the picture
// (not only the zoom window) turns the button into the click zoom; the
// zoom window counts as a pick and the rectangle ends it; the reset
// repaints, enables the main buttons and ends the pick; the magnification
// shows in status panel 5.

#include "common/picture/view_zoom.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// True while any pick of the picture runs.
bool pickRunning(const ResultsState& state);

void HandleZoomButton(ResultsState& state, UserInterface& ui, ZoomControls& controls);
void StartZoomWindow(ResultsState& state, ZoomControls& controls);
void ZoomToRectangle(ResultsState& state, UserInterface& ui, ZoomControls& controls);
void StartZoomByClick(ResultsState& state, ZoomControls& controls);
void EndZoomByClick(ResultsState& state, ZoomControls& controls);
void ResetZoom(ResultsState& state, UserInterface& ui, ZoomControls& controls);

}  // namespace tarvo
