#pragma once
// What the read-out labels of the pick aids share: the number format of the
// job, the box style of the output, the drawing area, and which coordinates
// a point label shows in each model kind.

#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "common/geometry/vec3.h"
#include "platform/widgets/canvas_text.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

NumberFormat readoutFormat(const EditorState& s);
ValueLabelStyle readoutLabelStyle(const DrawContext& c);
LabelArea readoutLabelArea(const DrawContext& c);

// The axes (0 X, 1 Y, 2 Z) of a point label: X alone in straight beams; a
// plane truss or frame lying in XZ shows X and Z, so its height is seen (an
// old one left in XY keeps X and Y); X and Y in the other plane kinds; all
// three in space.
std::vector<int> labelAxes(const TJobHeaderRec& header);

// "X=2,500m" lines of a point for those axes.
std::vector<std::string> coordinateLines(const EditorState& s, const Vec3& point);

}  // namespace tarvo
