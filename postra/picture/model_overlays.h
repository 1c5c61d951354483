#pragma once
// The layers that draw the model itself and its states under or over the
// results: the outline every result layer starts with, the whole model in
// silver behind a fragment, the previews of a fragment's axes, levels and
// groups while they are chosen, the local axes of bars, the picked path, the
// hinges, the slack cables and the support and subsoil directions that are
// inactive, nonlinear or sliding in the shown variant.

#include <cstddef>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

void DrawModelOutline(ResultsDrawContext& c);
void DrawWholeModel(ResultsDrawContext& c);
// Bars with both end nodes on the chosen axes and levels, and shown bars of
// the chosen element groups.
void DrawAxesPreview(ResultsDrawContext& c);
void DrawGroupsPreview(ResultsDrawContext& c);
void DrawBarLocalSystems(ResultsDrawContext& c);
void DrawPickedPath(ResultsDrawContext& c);
// The local axes of calculation bar `bar` (1-based) at its midpoint.
void DrawPickedBarAxes(ResultsDrawContext& c, std::size_t bar);
void DrawHinges(ResultsDrawContext& c);
void DrawSlackCables(ResultsDrawContext& c);
void DrawSupportStates(ResultsDrawContext& c);
void DrawSubsoilStates(ResultsDrawContext& c);

}  // namespace tarvo
