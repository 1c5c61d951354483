#pragma once
// Dimensions, rubber bands, the cross-hair and the messages of the results
// picture. The cross-hair and the rubber bands are drawn over the kept
// picture on every paint (they were once drawn exclusive-or), so moving the
// mouse twice over one place leaves no trace and never redraws the model.

#include <string_view>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

inline constexpr std::string_view kLoadingText = "Czytanie i przygotowanie wyników";

// Every dimension of the current projection.
void DrawDimensionLines(ResultsDrawContext& c);
// The dotted frame 50 pixels inside the picture with "Shift".
void DrawShiftFrame(ResultsDrawContext& c);
// The loading text in the middle of the picture.
void DrawLoadingMessage(ResultsDrawContext& c);
// The lines of the dimension being placed, to the mouse point.
void DrawDimensionRubberBand(ResultsDrawContext& c);
// The picked points of a polyline or polygon and the line to the mouse.
void DrawSelectionRubberBand(ResultsDrawContext& c);
// Lines across the whole picture through the mouse point.
void DrawCrossHair(ResultsDrawContext& c);

}  // namespace tarvo
