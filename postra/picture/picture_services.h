#pragma once
// The results picture on the canvas: the background of the picture, the
// loading message, the prompt line and the working field are drawn now; the layers of the
// picture and charts subsystem do nothing until it fills them. The
// routines take the canvas and the state and never read widgets.

#include <string_view>

#include "common/picture/view_state.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

class Canvas;

inline constexpr std::string_view kLoadingText = "Czytanie i przygotowanie wyników";

// The whole picture; for now the background of the picture.
void DrawResultsPicture(const ResultsState& state, Canvas& canvas, int width, int height);
// The loading text in the middle of the picture.
void DrawLoadingMessage(Canvas& canvas, int width, int height);
// The prompt line at the top of the picture and the name of the selection
// tool (1..6, 0 none) at its right; an empty text clears the line.
void ShowPrompt(const ResultsState& state, Canvas& canvas, int width, std::string_view text, int height);
// Name of a selection tool 1..6, empty for any other.
std::string_view selectionToolName(int tool);

inline void DrawCrossHair(const ResultsState&, Canvas&) {}
inline void DrawSelectionRubberBand(const ResultsState&, Canvas&) {}
inline void DrawDimensionRubberBand(const ResultsState&, Canvas&) {}
inline void DrawOverallDimensions(const ResultsState&, Canvas&) {}
inline void DrawNodeNumbers(const ResultsState&, Canvas&) {}
inline void DrawBarNumbers(const ResultsState&, Canvas&) {}
inline void DrawNodalSystems(const ResultsState&, Canvas&) {}
inline void DrawBarLocalSystems(const ResultsState&, Canvas&) {}
inline void DrawSupportIcons(const ResultsState&, Canvas&) {}
inline void DrawHinges(const ResultsState&, Canvas&) {}
inline void DrawDistanceReadout(const ResultsState&, Canvas&) {}

// The working field of fill factor f centred in a w x h picture.
ScreenRect workingFieldRectangle(double fill, int width, int height);
// The working field outlined onto the picture before its dialog opens.
void drawWorkingField(const ResultsState& state, Canvas& canvas, int width, int height);

}  // namespace tarvo
