/*
 * Turns the 1-based numbers of the files into 0-based rows and derives bar midpoints, extents,
 * intermediate points and bar visibility from the calculation tables. CalcNodes holds the
 * calculation nodes first and the intermediate points behind them, bar by bar, so
 * IntermediatePointTotal marks the border that calcNodeCount() reads. BuildBarIntermediatePoints
 * appends behind that border, and firstPointRow() finds a bar's rows again from the counts it
 * leaves. A rebuild needs the old points cut off and the total set to 0 first.
 */
#include "postra/core/model/results_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo {

int ResultsModel::calcNodeOf(std::int64_t modelNode) const {
  if (modelNode <= 0 || modelNode >= static_cast<std::int64_t>(NodeIndexOfNumber.size())) return -1;
  const std::int32_t index = NodeIndexOfNumber[static_cast<std::size_t>(modelNode)];
  // An entry past the calculation nodes counts as none, so a returned row can index CalcNodes and
  // is never an intermediate point.
  if (index <= 0 || static_cast<std::size_t>(index) > calcNodeCount()) return -1;
  return index - 1;
}

int ResultsModel::calcBarOf(std::int64_t barNumber) const {
  if (barNumber <= 0 || barNumber >= static_cast<std::int64_t>(BarIndexOfNumber.size())) return -1;
  const std::int32_t index = BarIndexOfNumber[static_cast<std::size_t>(barNumber)];
  if (index <= 0 || static_cast<std::size_t>(index) > CalcBars.size()) return -1;
  return index - 1;
}

std::size_t ResultsModel::firstPointRow(std::size_t bar) const {
  std::size_t row = calcNodeCount();
  // Adds up the counts of the bars before this one. With 10 calculation nodes and counts 3, 0, 2
  // the points of the third bar (k = 2) start at row 13.
  for (std::size_t k = 0; k < bar && k < IntermediatePointCounts.size(); ++k)
    row += static_cast<std::size_t>(IntermediatePointCounts[k]);
  return row;
}

namespace {

// The end node of a calculation bar as a 0-based row of CalcNodes, or -1
// when the bar names no calculation node.
int endRow(const ResultsModel& m, std::int32_t calcNode) {
  if (calcNode <= 0 || static_cast<std::size_t>(calcNode) > m.calcNodeCount()) return -1;
  return calcNode - 1;
}

}  // namespace

void ComputeBarCentres(ResultsModel& model) {
  model.BarCentres.assign(model.CalcBars.size(), Vec3{});
  for (std::size_t k = 0; k < model.CalcBars.size(); ++k) {
    const int a = endRow(model, model.CalcBars[k].firstNode);
    const int b = endRow(model, model.CalcBars[k].secondNode);
    // Such a bar keeps the zero vector, so the table still has one entry per bar.
    if (a < 0 || b < 0) continue;
    model.BarCentres[k] = 0.5 * (model.CalcNodes[static_cast<std::size_t>(a)] + model.CalcNodes[static_cast<std::size_t>(b)]);
  }
}

void ComputeModelExtents(ResultsModel& model) {
  std::array<double, 6>& e = model.ModelExtents;
  // The bounds start reversed, so the first node replaces both of each pair; without nodes every
  // minimum stays above its maximum.
  e = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (std::size_t i = 0; i < model.calcNodeCount(); ++i)
    for (int c = 0; c < 3; ++c) {
      const double v = model.CalcNodes[i][c];
      if (v < e[static_cast<std::size_t>(2 * c)]) e[static_cast<std::size_t>(2 * c)] = v;
      if (v > e[static_cast<std::size_t>(2 * c + 1)]) e[static_cast<std::size_t>(2 * c + 1)] = v;
    }
}

void BuildBarIntermediatePoints(ResultsModel& model, double& analysisStep) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(analysisStep > 0) || !std::isfinite(analysisStep)) analysisStep = 0.5;
  analysisStep = std::max(analysisStep, kSmallestAnalysisStep);
  const double step = analysisStep;
  model.IntermediatePointCounts.assign(model.CalcBars.size(), 0);
  for (std::size_t k = 0; k < model.CalcBars.size(); ++k) {
    const int a = endRow(model, model.CalcBars[k].firstNode);
    const int b = endRow(model, model.CalcBars[k].secondNode);
    if (a < 0 || b < 0) continue;
    // Held by value, because the push_back below may move the storage of CalcNodes.
    const Vec3 start = model.CalcNodes[static_cast<std::size_t>(a)];
    const Vec3 d = model.CalcNodes[static_cast<std::size_t>(b)] - start;
    const double length = norm(d);
    if (!(length > step)) continue;
    // Counted in floating point first: a far node would overflow any
    // integer, and its bar is drawn coarser rather than not at all.
    const double whole = std::floor(length / step);
    std::int64_t n = kMostPointsPerBar;
    if (whole <= static_cast<double>(kMostPointsPerBar)) {
      const auto m = static_cast<std::int64_t>(whole);
      // An exact multiple needs one point fewer. With a step of 0.5, a bar of 2.0 has 4 whole
      // steps and gets 3 points; one of 2.2 gets 4 points with gaps of 0.44.
      n = static_cast<double>(m) * step >= length ? m - 1 : m;
    }
    // The total counts in 32 bits: a model that would pass it keeps the
    // points it has.
    n = std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max() - model.IntermediatePointTotal);
    for (std::int64_t j = 1; j <= n; ++j)
      model.CalcNodes.push_back(start + (static_cast<double>(j) / static_cast<double>(n + 1)) * d);
    model.IntermediatePointCounts[k] = static_cast<std::int32_t>(n);
    // Raised by just what was appended, so calcNodeCount() stays the same for the bars still to
    // come.
    model.IntermediatePointTotal += static_cast<std::int32_t>(n);
  }
  // Flags of the calculation nodes keep their values; those of new points start at 0.
  model.NodeVisible.resize(model.CalcNodes.size(), 0);
  model.NodePickable.resize(model.CalcNodes.size(), 0);
}

bool IsBarShown(const ResultsModel& model, std::size_t bar) {
  // Without visibility tables no bar counts as shown.
  if (model.BarVisible.empty() || model.NodeVisible.empty()) return false;
  if (bar == 0 || bar > model.CalcBars.size()) return false;
  const std::size_t k = bar - 1;
  if (!model.BarsSwitchedOff.empty() && model.BarsSwitchedOff[k] == 1) return false;
  const TBarRec& b = model.CalcBars[k];
  const int first = endRow(model, b.firstNode);
  const int second = endRow(model, b.secondNode);
  if (first < 0 || second < 0 || model.BarVisible[k] != 1) return false;
  return model.NodeVisible[static_cast<std::size_t>(first)] == 1 && model.NodeVisible[static_cast<std::size_t>(second)] == 1;
}

}  // namespace tarvo
