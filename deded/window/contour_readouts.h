#pragma once
// Call-outs: a few lines of text in a box beside a point of a picture, with
// a leader from the point to the box. The sketch writes the coordinates of
// picked contour points with them; the results drawing uses them too.

#include <string>
#include <vector>

#include "deded/engine/sketch_geometry.h"
#include "platform/widgets/canvas.h"

namespace tarvo::deded {

enum class CalloutSide { Left, Right };

// The box goes 5 pixels right of and below (x, y), or left of it; nothing
// is drawn when its corner falls outside the picture, and a box that would
// pass the right or bottom edge is moved back inside.
void DrawCallout(Canvas& canvas, int x, int y, const std::vector<std::string>& lines, int width, int height,
                 CalloutSide side, int textHeight);

// The x and y (mm, one decimal) of every read-out point, to the right of a
// point with x ≥ 0 and to the left of one with x < 0.
void DrawContourReadouts(Canvas& canvas, const SketchState& sketch, const SectionState& section, int width,
                         int height, int textHeight);

}  // namespace tarvo::deded
