#pragma once
// The results picture of a section: the figures hatched, holes white, the
// principal and plastic axes, the reference marks (origin, centroid, shear
// centre, the user's axes) and the dimensions with their arrowheads. The
// same routines draw on the results window's paint box, the printed page
// and the clipboard picture; `printing` switches to the paper's sizes
// (size factor d = 3, outlines 4 pixels wide).

#include "deded/engine/results_tools.h"
#include "deded/engine/section_state.h"
#include "deded/engine/sketch_geometry.h"
#include "platform/widgets/canvas.h"

namespace tarvo::deded {

enum class Surface { Screen, Paper };

// The picture's box [margin, width − margin] × [margin, height − margin],
// every pixel moved by (offsetX, offsetY).
struct PictureBox {
  int width = 0, height = 0, margin = 0;
  int offsetX = 0, offsetY = 0;
};

// The user's axes of the results window: origin in mm, angle in degrees.
struct UserAxes {
  bool on = false;
  double Xo = 0, Yo = 0, angle = 0;
};

// The names of the axes stay inside the box's width × height (less a
// third of the margin), wherever the axes end.
void DrawSectionPicture(Canvas& canvas, const SketchState& sketch, const SectionState& section, const PictureBox& box,
                        Surface surface);

// `height` is the height of the picture the mapping was fitted to; cross
// the arm of the centroid and shear-centre crosses (10 on screen, 50 on
// paper, 0 in the clipboard picture).
void DrawReferenceMarks(Canvas& canvas, const SketchState& sketch, const SectionState& section, const UserAxes& axes,
                        int height, int offsetX, int offsetY, int cross, Surface surface);

// Draw one entry; `offset` is the picture's y offset (horizontal) or x
// offset (vertical). The line position and TextAt are written back.
void DrawHorizontalDimension(Canvas& canvas, TSectionDimRec& entry, int width, int height, int offset,
                             Surface surface);
void DrawVerticalDimension(Canvas& canvas, TSectionDimRec& entry, int width, int height, int offset, Surface surface);

// Direction 1 puts the head's body on the positive side of the tip, so the
// head points to negative x (or y); direction 0 the other way.
enum class HeadBody { Negative = 0, Positive = 1 };
void DrawArrowheadHorizontal(Canvas& canvas, int x, int y, HeadBody body, Surface surface);
void DrawArrowheadVertical(Canvas& canvas, int x, int y, HeadBody body, Surface surface);

// The pixel of a point (mm) under the sketch's mapping for a picture
// `height` pixels high.
PixelPoint pixelOfPoint(const SketchState& sketch, int height, double x, double y);

}  // namespace tarvo::deded
