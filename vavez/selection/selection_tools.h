#pragma once
// The six selection tools: how the points a pick step left in the pick state
// (the dragged rectangle, the clicked nodes and points) become the node or
// element numbers of PickedItems, within the pick tolerance of the job
// header. They read the model store and the view, change only the pick
// state (and the two things the Part of each routine names), and reach the
// main window through SelectionWindow.
//
// Whatever is hidden or outside the shown fragment is never picked, except
// that hidden bars are what is picked while they are being restored.

#include <cstdint>

#include "common/core/user_interface.h"
#include "common/geometry/vec3.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct SelectionContext {
  EditorState& state;
  SelectionWindow& window;
  UserInterface& ui;
};

// Applies the checked tool to the pick state, leaving the result in
// PickedItems. Nothing while the click zoom runs.
void ApplySelectionTool(SelectionContext& c);

// Makes tool 1..6 (window, segment, polyline, arc, polygon, plane) the
// active one.
void SetSelectionMode(SelectionContext& c, int tool);

// Finds what lies inside the dragged rectangle, or within ClickTolerance of
// a click; `single` 1 leaves PickedItems alone, 0 puts the hits there when
// there are any. Gives the first hit (0: none), or with "Siatka" checked and
// no hit the node at the nearest grid point.
std::int32_t PickInWindow(SelectionContext& c, int single);

// Collects along the segment between model points a and b and merges the
// result into PickedItems.
void PickAlongSegment(SelectionContext& c, const Vec3& a, const Vec3& b);

// PickedItems := what lies on the arc from p1 through p2 to p3; on a chord
// when the three points do not span a plane.
void PickAlongArc(SelectionContext& c, const Vec3& p1, const Vec3& p2, const Vec3& p3);

// On entry keys.items holds nodes ordered along a path; on exit the bars
// between consecutive nodes, and SegmentStartNode/EndNode the chain's ends.
void PickChainElements(SelectionContext& c, SortKeys& keys);

void PickInPolygon(SelectionContext& c);
void PickInPlane(SelectionContext& c);

// The shown node nearest to the corner of the pick rectangle; the lower
// number of equally near ones; 0 when no node is shown.
std::int32_t NearestVisibleNode(const EditorState& s);

// Appends the polygon tool's point at screen (x, y) on the CAD underlay: the
// nearest underlay end point when within the snap distance, else the clicked
// point. Gives +i or -i for the first or second end of underlay segment i
// nearest to the click, 0 when none is near.
std::int32_t PickCadUnderlayPoint(SelectionContext& c, int x, int y);

// "Pokaż wsp.": the picked nodes join the coordinate read-outs.
void AddCoordinateReadouts(SelectionContext& c);

// "Odchyłka..": asks for the pick tolerance.
void AskPickTolerance(SelectionContext& c);

}  // namespace tarvo
