#pragma once
// Moving loads over the sketch: the tracks of every moving-load set and the
// current scheme's forces that stem from a moving set or from a file.

#include <optional>

#include "common/geometry/mat3.h"
#include "vavez/loads/arc_track.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawTracks(DrawContext& c);
void DrawMovingForces(DrawContext& c);
void DrawTrackFileForces(DrawContext& c);

// The forces of the current scheme (a scheme above 0) whose points lie
// within the read-out window just dragged, edges included, join
// ReadoutMarks with their place in the list (1-based), in list order; the
// window is then used up. Runs at the end of the pick step, before the
// redraw that labels them.
void CollectMovingForceReadout(EditorState& s);
void CollectFieldForceReadout(EditorState& s);
// One label per read-out force, above and to the right of its point: the
// components that are not zero and the position.
void DrawMovingForceReadout(DrawContext& c);
void DrawFieldForceReadout(DrawContext& c);

}  // namespace tarvo
