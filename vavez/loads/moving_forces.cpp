#include "vavez/loads/moving_forces.h"

#include <algorithm>
#include <cmath>

#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "vavez/core/model_store.h"
#include "vavez/loads/moving_force_place.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

namespace {

Vec3 pointOf(const TMovingForceRec& f) { return {f.point[0], f.point[1], f.point[2]}; }

bool onModel(const ModelStore& store, const TMovingForceRec& f, UserInterface& ui) {
  if (FindElementAtPoint(store, pointOf(f), movingForceTolerance(store))) return true;
  showInformation(ui, "Siła działa poza modelem");
  return false;
}

}  // namespace

TMovingForceRec withVerticalFlipped(TMovingForceRec force) {
  force.force[2] = -force.force[2];
  return force;
}

std::optional<std::size_t> forceAt(const std::vector<TMovingForceRec>& list, const std::array<double, 3>& point,
                                   double tolerance) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TMovingForceRec& f = list[i];
    if (f.scheme <= 0) continue;
    if (std::fabs(f.point[0] - point[0]) < tolerance && std::fabs(f.point[1] - point[1]) < tolerance &&
        std::fabs(f.point[2] - point[2]) < tolerance)
      return i;
  }
  return std::nullopt;
}

ForcePlacing addMovingForce(const ModelStore& store, std::vector<TMovingForceRec>& list,
                            const TMovingForceRec& shown, UserInterface& ui) {
  if (!onModel(store, shown, ui)) return ForcePlacing::OffModel;
  const TMovingForceRec stored = withVerticalFlipped(shown);
  if (const auto at = forceAt(list, shown.point, jobPickTolerance(store.header))) {
    if (!askQuestion(ui, "W tym miejscu siła już jest", "Zastąpić?")) return ForcePlacing::Kept;
    list[*at] = stored;
    return ForcePlacing::Replaced;
  }
  list.push_back(stored);
  return ForcePlacing::Appended;
}

ForcePlacing replaceMovingForce(const ModelStore& store, TMovingForceRec& entry, const TMovingForceRec& shown,
                                UserInterface& ui) {
  if (!onModel(store, shown, ui)) return ForcePlacing::OffModel;
  entry = withVerticalFlipped(shown);
  return ForcePlacing::Replaced;
}

std::vector<std::size_t> forcesInWindow(const EditorState& s, const std::vector<TMovingForceRec>& list,
                                        WindowBorder border) {
  const ScreenRect& r = s.view.PickRect;
  const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
  const bool edges = border == WindowBorder::Inside;
  const auto within = [edges](int v, int low, int high) { return edges ? low <= v && v <= high : low < v && v < high; };
  const Mat3 v = viewMatrixOf(s.store.header);
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].scheme <= 0) continue;
    const ScreenPoint p = ProjectPointToScreen(s.view, v, pointOf(list[i]));
    if (within(p.x, left, right) && within(p.y, top, bottom)) inside.push_back(i);
  }
  return inside;
}

std::size_t deleteForcesInWindow(EditorState& s, std::vector<TMovingForceRec>& list) {
  const std::vector<std::size_t> inside = forcesInWindow(s, list, WindowBorder::Outside);
  for (std::size_t i : inside) list[i].scheme = 0;
  if (!inside.empty()) s.scheme.SchemeChanged = true;
  return inside.size();
}

}  // namespace tarvo
