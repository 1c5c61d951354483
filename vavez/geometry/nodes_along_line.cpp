/*
 * Slides picked nodes along the direction between two points picked beforehand. The first command
 * stores the points and asks for nodes; the second builds a session from both and lets the dialog
 * step it. The session fixes its direction once, at construction, so later steps cannot bend the
 * path.
 */
#include "vavez/geometry/nodes_along_line.h"

#include "common/geometry/view_bar_axes.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

AlongLineSession::AlongLineSession(EditorState& state, std::vector<std::int32_t> nodes, const Vec3& p1, const Vec3& p2)
    : nodes_(state, std::move(nodes)) {
  // One node that gives a frame is enough, because only the x axis, from p1 towards p2, is used.
  for (std::int32_t n : nodes_.nodes()) {
    Mat3 m;
    if (BuildAxesFromPoints(p1, p2, positionOf(state.store.node(n)), m)) {
      direction_ = m.column(0);
      hasFrame_ = true;
      break;
    }
  }
}

void AlongLineSession::step(double shift, std::int32_t index) {
  if (!hasFrame_) return;
  total_ += shift;
  const Vec3 move = shift * direction_;
  nodes_.transform([&move](const Vec3& p) { return p + move; }, index);
  nodes_.projectNodes();
}

void NodesAlongLineCommands::PromptMovedNodes() {
  if (s_.view.PickPoints.empty()) return;
  s_.pickData.ConstructionPoints = pickedPointPlaces(s_);
  lockPickedPointNodes(s_);
  s_.view.PickPoints.clear();
  askForWorkingNodes(s_, w_, ui_, "które będą przesuwane", "Wybierz węzły do przesuwania");
}

void NodesAlongLineCommands::MoveNodesAlongLine() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  const auto& points = s_.pickData.ConstructionPoints;
  // Tested before PickedItems is moved out, so the selection survives this return.
  if (points.size() < 2) return;
  s_.pick.WorkingNodes = std::move(s_.pick.PickedItems);
  s_.pick.PickedItems.clear();
  w_.SetPickMenuItems(false);
  const std::string prompt = s_.pick.CurrentPrompt;
  s_.pick.CurrentPrompt.clear();
  AlongLineSession session(s_, s_.pick.WorkingNodes, points[0], points[1]);
  // Restores the prompt and menu saved above, since endNodeRun is not reached on this path.
  if (!session.hasFrame()) {
    showWarning(ui_, "Nie można obliczyć transformacji", "Zmień definicję prostej");
    s_.pick.WorkingNodes.clear();
    s_.pick.CurrentPrompt = prompt;
    w_.SetPickMenuItems(true);
    w_.redraw();
    return;
  }
  w_.EnableMainButtons(false, false);
  s_.nodeCommands.AlongLineShift = 0;
  w_.redraw();
  if (dialog_) dialog_(session);
  s_.data.CurrentNodeIndex = 0;
  endNodeRun(s_, w_, pick_, ui_, prompt);
}

}  // namespace tarvo
