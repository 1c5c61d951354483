#pragma once
// The placing of a drawing underlay without widgets: turning it, changing
// its unit, clipping it to a window and the scale that fits the window into
// the drawing. Coordinates are in the plane of the projection, m.

#include <optional>
#include <vector>

#include "common/picture/view_state.h"
#include "jobfiles/geometry_records.h"

namespace tarvo {

struct CadWindow {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// The segments turned by `degrees` about the origin and moved so that their
// new minimum is the origin; the extents become 0 .. size. Nothing changes
// without segments.
void rotateCadSegments(std::vector<TCadSegmentRec>& segments, double degrees, CadExtents& extents);

// The visible piece of a segment inside the window (bounds included);
// nothing when it misses the window.
std::optional<TCadSegmentRec> clipCadSegment(const TCadSegmentRec& segment, const CadWindow& window);

// An upper bound not above the lower one becomes lower + step, as the
// up-downs keep it.
double orderedUpperBound(double lower, double upper, double step);

// What "OK" writes: every segment scaled by `unit`, then either kept whole
// and moved by (originX, originY), or clipped to the window and moved by its
// lower-left corner; all in the new unit.
std::vector<TCadSegmentRec> placeCadSegments(const std::vector<TCadSegmentRec>& segments, double unit,
                                             bool keepWhole, const CadWindow& window, double originX,
                                             double originY);

// The scale fitting a window of the size given into a drawing at `fill`, a
// size not positive counting as 1e20; with the offsets that centre it.
struct CadFit {
  double scale = 1;
  int offsetX = 0, offsetY = 0;
};
CadFit fitCadWindow(double width, double height, int drawingWidth, int drawingHeight, double fill);

// The model's extents along the two axes of the projection (1 YZ, 2 XZ,
// else XY): the size of the window that the model sets.
struct PlaneSize {
  double width = 0, height = 0;
};
PlaneSize modelPlaneSize(const ModelExtents& extents, int projection);

}  // namespace tarvo
