/*
 * Moves picked nodes onto a line through two points or an arc through three. A start command
 * stores the construction points and may ask for the placement rule; a place command then computes
 * the new places without touching the model, and FinishNodePlacement applies, projects and writes
 * them. The points, the rule and the node lists live in EditorState between these calls, which
 * lets UndoLineDefinition run the same placement again under another rule. The arc commands also
 * remember the node at the second point, because even spacing has to include it.
 */
#include "vavez/geometry/nodes_on_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSame = 1e-6;  // coordinates closer than this do not vary
constexpr int kArcSearchSteps = 32001;

// Node numbers start at 1, the vectors at 0.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number - 1); }

// A number outside the table counts as hidden, so the line placement drops it before looking the
// node up.
bool visible(const ModelStore& store, std::int32_t n) {
  return n >= 1 && at(n) < store.NodeVisible().size() && store.NodeVisible()[at(n)] != 0;
}

// The coordinate rule 1..3 of the arc moves: -1 none.
int movingCoordinate(const std::array<Vec3, 3>& p, int rule) {
  auto shared = [&p](int k) {
    return std::abs(p[1][k] - p[0][k]) < kSame && std::abs(p[2][k] - p[0][k]) < kSame;
  };
  // Points sharing Z lie in an XY plane: rule 2 keeps Y, so X (0) moves, while rule 1 keeps X, so
  // Y (1) moves. The other two planes work the same way, and a later match overrides an earlier
  // one.
  int moving = -1;
  if (shared(2)) moving = rule == 2 ? 0 : 1;
  if (shared(1)) moving = rule == 3 ? 0 : 2;
  if (shared(0)) moving = rule == 3 ? 1 : 2;
  return moving;
}

// Along coordinate k from p until the distance from the centre is the
// radius; nullopt when the line misses the circle.
std::optional<Vec3> alongCoordinateOntoCircle(Vec3 p, int k, const Vec3& centre, double radius) {
  auto error = [&](const Vec3& q) { return std::abs(radius - norm(q - centre)); };
  // Positive inside the circle and negative outside; its sign sets the direction of the first step
  // along the coordinate and its size the length.
  double e = radius - norm(p - centre);
  p[k] += e;
  double err = error(p);
  if (std::abs(e) > kSame)
    for (int i = 0; i < kArcSearchSteps; ++i) {
      p[k] += e;
      const double next = error(p);
      // A growing error means the step went past the best place, so the search turns back with
      // half the step.
      if (next > err) e = -e / 2;
      err = next;
      if (std::abs(e) < kSame) break;
    }
  // The search ends near a crossing when there is one; the crossing itself
  // is where the line meets the sphere of the circle.
  const Vec3 d = p - centre;
  // Solves |d + t·e_k| = radius for t. With d = (3, 6, 0), k = 1 and radius 5 the discriminant is
  // 36 − (45 − 25) = 16, so t is −2 or −10; the shorter move, −2, gives (3, 4, 0) on the circle.
  const double discriminant = d[k] * d[k] - (dot(d, d) - radius * radius);
  if (discriminant >= 0) {
    const double root = std::sqrt(discriminant);
    const double t1 = -d[k] + root, t2 = -d[k] - root;
    p[k] += std::abs(t1) < std::abs(t2) ? t1 : t2;
  }
  // Catches the line that misses: moving Y at x = 6 from the centre of a circle of radius 5 leaves
  // an error of at least 1.
  if (error(p) > kSame) return std::nullopt;
  return p;
}

}  // namespace

std::vector<NodePlace> PlaceListedNodesOnLine(const ModelStore& store, const Vec3& a, const Vec3& b,
                                              const std::vector<std::int32_t>& picked, int& rule) {
  std::vector<NodePlace> places;
  const Vec3 ab = b - a;
  // Coincident points give no direction, so no node gets a place; the negated test also stops NaN.
  if (!(norm(ab) > 1e-20)) return places;
  const Vec3 u = ab / norm(ab);
  // The caller passes the stored PlacementRule by reference, so the fallback also becomes the rule
  // the next dialog starts with.
  if (rule >= 1 && rule <= 3 && std::abs(ab[rule - 1]) < kSame) rule = 0;
  std::vector<std::pair<double, std::int32_t>> listed;
  for (std::int32_t n : picked) {
    if (!visible(store, n)) continue;
    const Vec3 p = positionOf(store.node(n));
    if (p == a || p == b) continue;
    listed.emplace_back(rule == kPlaceEvenly ? dot(p - a, u) : 0.0, n);
  }
  // Even spacing follows the order of the nodes along the line, not the order of picking; the
  // stable sort keeps the pick order for equal projections.
  if (rule == kPlaceEvenly)
    std::stable_sort(listed.begin(), listed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  const double count = static_cast<double>(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Vec3 p = positionOf(store.node(listed[i].second));
    Vec3 to;
    if (rule == kPlaceEvenly) {
      // Three nodes land at 1/4, 2/4 and 3/4 of the way, leaving both end points free.
      to = a + (static_cast<double>(i + 1) / (count + 1)) * ab;
    } else if (rule >= 1 && rule <= 3) {
      const int c = rule - 1;
      // From (0, 0, 0) to (4, 2, 0) under rule 1, a node at (2, 5, 0) has the ratio 2/4 and goes
      // to (2, 1, 0). The division is sound because a coordinate that does not vary has already
      // turned the rule to 0.
      to = a + ((p[c] - a[c]) / ab[c]) * ab;
    } else {
      to = a + dot(p - a, u) * u;
    }
    places.emplace_back(listed[i].second, to);
  }
  return places;
}

std::optional<ConstructionArc> ComputeArcThroughPoints(const Vec3& a, const Vec3& b, const Vec3& c) {
  Mat3 m1;
  if (!BuildAxesFromPoints(a, c, b, m1)) return std::nullopt;
  const Vec3 x1 = m1.column(0), y1 = m1.column(1);
  const double w = dot(b - a, x1), v = dot(b - a, y1), h = norm(c - a) / 2;
  double d = 0;
  if (std::abs(w) < 1e-20) d = v / 2;
  else if (std::abs(v) < 1e-20) d = 0;
  else d = v / 2 - (w / v) * (h - w / 2);
  ConstructionArc arc;
  arc.radius = std::sqrt(h * h + d * d);
  arc.centre = a + h * x1 + d * y1;
  if (!BuildAxesFromPoints(arc.centre, a, b, arc.frame)) return std::nullopt;
  const Vec3 oc = c - arc.centre;
  arc.angle = std::atan2(dot(oc, arc.frame.column(1)), dot(oc, arc.frame.column(0)));
  // atan2 ends at π, so a third point at −90° is turned into 270°.
  if (arc.angle < 0) arc.angle += 2 * kPi;
  return arc;
}

std::vector<std::int32_t> nodesAlongArc(const ModelStore& store, const ConstructionArc& arc,
                                        std::vector<std::int32_t> picked, std::int32_t middleNode) {
  // The second point's node takes part in the spacing even if it was not picked, but must not be
  // listed twice.
  if (middleNode >= 1 && std::find(picked.begin(), picked.end(), middleNode) == picked.end())
    picked.push_back(middleNode);
  std::vector<std::pair<double, std::int32_t>> keyed;
  for (std::int32_t n : picked) {
    const Vec3 d = positionOf(store.node(n)) - arc.centre;
    double phi = std::atan2(dot(d, arc.frame.column(1)), dot(d, arc.frame.column(0)));
    // A node at the first point can come out a hair below zero through rounding. Adding 2π would
    // send it to the far end, so −0.0001 becomes 0.0001, whereas −0.5 becomes about 5.78.
    if (phi < -0.001) phi += 2 * kPi;
    else if (phi < 0) phi = -phi;
    if (phi < arc.angle) keyed.emplace_back(phi, n);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<std::int32_t> out;
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

std::vector<NodePlace> PlaceListedNodesOnArc(const ModelStore& store, const std::array<Vec3, 3>& points,
                                             const ConstructionArc& arc, const std::vector<std::int32_t>& listed,
                                             int rule) {
  std::vector<NodePlace> places;
  const Vec3 x = arc.frame.column(0), y = arc.frame.column(1);
  const int moving = rule >= 1 && rule <= 3 ? movingCoordinate(points, rule) : -1;
  const double n = static_cast<double>(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Vec3 p = positionOf(store.node(listed[i]));
    auto onCircle = [&](double psi) { return arc.centre + (arc.radius * std::cos(psi)) * x + (arc.radius * std::sin(psi)) * y; };
    if (rule == kPlaceEvenly) {
      // Three nodes on an arc of 180° go to 45°, 90° and 135°.
      places.emplace_back(listed[i], onCircle(arc.angle * static_cast<double>(i + 1) / (n + 1)));
    } else if (rule == 0) {
      // Only the angle in the arc's plane is used, so a node off that plane is brought into it as
      // well.
      const Vec3 d = p - arc.centre;
      places.emplace_back(listed[i], onCircle(std::atan2(dot(d, y), dot(d, x))));
    } else if (moving >= 0) {
      if (const auto to = alongCoordinateOntoCircle(p, moving, arc.centre, arc.radius)) places.emplace_back(listed[i], *to);
    }
  }
  return places;
}

// For a line from (0, 0, 0) to (4, 2, 0) only Z is reported as fixed. An arc needs all three
// points to agree, and with too few points every coordinate counts as variable.
std::array<bool, 3> variableCoordinates(const std::vector<Vec3>& points, bool arc) {
  std::array<bool, 3> variable{true, true, true};
  if (points.size() < (arc ? 3u : 2u)) return variable;
  for (int k = 0; k < 3; ++k) {
    bool same = std::abs(points[1][k] - points[0][k]) < kSame;
    if (arc) same = same && std::abs(points[2][k] - points[0][k]) < kSame;
    variable[static_cast<std::size_t>(k)] = !same;
  }
  return variable;
}

// An empty result means cancelled or no dialog installed; the stored rule and the show-again flag
// then stay as they were.
std::optional<PlacementChoice> NodesOnLineCommands::askRule(bool arc, bool repeat) {
  if (!windowUi_.dialog) return std::nullopt;
  PlacementRequest request;
  request.arc = arc;
  request.rule = s_.nodeCommands.PlacementRule;
  request.variable = variableCoordinates(s_.pickData.ConstructionPoints, arc);
  request.showAgainEnabled = !repeat;
  request.showAgain = s_.data.PlacementDialogPending;
  auto choice = windowUi_.dialog(request);
  if (choice) {
    s_.data.PlacementDialogPending = choice->showAgain;
    s_.nodeCommands.PlacementRule = choice->rule;
  }
  return choice;
}

// With too few points nothing changes, so the pick can go on. Otherwise the places are taken and
// the nodes locked while PickPoints still holds them.
bool NodesOnLineCommands::definePoints(std::size_t needed) {
  if (s_.view.PickPoints.size() < needed) return false;
  s_.pickData.ConstructionPoints = pickedPointPlaces(s_);
  lockPickedPointNodes(s_);
  s_.view.PickPoints.clear();
  s_.pick.CurrentPrompt.clear();
  s_.pending.PromptShown = true;
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(false);
  return true;
}

void NodesOnLineCommands::StartNodesOnLine() {
  if (!definePoints(2)) return;
  if (s_.data.PlacementDialogPending) {
    if (askRule(false, false)) {
      s_.pick.PickedItems.clear();
      if (s_.geometryServices.StartNodePick) s_.geometryServices.StartNodePick(5);
    } else {
      s_.pickData.ConstructionPoints.clear();
      s_.pick.CurrentPrompt = "Wybierz dwa punkty kierunkowe";
    }
    w_.redraw();
    return;
  }
  if (s_.pickData.ArcPointsFresh && s_.geometryServices.StartNodePick) s_.geometryServices.StartNodePick(5);
  w_.redraw();
}

void NodesOnLineCommands::StartNodesOnArc() {
  // Read before definePoints, which clears PickPoints.
  const PickPoint middle = s_.view.PickPoints.size() >= 2 ? s_.view.PickPoints[1] : PickPoint{};
  if (!definePoints(3)) return;
  s_.nodeCommands.ArcMiddleNode = middle.number;
  if (s_.data.PlacementDialogPending) {
    if (askRule(true, false)) {
      s_.pick.PickedItems.clear();
      w_.SetPickMenuItems(true);
      s_.display.tool = SelectionTool::Window;
      w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
    } else {
      s_.pickData.ConstructionPoints.clear();
    }
    w_.redraw();
    return;
  }
  if (s_.pickData.ArcPointsFresh && s_.geometryServices.StartNodePick) s_.geometryServices.StartNodePick(6);
  w_.redraw();
}

void NodesOnLineCommands::FinishNodePlacement(const std::vector<NodePlace>& places, std::string_view caption) {
  ModelStore& store = s_.store;
  EditJournal journal;  // the undo step takes the placement back
  for (const auto& [node, to] : places) moveNode(store, journal, node, to);
  const Mat3 m = viewMatrixOf(store.header);
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  for (const auto& place : places) ProjectNode(s_.view, tables, m, place.first);
  placeScreenPoints(s_.view, store.BarTable());
  writeNodesWithStep(s_, ui_);
  s_.view.PickPoints.clear();
  s_.pending.GeometryChanged = false;
  w_.redraw();
  w_.SetPickMenuItems(false);
  w_.setMenuItemCaption("NoweMiejsce", caption);
  // Kept so that UndoLineDefinition can place the same nodes again.
  s_.pick.WorkingNodes = s_.pick.PickedItems;
  if (windowUi_.openLinePopup) windowUi_.openLinePopup();
}

// With `pick` false the nodes already in PickedItems are used, without running the selection tool.
void NodesOnLineCommands::PlaceNodesOnLine(bool pick) {
  if (pick) {
    if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
    if (s_.pick.PickedItems.empty()) return;
  }
  const auto& points = s_.pickData.ConstructionPoints;
  if (points.size() < 2) return;
  const auto places = PlaceListedNodesOnLine(s_.store, points[0], points[1], s_.pick.PickedItems,
                                             s_.nodeCommands.PlacementRule);
  FinishNodePlacement(places, "Nowa prosta");
}

void NodesOnLineCommands::PlaceNodesOnArc(bool pick) {
  if (pick) {
    if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
    if (s_.pick.PickedItems.empty()) return;
  }
  const auto& points = s_.pickData.ConstructionPoints;
  if (points.size() < 3) return;
  const std::array<Vec3, 3> abc{points[0], points[1], points[2]};
  const auto arc = ComputeArcThroughPoints(abc[0], abc[1], abc[2]);
  // Points that define no circle end the call before any node moves.
  if (!arc) return;
  const int rule = s_.nodeCommands.PlacementRule;
  // Only even spacing depends on the order and the arc's extent; the other rules treat each node
  // by itself.
  const std::vector<std::int32_t> listed =
      rule == kPlaceEvenly ? nodesAlongArc(s_.store, *arc, s_.pick.PickedItems, s_.nodeCommands.ArcMiddleNode)
                           : s_.pick.PickedItems;
  FinishNodePlacement(PlaceListedNodesOnArc(s_.store, abc, *arc, listed, rule), "Nowy łuk");
}

void NodesOnLineCommands::ComputeArcFromPoints() {
  // The arc of the running command is always that of its three points.
  s_.pickData.ArcPointsFresh = true;
  // The same command serves both phases: without stored points it defines the arc, with them it
  // places the nodes.
  if (s_.pickData.ConstructionPoints.empty()) StartNodesOnArc();
  else PlaceNodesOnArc(true);
}

void NodesOnLineCommands::UndoLineDefinition() {
  const bool arc = s_.flags.NodesOnArcPending;
  if (askRule(arc, true)) {
    // Restored before placing, because both place methods read PickedItems.
    s_.pick.PickedItems = s_.pick.WorkingNodes;
    if (arc) PlaceNodesOnArc(false);
    else PlaceNodesOnLine(false);
    return;
  }
  // Cancelled: the command ends, the arc's as the line's.
  if (Status st = WriteNodeFiles(s_.store); !st) showError(ui_, st.message());
  // Reached after a failed write too: the error is shown and the command still ends.
  ZakonczWybor(s_, pick_, ui_);
}

}  // namespace tarvo
