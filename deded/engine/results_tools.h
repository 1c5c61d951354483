#pragma once
// The geometry behind the results picture's dimensions and mouse tools,
// without widgets: the pixel of a contour point, the dimensions placed
// anew at each opening, the contour point nearest the mouse, deleting
// dimensions with a rectangle, and the closed thin-walled section's
// torsion constant from its midline (Bredt).

#include <string>
#include <vector>

#include "deded/engine/section_state.h"
#include "deded/engine/sketch_geometry.h"

namespace tarvo::deded {

// The dimension's text: |value| with one decimal, a ".0" and what follows
// dropped, a decimal comma, one blank either side (" 120 ", " 120,5 ").
std::string dimensionValueText(double value);

// Section pages 5..8 get their two overall dimensions (width 20 pixels below
// the lowest point, height 20 pixels right of the rightmost) in place of any
// list; on the other pages every entry is placed again from its anchors.
void ProjectDimensions(SectionState& state, const SketchState& sketch);

// The contour point (outline slots then hole vertices of every drawn record)
// nearest the pixel, for a picture `height` pixels high.
struct NearestPoint {
  int index = 0;  // into SketchPixels, 0 none (the centroid)
  double x = 0, y = 0;  // mm
};
NearestPoint FindNearestContourPoint(const SectionState& state, const SketchState& sketch, int height, int mouseX,
                                     int mouseY);

// Removes, last first, every entry whose text point lies strictly inside.
void DeleteDimensionsInRect(SectionState& state, int left, int top, int right, int bottom);

// A new dimension between two picked points with its line through the mouse.
TSectionDimRec newDimension(bool horizontal, const NearestPoint& a, const NearestPoint& b, PixelPoint pixelA,
                            PixelPoint pixelB, PixelPoint mouse);

// The midline's thicknesses, ascending; one within 0.01 mm of an entry is
// not added.
void AddThickness(std::vector<double>& list, double t);

// Bredt's closed thin-walled section over the midline's pixel points; each
// segment k (point k to k + 1) has thickness thickness[k] mm; scale in
// pixels per mm.
struct BredtTorsion {
  double Am = 0;  // mm², enclosed by the midline, signed by the direction of picking
  double R = 0;   // sum of segment length over thickness
  double Jt = 0;  // cm⁴
  double Wt = 0;  // cm³
};
BredtTorsion ComputeBredtTorsion(const std::vector<PixelPoint>& points, const std::vector<double>& thickness,
                                 double scale);

}  // namespace tarvo::deded
