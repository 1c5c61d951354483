// The fragments made by a pick on the sketch: the window, and the plane,
// cylinder and cone through picked nodes. The start routines run the pick;
// the dispatcher then opens the keep/remove popup, whose choice runs the
// apply routine of the fragment kind.

#include <cmath>
#include <optional>

#include "common/geometry/point_routines.h"
#include "common/geometry/view_bar_axes.h"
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

Vec3 pointOf(const TNodeRec& n) { return {n.x, n.y, n.z}; }

// The circle through the first three picked nodes and the frame of its
// axis: a1 along the axis, a2 towards the first node.
struct Circle {
  Vec3 centre;
  double radius = 0;
  Mat3 axes;
};

std::optional<Circle> pickedCircle(FragmentContext& c) {
  const auto a = pickedNode(c.s, 0), b = pickedNode(c.s, 1), p = pickedNode(c.s, 2);
  Mat3 plane;
  ArcCircle arc;
  if (!a || !b || !p || !BuildAxesFromPoints(*a, *b, *p, plane) || !arcCircleThrough(*a, *b, *p, arc)) {
    showWarning(c.ui, "Trzy węzły na prostej");
    c.s.data.FragmentKind = 0;
    return std::nullopt;
  }
  Circle circle{arc.centre, arc.radius, {}};
  if (!BuildAxesFromPoints(arc.centre, arc.centre + plane.column(2), *a, circle.axes)) return std::nullopt;
  return circle;
}

double distanceFromAxis(const Circle& circle, const Vec3& point) {
  const Vec3 d = point - circle.centre;
  const double u = dot(d, circle.axes.column(1)), w = dot(d, circle.axes.column(2));
  return std::sqrt(u * u + w * w);
}

// Keep: every node on the surface, shown or not, becomes the view; remove:
// the shown nodes on it leave the view.
template <typename OnSurface>
void applySurface(FragmentContext& c, OnSurface onSurface) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  pushView(c);
  const bool keep = s.fragment.ZostawFrag;
  s.pick.PickedItems.clear();
  Flags marks(st.NodeTable().size(), 0);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!keep && !st.NodeVisible()[i]) continue;
    if (!onSurface(pointOf(st.NodeTable()[i]))) continue;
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
  const Vec3 q0 = points[0].model;
  Mat3 axes;
  if (!BuildAxesFromPoints(q0, points[2].model, points[1].model, axes)) {
    showError(c.ui, "Trzy węzły w jednej linii");
    return;
  }
  pushView(c);
  const Vec3 normal = axes.column(2);
  const double t = pickTolerance(s);
  Flags nodes = st.NodeVisible();
  Flags marks(nodes.size(), 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]) continue;
    const bool onPlane = std::fabs(dot(normal, pointOf(st.NodeTable()[i]) - q0)) <= t;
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
  const double t = pickTolerance(c.s);
  applySurface(c, [&](const Vec3& p) {
    const double rho = distanceFromAxis(*circle, p);
    return circle->radius - t <= rho && rho <= circle->radius + t;
  });
}

void ApplyFragmentCone(FragmentContext& c) {
  EditorState& s = c.s;
  if (s.view.PickPoints.size() <= 3) return;
  const auto circle = pickedCircle(c);
  if (!circle) return;
  const auto g = pickedNode(s, 3);
  if (!g) return;
  const double hG = dot(*g - circle->centre, circle->axes.column(0));
  // The radius law divides by the height of the generating node; a node in
  // the base plane defines no cone.
  if (std::fabs(hG) <= kNoLength) {
    showWarning(c.ui, "Węzeł tworzącej leży w płaszczyźnie podstawy");
    s.data.FragmentKind = 0;
    return;
  }
  const double r0 = circle->radius, rhoG = distanceFromAxis(*circle, *g);
  const double t = pickTolerance(s);
  applySurface(c, [&](const Vec3& p) {
    const double h = dot(p - circle->centre, circle->axes.column(0));
    const double r = r0 - h / hG * (r0 - rhoG);
    const double rho = distanceFromAxis(*circle, p);
    return r - t <= rho && rho <= r + t;
  });
}

}  // namespace tarvo
