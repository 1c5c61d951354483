#pragma once
// The primitives every layer of the results picture draws with: the arrow
// (with its forms for a direction along the viewing axis), one arrowhead,
// the test whether a segment shows in the picture, and the wedge heads of
// dimension lines.

#include <string_view>

#include "common/picture/label_placement.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// What an arrow looks like beyond its shaft.
struct ArrowForm {
  bool bigHead = false;    // the large heads of support and reaction symbols
  bool plateMark = false;  // along the viewing axis of a plate: a small square
  bool momentArc = false;  // along the viewing axis: a turning arrow
};

// An arrow of `length` pixels (negative: backwards) from (x, y) along the
// screen direction (dirX, dirY), y growing upwards, with 0..2 heads and an
// optional label beyond the tip. (x, y) receive the point of the last head
// or label; a direction along the viewing axis draws a cross, a square or a
// turning arrow and leaves (x, y) as they were.
void DrawArrow(ResultsDrawContext& c, int& x, int& y, double length, double dirX, double dirY, int headCount,
               std::string_view label, ArrowForm form = {});

// What an arrow without heads and label covers, added to `into`: its shaft,
// or along the viewing axis the box of its cross, square or turning arrow.
void addArrowExtent(const ResultsDrawContext& c, int x, int y, double length, double dirX, double dirY,
                    ArrowForm form, LabelObstacles& into);

// The radius [pixels] of the turning arrow DrawArrow draws for `length`
// along the viewing axis.
int turningArrowRadius(double length);

// One open head whose base is at (x, y); `pos` advances by the head length
// in the sense of `length`.
void DrawArrowHead(ResultsDrawContext& c, int x, int y, int& pos, double length, double dirX, double dirY,
                   int headLength, int halfWidth);

// Whether any part of the segment lies strictly inside the picture, so a
// segment whose two ends lie outside but which crosses the picture counts.
bool SegmentInPicture(const ResultsDrawContext& c, ScreenPoint p1, ScreenPoint p2);

// Wedge heads of a dimension line with the tip at (x, y): the body extends
// towards +x (toRight) or -x, towards +y (downward) or -y.
void DrawDimensionArrowH(ResultsDrawContext& c, int x, bool toRight, int y);
void DrawDimensionArrowV(ResultsDrawContext& c, int x, bool downward, int y);

}  // namespace tarvo
