/*
 * Applies a new analysis step: reads the calculation nodes from .WES again, rebuilds the
 * intermediate points on them and refreshes the results and the view. The step is then kept in the
 * common setting or the job header, and the header is written in both cases.
 */
#include "postra/core/model/working_distance.h"

#include <cstdio>

#include "jobfiles/bound_files.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/later_routines.h"

namespace tarvo {

Status SetWorkingDistance(ResultsState& state, ResultsContext& context, double step, StepScope scope) {
  if (!(step > 0)) return Status::ok();
  ResultsModel& m = state.model;
  const std::size_t N = m.calcNodeCount();
  auto wes = state.job.readFirstRequired(files::kWES, static_cast<std::int64_t>(N));
  if (!wes) return wes.status();
  state.AnalysisStep = step;

  // The calculation nodes as computed, hosts' places included: the
  // intermediate points are built on them.
  m.CalcNodes.resize(N);
  // The flags of the old points go too; the rebuild only appends, and new points would otherwise
  // inherit them.
  m.NodeVisible.resize(N);
  m.NodePickable.resize(N);
  std::fill(m.NodeIndexOfNumber.begin(), m.NodeIndexOfNumber.end(), 0);
  for (std::size_t i = 0; i < N; ++i) {
    const TEquationNodeRec& r = (*wes)[i];
    m.CalcNodes[i] = {r.x, r.y, r.z};
    if (r.node > 0 && static_cast<std::size_t>(r.node) < m.NodeIndexOfNumber.size())
      m.NodeIndexOfNumber[static_cast<std::size_t>(r.node)] = static_cast<std::int32_t>(i + 1);
  }
  // A second pass, since a host may stand later in .WES than the node it carries and is found only
  // once the map is complete.
  for (std::size_t i = 0; i < N; ++i) {
    const int host = m.calcNodeOf((*wes)[i].hostNode);
    if ((*wes)[i].hostNode > 0 && host >= 0) m.CalcNodes[i] = m.CalcNodes[static_cast<std::size_t>(host)];
  }
  m.IntermediatePointCounts.clear();
  // Has to be 0 before the build, because calcNodeCount() subtracts it from a table that now holds
  // just N rows.
  m.IntermediatePointTotal = 0;
  BuildBarIntermediatePoints(m, state.AnalysisStep);

  // The governing variants were those of the old points.
  if (state.job.exists("OBW")) {
    if (Status s = state.job.remove("OBW"); !s) showError(context.ui, s.message());
  }
  state.ContributorMarks.clear();
  state.shown.clear();
  LoadVariantResults(state, context);
  FitViewToModel(state);
  CentreView(state, context.ui);
  context.view.repaint();

  // Cleared first, so that a step kept for all jobs leaves no step of its own in this header.
  state.JobHeader.analysisStep = 0;
  if (scope == StepScope::AllJobs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", step);
    context.settings.RegWriteString(setup_key::kZure, "Odl_Robocza", text);
  } else {
    state.JobHeader.analysisStep = static_cast<float>(step);
  }
  return writeJobHeader(state.job.path("OGL"), state.JobHeader);
}

}  // namespace tarvo
