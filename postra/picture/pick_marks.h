#pragma once
// The marks a pick needs on the results picture: squares on the pickable
// nodes and bars, the prompt line with the selection tool's name, the marks
// and sequence numbers of a list pick, and the coordinate and distance
// read-outs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/canvas_text.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

void DrawNodePickMarks(ResultsDrawContext& c);
void DrawElementPickMarks(ResultsDrawContext& c);
// The prompt centred at the top of the picture and the name of the tool of
// a read-out or list pick at its right; an empty prompt is written in the
// background colour over the old one.
void ShowPrompt(ResultsDrawContext& c, std::string_view prompt);
// Name of a selection tool 1..6, empty for any other.
std::string_view selectionToolName(int tool);
void DrawPickedNodeMarks(ResultsDrawContext& c);
void DrawPickedBarNumbers(ResultsDrawContext& c);
void DrawCoordinateReadouts(ResultsDrawContext& c);
void DrawDistanceReadout(ResultsDrawContext& c);

// A value label of all `lines` at (x, y): white off the screen, else yellow
// when highlighted and aqua otherwise.
void drawValueLabel(ResultsDrawContext& c, int x, int y, const std::vector<std::string>& lines,
                    LabelPlacement placement, bool highlighted);

}  // namespace tarvo
