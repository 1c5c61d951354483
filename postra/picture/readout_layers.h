#pragma once
// The read-outs on the results picture and the reaction layer. The read-out
// layers draw the marks the core kept (PrepareReadouts): label boxes at
// nodes and bar points, bar numbers, zero-place squares, nodal axes, the
// section sketches and the sum of the read-out reactions; they read no
// file. The reaction layer draws the support reactions as arrows.

#include <optional>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

void DrawDeflectionReadouts(ResultsDrawContext& c);
void DrawForceReadouts(ResultsDrawContext& c);
void DrawStressReadouts(ResultsDrawContext& c);
void DrawReactionReadouts(ResultsDrawContext& c);
void DrawSubgradeReadouts(ResultsDrawContext& c);
void DrawReactionLayer(ResultsDrawContext& c);

// The pixel a mark stands at for the present view, none when its node or
// bar is out of the tables.
std::optional<ScreenPoint> anchorPoint(const ResultsDrawContext& c, const ReadoutAnchor& at);

}  // namespace tarvo
