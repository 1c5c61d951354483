#include "postra/core/state/pick_protocol.h"

#include "jobfiles/bound_files.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/picture_requests.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

namespace {

using Finish = void (*)(ResultsState&, ResultsContext&);

struct DispatchRow {
  PendingAction action;
  Finish finish;
};

// Rows 2 to 24 in dispatch order; the fragment row has no finish routine
// of its own (the keep/remove menu applies it).
constexpr DispatchRow kDispatchRows[] = {
    {PendingAction::ZoomWindow, [](ResultsState&, ResultsContext& c) { c.view.finishZoomWindow(); }},
    {PendingAction::CoordinateReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::RemoveCoordinateReadouts, [](ResultsState& s, ResultsContext& c) { RemoveCoordinateReadouts(s, c); }},
    {PendingAction::DistanceReadout, [](ResultsState& s, ResultsContext& c) { AddDistanceReadout(s, c); }},
    {PendingAction::NewDimension, [](ResultsState& s, ResultsContext& c) { PlaceDimension(s, c); }},
    {PendingAction::RemoveDimension, [](ResultsState& s, ResultsContext& c) { RemoveDimension(s, c); }},
    {PendingAction::DeflectionReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::DeflectionList, [](ResultsState& s, ResultsContext& c) { ListDeflections(s, c); }},
    {PendingAction::DeflectionArrow, [](ResultsState& s, ResultsContext& c) { FinishDeflectionArrow(s, c); }},
    {PendingAction::ChartPick, [](ResultsState& s, ResultsContext& c) { FinishChartPath(s, c); }},
    {PendingAction::ForceReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::ForceList, [](ResultsState& s, ResultsContext& c) { ListBarForces(s, c, BarQuantity::Forces); }},
    {PendingAction::BarInfluenceLines, [](ResultsState& s, ResultsContext& c) { FinishElementPick(s, c); }},
    {PendingAction::Courses, [](ResultsState& s, ResultsContext& c) { ShowForceCourses(s, c); }},
    {PendingAction::DiagramFlip, [](ResultsState& s, ResultsContext& c) { FlipBarDiagrams(s, c); }},
    {PendingAction::StressReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::StressList, [](ResultsState& s, ResultsContext& c) { ListBarForces(s, c, BarQuantity::Stresses); }},
    {PendingAction::ReactionReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::ReactionList, [](ResultsState& s, ResultsContext& c) { ListReactions(s, c); }},
    {PendingAction::SubgradeReadout, [](ResultsState& s, ResultsContext& c) { FinishSelection(s, c); }},
    {PendingAction::SubgradeList, [](ResultsState& s, ResultsContext& c) { ListSubgradeReactions(s, c); }},
    {PendingAction::CriticalForces, [](ResultsState& s, ResultsContext& c) { FinishCriticalForces(s, c); }},
    {PendingAction::CoursePick, [](ResultsState& s, ResultsContext& c) { FinishDeflectionCourse(s, c); }},
};
static_assert(std::size(kDispatchRows) == kPendingActionCount - 1);

void showWriteFailure(ResultsContext& context, const Status& status) {
  showError(context.ui, status.message());
}

Status writeWallNodes(const ResultsState& state) {
  std::vector<TWallNodeRec> records;
  records.reserve(state.WallNodes.size());
  for (std::int32_t node : state.WallNodes) records.push_back(TWallNodeRec{node});
  return state.job.typed(files::kSSC).rewrite(records);
}

Status writeDiagramSides(const ResultsState& state) {
  std::vector<TDiagramSideRec> records(static_cast<std::size_t>(std::max(0, state.JobHeader.activeBarCount)));
  for (std::size_t k = 0; k < records.size() && k < state.DiagramSideFlags.size(); ++k)
    records[k].side = state.DiagramSideFlags[k];
  return state.job.typed(files::kZKB).rewrite(records);
}

}  // namespace

bool isPending(const ResultsState& state, PendingAction action) {
  const bool own = state.pick.flag(action);
  switch (action) {
    case PendingAction::ZoomWindow: return own || state.picture.zoom.ZoomWindowActive;
    // The influence lines of bar forces finish through their own row, which
    // sets the bar from the picked node.
    case PendingAction::ChartPick:
      return own || state.later.ChartPickActive ||
             (state.later.InfluenceLineMode > 0 && !state.pick.flag(PendingAction::BarInfluenceLines));
    case PendingAction::CoursePick: return own || state.later.CoursePickActive;
    default: return own;
  }
}

void startPick(ResultsState& state, ResultsContext& context, PendingAction action, PickTarget target,
               std::string_view prompt) {
  PickState& pick = state.pick;
  state.later.PickActive = true;
  state.picture.pickRunning = true;
  pick.PickNodes = target == PickTarget::Nodes;
  pick.PickElements = target == PickTarget::Bars;
  pick.flag(action) = true;
  state.later.ShowToolInPrompt = true;
  state.later.selectionTool = static_cast<int>(SelectionTool::Window);
  state.later.offeredTools = 0;
  state.picture.view.PickPoints.clear();
  makeShownNodesPickable(state);
  makeShownBarsPickable(state);
  pick.PickedItems.clear();
  state.panel.enableMainButtons(false, false);
  state.panel.setPickMenuItems(true);
  pick.CurrentPrompt = std::string(prompt);
  context.view.panelChanged();
  context.view.repaint();
}

DispatchOutcome ZakonczDzialania(ResultsState& state, ResultsContext& context) {
  DispatchOutcome outcome;
  if (!state.later.PickActive && !state.picture.pickRunning) return outcome;
  PickState& pick = state.pick;
  if (isPending(state, PendingAction::Fragment)) {
    pick.MenuPoint = pick.cursor;
    outcome.keepOrRemoveMenu = true;
    return outcome;
  }
  for (const DispatchRow& row : kDispatchRows) {
    if (!isPending(state, row.action)) continue;
    row.finish(state, context);
    outcome.ran = row.action;
    break;
  }
  state.picture.view.PickPoints.clear();
  if (pick.FinishAfterDispatch) {
    ZakonczWyborClick(state, context);
    outcome.modeEnded = true;
  }
  return outcome;
}

void ZakonczWyborClick(ResultsState& state, ResultsContext& context) {
  PickState& pick = state.pick;
  context.view.setBusy(true);
  if (!state.WallNodes.empty()) {
    if (Status s = writeWallNodes(state); !s.isOk()) showWriteFailure(context, s);
  }
  if (state.variants.CurrentVariant[0] == 0 && state.variantCount() == 1) state.variants.CurrentVariant[0] = 1;
  context.view.hideLegend();
  state.picture.view.PickPoints.clear();
  pick.PickedItems.clear();
  state.panel.setPickMenuItems(false);
  pick.CurrentPrompt.clear();
  state.later.InfluenceLineMode = 0;
  state.later.ReadoutFinishCount = 0;
  state.later.ChartPickActive = false;
  state.later.PathNodes.clear();
  state.later.PathSegments.clear();
  pick.cursor = {};
  pick.windowDrag = false;

  const bool flipRan = pick.flag(PendingAction::DiagramFlip);
  for (int k = 1; k <= kPendingActionCount; ++k) {
    const auto action = static_cast<PendingAction>(k);
    if (action == PendingAction::ZoomWindow || action == PendingAction::SubgradeList ||
        action == PendingAction::CoursePick || action == PendingAction::DiagramFlip)
      continue;
    pick.flag(action) = false;
  }
  state.later.PickActive = false;
  state.picture.pickRunning = state.picture.zoom.ZoomWindowActive;
  pick.PickNodes = pick.PickElements = false;
  pick.FinishAfterDispatch = false;
  pick.dimensionPlacing = false;

  state.panel.criticalForcePick = false;
  state.panel.shown(ResultButton::Wyboczenie) = false;

  if (flipRan) {
    if (Status s = writeDiagramSides(state); !s.isOk()) showWriteFailure(context, s);
    pick.flag(PendingAction::DiagramFlip) = false;
  }
  state.panel.enableMainButtons(true, true);
  context.view.setBusy(false);
  context.view.panelChanged();
  context.view.repaint();
}

void StartDiagramFlip(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Siły wewnętrzne/Odwróć wykres", false);
  startPick(state, context, PendingAction::DiagramFlip, PickTarget::Bars, "Wybierz belki do odwrócenia wykresu");
}

void FlipBarDiagrams(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  if (state.pick.PickedItems.empty()) return;
  for (std::int32_t bar : state.pick.PickedItems) {
    if (bar < 1 || static_cast<std::size_t>(bar) > state.DiagramSideFlags.size()) continue;
    std::int8_t& side = state.DiagramSideFlags[static_cast<std::size_t>(bar) - 1];
    side = static_cast<std::int8_t>(side < 0 ? 1 : -1);
  }
  context.view.repaint();
}

void RemoveDiagramSideChanges(ResultsState& state, ResultsContext& context) {
  if (state.job.exists("ZKB")) {
    if (Status s = state.job.remove("ZKB"); !s.isOk()) showError(context.ui, s.message());
  }
  for (std::int8_t& side : state.DiagramSideFlags) side = 1;
  state.options.twoSides = true;
  context.view.repaint();
}

void applyFragmentChoice(ResultsState& state, ResultsContext& context, bool keep) {
  state.pick.keepFragment = keep;
  switch (state.pick.fragmentKind) {
    case FragmentKind::Window: ApplyFragmentPick(state, context); break;
    case FragmentKind::Plane: ApplyFragmentPlane(state, context); break;
    case FragmentKind::Cylinder: ApplyFragmentCylinder(state, context); break;
    case FragmentKind::Cone: ApplyFragmentCone(state, context); break;
  }
}

void continueLastWall(ResultsState& state) {
  if (state.WallNodes.empty()) return;
  const std::int32_t node = state.WallNodes.back();
  PickPoint point;
  point.number = node;
  const auto& screen = state.picture.view.NodeScreenPoints;
  if (node >= 1 && static_cast<std::size_t>(node) <= screen.size()) point.screen = screen[node - 1];
  if (node >= 1 && static_cast<std::size_t>(node) <= state.model.CalcNodes.size())
    point.model = state.model.CalcNodes[node - 1];
  state.picture.view.PickPoints.assign(1, point);
}

bool readWallNodes(ResultsState& state) {
  if (!state.job.exists("SSC")) return false;
  auto records = state.job.readAll(files::kSSC);
  if (!records.isOk()) return false;
  const auto nodes = static_cast<std::int64_t>(state.model.calcNodeCount());
  state.WallNodes.clear();
  for (const TWallNodeRec& r : *records)
    if (r.node >= 1 && r.node <= nodes) state.WallNodes.push_back(r.node);
  return true;
}

}  // namespace tarvo
