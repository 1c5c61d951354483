#pragma once
// What the results core calls of the picture and charts subsystem. The
// loading message, the prompt line and the background of the picture are
// drawn now; every other routine does nothing until that subsystem fills
// it, so the callers already call it where it belongs.

#include <string_view>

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
inline void SavePicture(ResultsState&) {}
inline void StartInfluenceLines(ResultsState&) {}
inline void FinishChartPath(ResultsState&) {}
inline void FinishDeflectionCourse(ResultsState&) {}
inline void ShowForceCourses(ResultsState&) {}
inline void SetDrawStyle(ResultsState&) {}
inline void StartAnimation(ResultsState&) {}

}  // namespace tarvo
