// The fragments made by a pick on the sketch: the window, and the plane,
// cylinder and cone through picked nodes. The start routines run the pick;
// the dispatcher then opens the keep/remove popup, whose choice runs the
// apply routine of the fragment kind.

#include <cmath>
#include <optional>

#include "common/picture/fragment_shapes.h"
#include "vavez/selection/fragment_steps.h"
#include "vavez/selection/fragments.h"

namespace tarvo {

using namespace fragment;

namespace {

constexpr double kNoLength = 1e-20;

struct PickShape {
  int kind;
  SelectionTool tool;
  const char* topic;
  const char* prompt;
};

void startShapePick(FragmentContext& c, const PickShape& shape) {
  EditorState& s = c.s;
  s.data.FragmentKind = shape.kind;
  if (*shape.topic && c.window.prompterShown()) c.window.showPrompterTopic(shape.topic);
  markFragment(c);
  StartPick(s, c.pick, {&s.flags.FragmentPickPending, PickTarget::Nodes, PickPurpose::Edit, shape.tool, shape.prompt});
  c.window.EnableMainButtons(false, false);
  // The window tool may be changed during its pick; the shapes need theirs.
  c.window.SetPickMenuItems(shape.kind == 1);
  c.window.setFinishVisible(true);
  s.store.setElementFlags({s.store.NodeVisible(), s.store.BarVisible(), Flags(s.store.NodeTable().size(), 1),
                           s.store.BarPickable()});
  c.window.showPrompt(shape.prompt);
  c.window.redraw();
}

// The end shared by the plane, cylinder and cone.
void finishShape(FragmentContext& c) {
  EditorState& s = c.s;
  c.window.showPrompt({});
  s.pick.CurrentPrompt.clear();
  s.pick.PickActive = false;
  s.flags.FragmentPickPending = false;
  zoomReset(c);
  refit(c);
  ZakonczWybor(s, c.pick, c.ui);
}

std::optional<Vec3> pickedNode(const EditorState& s, std::size_t index) {
  const std::int32_t n = s.view.PickPoints[index].number;
  if (n < 1 || static_cast<std::size_t>(n) > s.store.NodeTable().size()) return std::nullopt;
  const TNodeRec& node = s.store.node(n);
  return Vec3{node.x, node.y, node.z};
}

std::vector<Vec3> nodesOf(const ModelStore& st) {
  std::vector<Vec3> points;
  points.reserve(st.NodeTable().size());
  for (const TNodeRec& n : st.NodeTable()) points.push_back({n.x, n.y, n.z});
  return points;
}

// The circle through the first three picked nodes and its axis.
std::optional<FragmentCircle> pickedCircle(FragmentContext& c) {
  const auto a = pickedNode(c.s, 0), b = pickedNode(c.s, 1), p = pickedNode(c.s, 2);
  std::optional<FragmentCircle> circle;
  if (a && b && p) circle = circleThrough(*a, *b, *p);
  if (!circle) {
    showWarning(c.ui, "Trzy węzły na prostej");
    c.s.data.FragmentKind = 0;
  }
  return circle;
}

// Keep: every node on the surface, shown or not, becomes the view; remove:
// the shown nodes on it leave the view.
void applySurface(FragmentContext& c, const NodeMask& onSurface) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  pushView(c);
  const bool keep = s.fragment.ZostawFrag;
  s.pick.PickedItems.clear();
  Flags marks(st.NodeTable().size(), 0);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!keep && !st.NodeVisible()[i]) continue;
    if (!onSurface[i]) continue;
    marks[i] = 1;
    s.pick.PickedItems.push_back(static_cast<std::int32_t>(i + 1));
  }
  if (keep)
    setShown(st, std::move(marks), st.BarVisible());
  else
    RemoveMarkedFromView(c, marks);
  finishShape(c);
}

}  // namespace

void StartFragmentByWindow(FragmentContext& c) {
  startShapePick(c, {1, SelectionTool::Window, "", "Wybierz fragment"});
}

void StartFragmentByPlane(FragmentContext& c) {
  startShapePick(c, {3, SelectionTool::Arc, "Fragment/Płaszczyzna", "Wybierz trzy punkty płaszczyzny"});
}

void StartFragmentByCylinder(FragmentContext& c) {
  startShapePick(c, {13, SelectionTool::Arc, "Fragment/Walec", "Wybierz trzy punkty łuku"});
}

void StartFragmentByCone(FragmentContext& c) {
  startShapePick(c, {14, SelectionTool::Polyline, "Fragment/Walec", "Wybierz trzy punkty łuku i wezeł tworzącej"});
}

void chooseKeepOrRemove(FragmentContext& c, KeepOrRemove choice) {
  c.s.fragment.ZostawFrag = choice == KeepOrRemove::Keep;
  switch (c.s.data.FragmentKind) {
    case 3: ApplyFragmentPlane(c); break;
    case 13: ApplyFragmentCylinder(c); break;
    case 14: ApplyFragmentCone(c); break;
    default: ApplyFragmentPick(c); break;
  }
}

void ApplyFragmentPick(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  // The dispatcher leaves the window's rectangle unread for this choice.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  pushView(c);
  Flags marks(st.NodeTable().size(), 0);
  for (std::int32_t n : s.pick.PickedItems)
    if (n >= 1 && static_cast<std::size_t>(n) <= marks.size()) marks[n - 1] = 1;
  if (s.fragment.ZostawFrag)
    setShown(st, std::move(marks), st.BarVisible());
  else
    RemoveMarkedFromView(c, marks);
  if (s.view.ZoomFactor != 1) zoomReset(c);
  refit(c);
  ZakonczWybor(s, c.pick, c.ui);
}

void ApplyFragmentPlane(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  const auto& points = s.view.PickPoints;
  if (points.size() <= 2) return;
  const auto plane = planeThrough(points[0].model, points[2].model, points[1].model);
  if (!plane) {
    showError(c.ui, "Trzy węzły w jednej linii");
    return;
  }
  pushView(c);
  const double t = pickTolerance(s);
  const NodeMask band = planeBandMask(nodesOf(st), *plane, t);
  Flags nodes = st.NodeVisible();
  Flags marks(nodes.size(), 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]) continue;
    const bool onPlane = band[i] != 0;
    if (s.fragment.ZostawFrag)
      nodes[i] = onPlane;
    else
      marks[i] = onPlane;
  }
  if (s.fragment.ZostawFrag)
    setShown(st, std::move(nodes), st.BarVisible());
  else
    RemoveMarkedFromView(c, marks);
  finishShape(c);
}

void ApplyFragmentCylinder(FragmentContext& c) {
  if (c.s.view.PickPoints.size() <= 2) return;
  const auto circle = pickedCircle(c);
  if (!circle) return;
  applySurface(c, cylinderMask(nodesOf(c.s.store), *circle, pickTolerance(c.s)));
}

void ApplyFragmentCone(FragmentContext& c) {
  EditorState& s = c.s;
  if (s.view.PickPoints.size() <= 3) return;
  const auto circle = pickedCircle(c);
  if (!circle) return;
  const auto g = pickedNode(s, 3);
  if (!g) return;
  const double hG = heightOnAxis(*circle, *g);
  // The radius law divides by the height of the generating node; a node in
  // the base plane defines no cone.
  if (std::fabs(hG) <= kNoLength) {
    showWarning(c.ui, "Węzeł tworzącej leży w płaszczyźnie podstawy");
    s.data.FragmentKind = 0;
    return;
  }
  applySurface(c, coneMask(nodesOf(s.store), *circle, *g, pickTolerance(s)));
}

}  // namespace tarvo
