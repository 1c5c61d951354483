#pragma once
// Elastic and plastic section moduli of a range of figures whose centroid,
// principal angle and principal moments are known. The contours are taken
// into principal axes about the centroid (s along principal x, t along
// principal y, mm); each plastic neutral axis is found by stepping it until
// the areas on its two sides balance.

#include <utility>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

struct PlanePoint {
  double s = 0, t = 0;  // mm, principal axes
  bool operator==(const PlanePoint&) const = default;
};

enum class AxisLine { S0 = 1, T0 = 2 };         // the line s = 0 or the line t = 0
enum class Side { NonPositive = 0, NonNegative = 1 };  // the half-plane kept

// Clips the segment to the half-plane: an end beyond the line moves onto it
// (to the crossing point when the segment crosses the line), so a segment
// wholly beyond collapses onto the line, where it encloses nothing.
std::pair<PlanePoint, PlanePoint> ClipSegmentAtAxis(PlanePoint p1, PlanePoint p2, AxisLine axis, Side side);

// Fills Wcx, Wtx, Wcy, Wty from the extreme contour points, and Wplx, Wply,
// PlasticU, PlasticV from the plastic axes, of records first..last. Props
// must hold the final Xc, Yc, Alpha, J1 and J2. A record with an exact
// contour gives its plastic values from the exact lines and arcs; the
// extremes always come from the chord points. Nothing is done when props has
// no name or the range has no contour point; a search that does not balance
// in 1000 steps leaves its axis's values as they were.
void FindPlasticAxes(const SectionState& state, int first, int last, TSectionPropsRec& props);

}  // namespace tarvo::deded
