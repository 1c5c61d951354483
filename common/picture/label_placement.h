#pragma once
// Where a node's or a bar's number stands on a drawing: in one of the
// corners around the node (or a point of the bar), the first whose box no
// bar, no symbol and no diagram drawn there meets, so a number never sits on
// a line it would be read together with.
// Shared by the editor and the results program.

#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

// What a number must keep clear of, in pixels of the drawing. `clearance`
// is how far every box stays from every line (half a pen and a pixel).
struct LabelObstacles {
  std::vector<ScreenLine> lines;
  std::vector<ScreenRect> boxes;  // right and bottom included
  int clearance = 1;
};

// Clips the segment from (x0, y0) along (dx, dy), 0 <= t <= 1, to the box
// from (left, top) to (right, bottom) (Liang-Barsky): false when no part of
// it is inside, else the part's ends in `t0` and `t1`.
bool clipSegmentToBox(double x0, double y0, double dx, double dy, double left, double top, double right, double bottom,
                      double& t0, double& t1);

// Whether the box (right and bottom included) meets the segment.
bool boxMeetsLine(const ScreenRect& box, const ScreenLine& line);

// How many obstacles the box meets, each line and box widened by the
// clearance.
int obstaclesMet(const ScreenRect& box, const LabelObstacles& obstacles);

// The box of a `width` × `height` number beside `node`: tried in turn above
// right, above left, below right and below left of the node, `gap` pixels
// clear of it on both axes (at least one pixel past the clearance); the first corner free of every obstacle is
// taken. When a symbol at the node covers all four, the corners are tried
// again farther out, half a number's height at a time, twice. When none is
// free even then, the nearest corner meeting the fewest obstacles is taken.
ScreenRect placeLabelBesideNode(ScreenPoint node, int width, int height, int gap, const LabelObstacles& obstacles);

// The box of a bar's number beside the bar: the corners around its
// midpoint as for a node, then around points farther along it to either
// side by turns (two fifths, three fifths, ... four fifths of its length),
// so that a number finds a side the bar's own diagram leaves free. Every
// place is tried at the nearest distance before any farther out; when none
// is free, the corner by the midpoint meeting the fewest obstacles.
ScreenRect placeLabelBesideBar(const ScreenLine& bar, int width, int height, int gap, const LabelObstacles& obstacles);

}  // namespace tarvo
