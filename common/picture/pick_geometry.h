#pragma once
// The state-free geometry of the picks that the model editor and the
// results program share: the key array the path tools collect their
// candidates in and its sort, the angle test of a point on an arc, and the
// even-odd test of a screen point against a clicked polygon.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

// The key array and the parallel item array that `QuickSortKeys` orders;
// positions 1..N are entries 0..N-1.
struct SortKeys {
  std::vector<double> keys;
  std::vector<std::int32_t> items;
};

// Sorts keys at positions first..last (1-based: position p is entry p - 1)
// ascending by quicksort with the middle element as pivot, moving the items
// in step. Equal keys end in no defined order. Positions outside the arrays
// are clamped to them.
void QuickSortKeys(SortKeys& sortKeys, std::size_t first, std::size_t last);

// Appends (angle, item) to `keys` when the point (x, y) in the arc's axes
// (x towards the arc's start) lies before maxAngle; a point up to 0.001 rad
// before the start counts as at it.
void CollectPointOnArc(SortKeys& keys, std::int32_t item, double x, double y, double maxAngle);

// What a point lying exactly on a crossing of its screen row with an edge
// is: outside (the editor), or a point like any other whose crossings
// strictly to its left are counted (the results program).
enum class PolygonEdgePoint { Outside, CountCrossingsBelow };

// Even-odd test along the screen row of p against the closed ring (its last
// point a copy of its first): p must lie strictly between the leftmost and
// the rightmost crossing, and an odd number of crossings lie strictly left
// of it. Coordinates are taken in 64 bits: zoomed views put points far off
// the screen.
bool insidePolygon(std::span<const PickPoint> ring, ScreenPoint p, PolygonEdgePoint edge);

}  // namespace tarvo
