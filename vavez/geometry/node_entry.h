#pragma once
// The arithmetic of the two node position dialogs, without their widgets:
// what "Współrzędne" makes of its edits on "OK" and under "Pion/Poziom",
// and the four ways "Nowy węzeł" gives a point in the plane of the view
// (cartesian, cartesian from the last node, polar about the origin, polar
// about the last node). Angles are in degrees, counted from the horizontal
// view axis towards the vertical one.

#include <optional>

#include "common/geometry/vec3.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// The global axes (0 X, 1 Y, 2 Z) shown across the sketch, up it and into
// it in a projection (1 YZ, 2 XZ, 3 XY); nullopt in a free view.
struct ViewAxes {
  int across = 0, up = 2, depth = 1;
};
std::optional<ViewAxes> viewAxesOf(int projection);

// "Pion/Poziom": the coordinate whose distance from `last` is strictly the
// largest keeps its typed value, the other two are last's, so the new bar
// runs along one global axis. Without a strictly largest distance every
// coordinate is last's.
Vec3 alongOneAxis(const Vec3& typed, const Vec3& last);

// What "Współrzędne" holds at "OK".
struct CoordinateEntry {
  Vec3 coordinates{};
  Vec3 increments{};
  bool coordinatesLast = true;  // CheckBox1: the coordinates were typed after the increments
  bool showAgain = true;        // not "Nie pokazuj więcej"
};
// The point of the next node: the coordinates when they were entered last
// or nothing is picked yet, else `lastPicked` plus the increments, which
// are then kept for the clicks that follow without a dialog.
void takeCoordinateEntry(NewNodePlace& place, const CoordinateEntry& entry, const std::optional<Vec3>& lastPicked);

// A point in the view plane: across (h) and up (v), m.
struct PlanePosition {
  double h = 0, v = 0;
};
PlanePosition inViewPlane(const Vec3& point, const ViewAxes& axes);
// `point` with its two view coordinates replaced; the depth is kept.
Vec3 withViewPlane(Vec3 point, const ViewAxes& axes, PlanePosition position);

// The groups of "Nowy węzeł", each an input of its own.
enum class NodeEntryGroup { Main, Relative, Polar, RelativePolar };
// What the four groups show for `point`, `previous` being the pole of the
// relative groups.
struct NodeEntryValues {
  double x = 0, y = 0;        // " Układ główny "
  double dx = 0, dy = 0;      // " Układ względny "
  double r = 0, angle = 0;    // " Układ biegunowy "
  double dr = 0, dangle = 0;  // " Biegun względny "
};
NodeEntryValues nodeEntryValues(PlanePosition point, PlanePosition previous);
// The point that the two values of one group give.
PlanePosition pointFromGroup(NodeEntryGroup group, double first, double second, PlanePosition previous);

}  // namespace tarvo
