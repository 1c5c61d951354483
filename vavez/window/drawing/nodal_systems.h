#pragma once
// Nodal coordinate systems on the sketch: their axes x`, y`, z` at the node
// with the points that define them, the read-out of how each was defined,
// and the direction points of the system being defined.

#include "common/geometry/mat3.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// The screen directions of the system's axes: column k of `m` holds axis k
// (row 0 screen x, row 1 screen y up). False, with `m` the view matrix, when
// the points of the system do not span a plane or its node is unknown.
bool GetNodalSystemAxes(const EditorState& s, const TNodalSystemRec& system, Mat3& m);

void DrawNodalSystems(DrawContext& c);
void DrawNodalSystemReadout(DrawContext& c);
void DrawDirectionPointMarks(DrawContext& c);

}  // namespace tarvo
