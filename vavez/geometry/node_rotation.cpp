/*
 * Turns picked nodes about an axis, or reflects them in a plane. For a rotation the axis points
 * are picked first and kept in ConstructionPoints; RotatePickedNodes then takes the nodes, builds
 * the axis and hands a session to the dialog, which moves the nodes click by click. For a mirror
 * the order is reversed: the nodes wait in WorkingNodes while the points of the plane are picked.
 * The steps share their data through EditorState, so a pick list has to be stored before it is
 * cleared.
 */
#include "vavez/geometry/node_rotation.h"

#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/motif_transforms.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;
// Below this sine or cosine the line of the kept coordinate and the new ray
// do not meet within the model.
constexpr double kNoCrossing = 1e-9;

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

bool inXZPlane(ModelKind kind) { return kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame; }

}  // namespace

std::optional<std::array<Vec3, 3>> rotationAxisPoints(ModelKind kind, const std::vector<Vec3>& points) {
  if (points.empty()) return std::nullopt;
  const Vec3 a = points[0];
  if (spatial(kind)) {
    if (points.size() < 3) return std::nullopt;
    return std::array<Vec3, 3>{a, points[1], points[2]};
  }
  // With A at (2, 0, 5), B is (2, -1, 5) and C is (3, 0, 5), so the axis runs along −Y.
  if (inXZPlane(kind)) return std::array<Vec3, 3>{a, Vec3{a.x, -1, a.z}, a + Vec3{1, 0, 0}};
  return std::array<Vec3, 3>{a, a + Vec3{0, 0, 1}, a + Vec3{1, 0, 0}};
}

// Splits the offset from A into l0 along the axis and l1, l2 across it, then recomputes one of the
// last two. Keeping local y with l1 = 2, l2 = 0 and 45 degrees gives l2 = 2 · tan 45° = 2, so the
// distance from the axis grows from 2 to about 2.83.
Vec3 keepCoordinateStep(const Mat3& m, const Vec3& a, const Vec3& p, double degrees, RotationKeep keep) {
  const Vec3 x = m.column(0), y = m.column(1), z = m.column(2);
  const Vec3 d = p - a;
  const double l0 = dot(d, x);
  double l1 = dot(d, y), l2 = dot(d, z);
  if (std::hypot(l1, l2) == 0) return p;
  // Within (−π, π], so the tests below see every angle where the line and
  // the ray run parallel, whatever the turns made before.
  const double theta = std::remainder(std::atan2(l2, l1) + degrees * kPi / 180, 2 * kPi);
  if (keep == RotationKeep::LocalY) {
    const double c = std::cos(theta);
    if (std::abs(c) < kNoCrossing) return p;
    l2 = l1 * std::sin(theta) / c;
  } else {
    const double s = std::sin(theta);
    if (std::abs(s) < kNoCrossing) return p;
    l1 = l2 * std::cos(theta) / s;
  }
  return a + l0 * x + l1 * y + l2 * z;
}

NodeRotationSession::NodeRotationSession(EditorState& state, std::vector<std::int32_t> nodes,
                                         const std::array<Vec3, 3>& axis)
    : s_(state), nodes_(state, std::move(nodes)), axis_(axis) {}

// The total grows even when no frame can be built and nothing moves. A rigid turn depends only on
// the axis, so the frame may come from whichever node first gives one; the other modes use C,
// which keeps local y and z the same for all nodes and clicks.
void NodeRotationSession::turn(double degrees, RotationKeep keep) {
  total_ += degrees;
  const Vec3 a = axis_[0], b = axis_[1];
  Mat3 m;
  if (keep == RotationKeep::Radius) {
    bool built = false;
    for (std::int32_t n : nodes_.nodes())
      if ((built = BuildAxesFromPoints(a, b, positionOf(s_.store.node(n)), m))) break;
    if (!built) return;
    const double phi = degrees * kPi / 180, s = std::sin(phi), c = std::cos(phi);
    nodes_.transform([&](const Vec3& p) { return RotatePointAboutAxis(m, AxisTurn::Rotate, a, p, s, c, 0); });
  } else {
    if (!BuildAxesFromPoints(a, b, axis_[2], m)) return;
    nodes_.transform([&](const Vec3& p) { return keepCoordinateStep(m, a, p, degrees, keep); });
  }
  nodes_.projectNodes();
}

void NodeRotationCommands::PromptRotatedNodes() {
  if (s_.view.PickPoints.empty()) return;
  s_.pickData.ConstructionPoints = pickedPointPlaces(s_);
  s_.view.PickPoints.clear();
  askForWorkingNodes(s_, w_, ui_, "które będą obracane", "Wybierz węzły do zmiany położenia");
}

void NodeRotationCommands::RotatePickedNodes() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  const auto axis = rotationAxisPoints(s_.store.modelKind(), s_.pickData.ConstructionPoints);
  s_.pick.WorkingNodes = std::move(s_.pick.PickedItems);
  s_.pick.PickedItems.clear();
  const std::string prompt = s_.pick.CurrentPrompt;
  s_.pick.CurrentPrompt.clear();
  w_.SetPickMenuItems(false);
  if (axis) {
    NodeRotationSession session(s_, s_.pick.WorkingNodes, *axis);
    s_.nodeCommands.RotationTotal = 0;
    w_.redraw();
    // The session is local to this block, so the dialog must not keep the reference after it
    // returns.
    if (dialog_) dialog_(session);
  }
  endNodeRun(s_, w_, pick_, ui_, prompt);
}

void NodeRotationCommands::StartAxisPointsPick() {
  s_.pick.CurrentPrompt.clear();
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  s_.pick.WorkingNodes = s_.pick.PickedItems;
  s_.view.PickPoints.clear();
  if (s_.geometryServices.SetNodePickPrompt) s_.geometryServices.SetNodePickPrompt(1);
}

void NodeRotationCommands::MirrorPickedNodes() {
  const ModelKind kind = s_.store.modelKind();
  const std::vector<Vec3> points = pickedPointPlaces(s_);
  if (points.size() < (spatial(kind) ? 3u : 2u)) return;
  s_.pick.PickNodes = false;
  const auto plan = mirrorPlan(kind, points, s_.display.LustroProstopadle);
  // Only the points are dropped here; WorkingNodes stays, so new points can be picked for the same
  // nodes.
  if (!plan) {
    showError(ui_, "Trzy węzły na prostej");
    s_.view.PickPoints.clear();
    s_.pick.PickNodes = true;
    return;
  }
  // A plan without copies moves nothing and writes no step, yet the command still ends below.
  if (plan->copies > 0) {
    CarriedNodes nodes(s_, s_.pick.WorkingNodes);
    nodes.transform([&plan](const Vec3& p) { return plan->transform(1, p); });
    nodes.projectNodes();
    pick_.projectAndCentre(false);
    writeNodesWithStep(s_, ui_);
    s_.pick.WorkingNodes.clear();
    s_.pick.CurrentPrompt.clear();
  }
  s_.pick.PickActive = false;
  w_.EnableMainButtons(true, true);
  ZakonczWybor(s_, pick_, ui_);
}

}  // namespace tarvo
