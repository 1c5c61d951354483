#pragma once
// The selection tools of the results picture: how the dragged rectangle and
// the clicked points of the active tool become the picked nodes or bars
// (PickedItems), within ClickTolerance pixels on the screen and within the
// pick tolerance (m) in the model, and the single-click finds of a bar or a
// node. Only PickedItems, the path's end nodes and the pickable tables
// change.

#include <cstdint>
#include <string_view>

#include "common/geometry/vec3.h"
#include "common/picture/pick_geometry.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// `SetSelectionMode`: tool 1..6 of PopupMenuWybor becomes the checked one;
// the window tool empties the pick points, the others keep them. The plane
// makes every shown node pickable; the path tools of a model kind below 7
// only the end nodes of the shown bars.
void SetSelectionMode(ResultsState& state, int tool);
// The prompter topic of a tool ("Wybór/Okno" .. "Wybór/Płaszczyzna").
std::string_view selectionPrompterTopic(int tool);

// `PickInWindow`: the nodes (and in a bar pick with the window or polygon
// tool the bar midpoints) strictly inside PickRect as dragged, widened by
// ClickTolerance on an axis the click did not drag. `single`: the first hit
// is returned and PickedItems left alone; otherwise the hits replace
// PickedItems. Without hits PickedItems stays; the result is then the
// nearest shown node while a dimension waits, else 0.
enum class WindowPick { Single, Replace };
std::int32_t PickInWindow(ResultsState& state, WindowPick pick);

// `ApplySelectionTool`: the pick of the checked tool into PickedItems.
// Three collinear plane points are said ("BŁĄD") and change nothing.
void ApplySelectionTool(ResultsState& state, UserInterface& ui);

// The path tools, between or through model points.
void PickAlongSegment(ResultsState& state, const Vec3& a, const Vec3& b);
void PickAlongArc(ResultsState& state, const Vec3& p0, const Vec3& p1, const Vec3& p2);
void PickInPolygon(ResultsState& state);
void PickInPlane(ResultsState& state, UserInterface& ui);

// `BuildBarPath`: the nodes of `path` in path order become the bars between
// consecutive ones (by their midpoints, within the pick tolerance), and the
// path's end nodes are set; with no bar they keep their values.
void BuildBarPath(ResultsState& state, SortKeys& path);
// `ExpandPathPoints`: the bar path in PickedItems becomes its chain of
// nodes and intermediate points from PathStartNode.
void ExpandPathPoints(ResultsState& state);

// `FindBarAtClick`: the first shown bar under the click (PickRect right,
// top) and the fraction along it from its first end; bar 0 when none. With
// the value-at-node option the fraction is the option's distance from the
// nearer end, the distance held within the bar.
struct BarAtClick {
  std::int32_t bar = 0;
  double position = 0;
};
BarAtClick FindBarAtClick(const ResultsState& state, const TReadoutOptionsRec& options);

// `NearestShownNode`: the shown node nearest to PickRect's left, top; the
// lower number of equally near ones; 0 when no node is shown.
std::int32_t NearestShownNode(const ResultsState& state);

// The screen point a pick sees of calculation node k (0-based): the
// displaced one in the deflected view of a single variant, unless the pick
// ends after its action or draws a chart or course path.
ScreenPoint pickScreenPoint(const ResultsState& state, std::size_t k);

}  // namespace tarvo
