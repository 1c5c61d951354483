// The commands of the charts: their picks' ends and the influence lines'
// case choice. The windows are reached through ResultsView.

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/chart_data.h"
#include "postra/core/results/course_data.h"
#include "postra/core/results/course_values.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/picture_requests.h"

namespace tarvo {

namespace {

// Every moving case taken, no fixed case; the component the influence
// line starts with.
void takeDefaultCases(ResultsState& state) {
  ChartState& chart = state.later.chart;
  const auto& attributes = state.variants.VariantAttributes;
  // Index k stands for variant k + 1. The list is rebuilt in full, so choices from an earlier
  // influence line do not carry over, and a variant without an attribute stays unused.
  chart.InfluenceCaseKinds.assign(static_cast<std::size_t>(std::max(state.variantCount(), 0)),
                                  InfluenceCaseKind::Unused);
  for (std::size_t k = 0; k < chart.InfluenceCaseKinds.size() && k < attributes.size(); ++k)
    if (attributes[k] == 3) chart.InfluenceCaseKinds[k] = InfluenceCaseKind::Moving;
  chart.ChartComponent = 1;
  const int mode = state.later.InfluenceLineMode;
  // Reads the mode, which therefore has to be set before the cases are taken.
  if (mode == kInfluenceDisplacements || mode == kInfluenceReactions) {
    const ModelKind kind = state.JobHeader.kind();
    chart.ChartComponent = kind == ModelKind::StraightBeam || kind == ModelKind::Disc ? 2 : 3;
  }
}

// The supported calculation nodes: those with a support record in .SWR.
std::vector<std::uint8_t> supportedNodes(const ResultsState& state) {
  std::vector<std::uint8_t> out(state.model.calcNodeCount(), 0);
  auto swr = state.job.readFirst(files::kSWR, state.JobHeader.elasticSupportCount);
  // When the file cannot be read no node counts as supported, and a reaction pick is left with no
  // node to take.
  if (!swr) return out;
  for (const TReactionRec& r : *swr)
    if (const int k = state.model.calcNodeOf(r.node); k >= 0 && static_cast<std::size_t>(k) < out.size())
      out[static_cast<std::size_t>(k)] = 1;
  return out;
}

// The case dialog with the side panel off; its cancel ends the command.
bool casesChosen(ResultsState& state, ResultsContext& context) {
  // The buttons stay off when the dialog is accepted, because a pick follows; only the cancel path
  // below turns them on again.
  state.panel.enableMainButtons(false, false);
  context.view.panelChanged();
  takeDefaultCases(state);
  if (context.view.showInfluenceDialog()) return true;
  // Back to zero, the value that FinishChartPath takes for a chart along a path.
  state.later.InfluenceLineMode = 0;
  state.panel.enableMainButtons(true, true);
  context.view.panelChanged();
  return false;
}

}  // namespace

void StartInfluenceLines(ResultsState& state, ResultsContext& context) {
  if (!casesChosen(state, context)) return;
  // Read only after the cases are chosen, since a cancelled dialog resets it.
  const int mode = state.later.InfluenceLineMode;
  startPick(state, context, PendingAction::ChartPick, PickTarget::Nodes, "Wybierz węzeł");
  state.drawing.modes.PathShown = false;
  // Flags are only cleared here, never set, so a node that was already not pickable stays so. A
  // node without a support would later be refused by reactionReading.
  if (mode == kInfluenceReactions) {
    const std::vector<std::uint8_t> supported = supportedNodes(state);
    auto& pickable = state.model.NodePickable;
    for (std::size_t k = 0; k < pickable.size(); ++k)
      if (k >= supported.size() || supported[k] == 0) pickable[k] = 0;
  }
  SetSelectionMode(state, static_cast<int>(SelectionTool::Window));
  context.view.repaint();
}

void StartBarInfluenceLines(ResultsState& state, ResultsContext& context) {
  // Set before the dialog, as takeDefaultCases picks the starting component by this mode.
  state.later.InfluenceLineMode = kInfluenceBarForces;
  if (!casesChosen(state, context)) return;
  startBarInfluencePick(state, context);
}

// Ends the pick of a chart. A bar force line takes nothing from the picked items here: its
// InfluenceNode and InfluenceElement must already be in the state. The other influence lines use
// the first picked node, and a path chart needs at least two. With too few nodes the method
// returns without a message and opens no window.
void FinishChartPath(ResultsState& state, ResultsContext& context) {
  const int mode = state.later.InfluenceLineMode;
  if (mode != kInfluenceBarForces) {
    ApplySelectionTool(state, context.ui);
    const auto& picked = state.pick.PickedItems;
    if (mode > 0) {
      if (picked.empty()) return;
      state.later.chart.InfluenceNode = picked.front();
    } else {
      if (picked.size() < 2) return;
      state.later.PathNodes = picked;
      // The whole pick forms one segment: five picked nodes give the single count 5.
      state.later.PathSegments = {static_cast<std::int32_t>(picked.size())};
      state.drawing.PickedPathNodes = {picked.front(), picked.back()};
    }
  }
  if (!BuildChartData(state, context.ui)) return;
  // Marked only once the data is built, and only for a path chart, as an influence line belongs to
  // one place and not to a path.
  state.drawing.modes.PathShown = mode == 0;
  context.view.showChartWindow();
  context.view.repaint();
}

void FinishDeflectionCourse(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  const auto& picked = state.pick.PickedItems;
  if (picked.empty()) return;
  LaterSubsystemValues& l = state.later;
  // A scale factor of zero means the settings were never filled in, so the defaults are set once
  // and later courses keep what was chosen since.
  if (l.courseSettings.scaleFactor == 0) {
    l.courseSettings.scaleFactor = l.courseSettings.secondFactor = 1;
    const ModelKind kind = state.JobHeader.kind();
    l.courseSettings.outOfPlane = kind == ModelKind::Plate || kind == ModelKind::Solid;
  }
  // Each call adds a chain to those already there. Chains of 3 and then 2 nodes give the counts 3,
  // 2 over one list of 5 nodes, so both lists must grow together.
  l.CourseChainCounts.push_back(static_cast<std::int32_t>(picked.size()));
  l.CourseNodes.insert(l.CourseNodes.end(), picked.begin(), picked.end());
  ComputeCourseValues(state, context.ui);
  state.drawing.modes.CourseOnPicture = true;
  context.view.repaint();
}

void ShowForceCourses(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  // Two places picked and no bar found between them: a pick that ended
  // without a word would look as if it had not been taken.
  if (state.pick.PickedItems.empty() && state.picture.view.PickPoints.size() >= 2) {
    showInformation(context.ui, kNoBarChain);
    return;
  }
  if (!BuildCourse(state, context.ui)) return;
  // The picked chain stays drawn on the picture while its window is open.
  PictureInputs& d = state.drawing;
  d.PickedPath = state.pick.PickedItems;
  // Taken after BuildCourse has succeeded, when the state holds the course whose ends are asked
  // for.
  d.PickedPathNodes = {courseStartNode(state), courseEndNode(state)};
  d.modes.PathShown = true;
  context.view.repaint();
  context.view.showCourseWindow();
  // Cleared once the window call has returned; the second repaint then removes the chain from the
  // picture.
  d.modes.PathShown = false;
  context.view.repaint();
}

}  // namespace tarvo
