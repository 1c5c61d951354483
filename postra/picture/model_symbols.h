#pragma once
// The model's own information on the results picture: support symbols,
// node and bar numbers, the axes of nodal systems and the overall
// dimensions of the shown part.

#include "common/picture/label_placement.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// Strokes of the fixed directions of every support: rotations first, then
// translations; a direction switched off for the variant in silver.
void DrawSupportIcons(ResultsDrawContext& c);
// What DrawSupportIcons draws, for numbers to keep clear of: the line of
// each stroke, the box of a cross where a direction points at the viewer;
// nothing while the icons are off.
void addSupportIconExtents(const ResultsDrawContext& c, LabelObstacles& into);
// Model node numbers above the nodes, the generated nodes' below in purple.
void DrawNodeNumbers(ResultsDrawContext& c);
// The model number of each shown calculation bar at its midpoint.
void DrawBarNumbers(ResultsDrawContext& c);
// The axes x`, y`, z` of the nodal systems of shown nodes.
void DrawNodalSystems(ResultsDrawContext& c);
// "Gabaryty": the overall width above and height right of the fitted,
// unzoomed projection.
void DrawOverallDimensions(ResultsDrawContext& c);

}  // namespace tarvo
