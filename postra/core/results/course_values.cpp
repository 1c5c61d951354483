/*
 * Turns the current mode and menu ticks into one component and evaluates it at the course nodes
 * through the chart's own range computations, lent the course chains for the call. Node values for
 * maps skip that route and are copied from the displacements already in the state, so those must
 * be loaded first. Both take the displacement component from the same menu lookup.
 */
#include "postra/core/results/course_values.h"

#include <utility>

#include "postra/core/results/path_ranges.h"

namespace tarvo {

namespace {

constexpr ModeItem kComponents[] = {ModeItem::X, ModeItem::Y, ModeItem::Z, ModeItem::Xx, ModeItem::Yy, ModeItem::Zz};

// Runs `compute` on the course chains as if they were the chart's path.
template <typename Compute>
void onCourseChains(ResultsState& state, Compute compute) {
  LaterSubsystemValues& l = state.later;
  // The range computations take their chains from the path members, so the chart's path waits in
  // the course members until the second pair of swaps restores both.
  std::swap(l.PathNodes, l.CourseNodes);
  std::swap(l.PathSegments, l.CourseChainCounts);
  compute();
  std::swap(l.PathNodes, l.CourseNodes);
  std::swap(l.PathSegments, l.CourseChainCounts);
}

}  // namespace

int courseDisplacementComponent(const ResultsState& state) {
  for (int c = 0; c < 6; ++c)
    if (state.resultMenus.item(ResultMenu::Deflections, kComponents[c]).checked) return c + 1;
  return 1;
}

void ComputeCourseValues(ResultsState& state, UserInterface& ui) {
  LaterSubsystemValues& l = state.later;
  // Clearing before the early return keeps values of a removed chain from staying behind.
  l.CourseEntryValues.clear();
  l.CourseValueUnit.clear();
  if (l.CourseNodes.empty()) return;
  ChartChoices choices;
  std::vector<double> values;
  if (state.modes.ReactionMode) {
    const auto& mask = state.model.ReactionComponentMask;
    const bool moments = !state.options.reactionForces && state.options.reactionMoments;
    // Mask entries 0-2 are forces and 3-5 moments: with moments chosen and only entry 4 set, c
    // stops at 1 and component 2 is read.
    const std::size_t first = moments ? 3 : 0;
    choices.reactionMoments = moments;
    for (std::size_t c = 0; c < 3; ++c)
      if (mask[first + c]) {
        choices.reactionComponent = static_cast<int>(c) + 1;
        break;
      }
    onCourseChains(state, [&] { ComputeForceRange(state, choices, ui, values); });
  } else if (state.modes.SubgradeMode) {
    values.assign(l.CourseNodes.size(), 0.0);
    onCourseChains(state, [&] { ComputeSubgradeRange(state, choices, ui, values); });
  } else {
    choices.DeflectionReadoutComponents = {};
    choices.DeflectionReadoutComponents[static_cast<std::size_t>(courseDisplacementComponent(state) - 1)] = 1;
    onCourseChains(state, [&] { ComputeDeflectionRange(state, choices, ui, values); });
  }
  l.CourseEntryValues = std::move(values);
  l.CourseValueUnit = choices.ValueUnit;
}

void PrepareNodeValues(ResultsState& state) {
  LaterSubsystemValues& l = state.later;
  const auto c = static_cast<std::size_t>(courseDisplacementComponent(state) - 1);
  const std::size_t n = state.model.calcNodeCount();
  const auto& shown = state.shown.ShownDisplacements;
  const bool minima = state.variants.CurrentVariant[0] <= 0 &&
                      state.options.envelopeExtent == EnvelopeExtent::OnlyMinimum && shown.size() >= 2 * n;
  // The minima follow the n maxima: with 50 nodes and 100 rows, node k reads row 50 + k.
  const std::size_t offset = minima ? n : 0;
  l.NodeValues.assign(n, 0.0);
  for (std::size_t k = 0; k < n && offset + k < shown.size(); ++k) l.NodeValues[k] = shown[offset + k][c];
  l.NodeValueUnit = c < 3 ? "[mm]" : "[°]";
}

}  // namespace tarvo
