#include "postra/core/results/path_ranges.h"

#include <cmath>
#include <numeric>

#include "jobfiles/bound_files.h"
#include "postra/core/results/model_scale.h"

namespace tarvo {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The engine's leading component, 0 (each alone) for anything out of range.
int leadOf(std::uint8_t byte, int components) { return byte <= components ? byte : 0; }

double designed(const ResultsState& state, std::int32_t variant, double value) {
  if (!state.options.designValues) return value;
  const auto& v = state.variants;
  const auto i = static_cast<std::size_t>(variant - 1);
  const auto& factors = value >= 0 ? v.PlusFactors : v.MinusFactors;
  return i < factors.size() ? value * factors[i] : value;
}

// The envelope of `rows` (one row per variant, per path entry) into `out`;
// scales[k] is the model-wide scale of the quantity in the units of entry k.
void combine(ResultsState& state, const std::vector<std::vector<PointRow>>& perNode,
             const std::vector<PointRow>& scales, int component, int lead, std::vector<double>& out) {
  CombinationEngine& engine = state.combination;
  engine.prepare(state.variants, state.options.envelopeMode, state.options.envelopeRule);
  const std::size_t n = perNode.size();
  const EnvelopeExtent extent = state.options.envelopeExtent;
  out.assign(extent == EnvelopeExtent::Together ? 2 * n : n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    engine.PointValues = perNode[k];
    engine.ComponentScale = scales[k];
    PointRow max{}, min{};
    if (!engine.CombineAtPoint(6, lead, max, min)) continue;
    const auto c = static_cast<std::size_t>(component - 1);
    if (extent == EnvelopeExtent::OnlyMaximum) out[k] = max[c];
    else if (extent == EnvelopeExtent::OnlyMinimum) out[k] = min[c];
    else {
      out[k] = max[c];
      out[n + k] = min[c];
    }
  }
}

bool pathNodeValid(const ResultsState& state, std::int32_t k) {
  return k >= 1 && static_cast<std::size_t>(k) <= state.model.calcNodeCount();
}

}  // namespace

void SetDeflectionComponents(ResultsState& state, ChartChoices& chart) {
  const int checked = std::accumulate(chart.deflectionChecks.begin(), chart.deflectionChecks.end(), 0);
  if (state.options.fullMenu && checked != 1) return;
  chart.DeflectionReadoutComponents = chart.deflectionChecks;
}

void ComputeDeflectionRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out) {
  out.clear();
  int component = 1;
  for (int c = 2; c <= 6; ++c)
    if (chart.DeflectionReadoutComponents[static_cast<std::size_t>(c - 1)] != 0) {
      component = c;
      break;
    }
  const double factor = component <= 3 ? 1000.0 : kDegreesPerRadian;
  const auto nodes = static_cast<std::size_t>(state.model.calcNodeCount());
  const auto& path = state.later.PathNodes;
  for (std::int32_t k : path)
    if (!pathNodeValid(state, k)) return;
  const JobFile<TNodeDisplacementRec>& file = state.dynamics ? files::kPRD : files::kPRS;
  auto all = state.job.readAll(file);
  if (!all) {
    showError(ui, all.message());
    return;
  }
  auto value = [&](std::int32_t variant, std::int32_t k, double& v) {
    const std::size_t record = static_cast<std::size_t>(variant - 1) * nodes + static_cast<std::size_t>(k - 1);
    if (record >= all->size()) return false;
    v = (*all)[record].values[static_cast<std::size_t>(component - 1)] * factor;
    return true;
  };
  auto damaged = [&] {
    out.clear();
    showError(ui, "Plik " + state.job.path(file.extension()).string() + " jest uszkodzony");
  };
  const std::int32_t variant = state.variants.CurrentVariant[0];
  if (state.dynamics || variant > 0) {
    for (std::int32_t k : path) {
      double v = 0;
      if (!value(variant, k, v)) return damaged();
      out.push_back(state.dynamics ? v : designed(state, variant, v));
    }
    chart.ValueUnit = state.dynamics ? "" : component <= 3 ? "mm" : "°";
    return;
  }
  std::vector<std::vector<PointRow>> perNode(path.size(), std::vector<PointRow>(static_cast<std::size_t>(state.variantCount())));
  for (std::size_t i = 0; i < path.size(); ++i)
    for (std::int32_t v = 1; v <= state.variantCount(); ++v) {
      PointRow& row = perNode[i][static_cast<std::size_t>(v - 1)];
      const std::size_t record = static_cast<std::size_t>(v - 1) * nodes + static_cast<std::size_t>(path[i] - 1);
      if (record >= all->size()) return damaged();
      for (std::size_t c = 0; c < 6; ++c) row[c] = (*all)[record].values[c] * (c < 3 ? 1000.0 : kDegreesPerRadian);
    }
  PointRow scale = *keptScale(state, ScaledQuantity::Displacements,
                              [&] { return Result<PointRow>(displacementScale(state.variants, *all, nodes)); });
  for (std::size_t c = 0; c < 6; ++c) scale[c] *= c < 3 ? 1000.0 : kDegreesPerRadian;
  combine(state, perNode, std::vector<PointRow>(path.size(), scale), component,
          leadOf(state.JobHeader.displacementEnvelopeLead, 6), out);
  chart.ValueUnit = component <= 3 ? "mm" : "°";
}

void ComputeForceRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out) {
  out.clear();
  const auto& path = state.later.PathNodes;
  for (std::int32_t k : path)
    if (!pathNodeValid(state, k)) return;
  const std::int32_t supports = state.JobHeader.elasticSupportCount;
  auto all = state.job.readAll(files::kSWR);
  if (!all) {
    showError(ui, all.message());
    return;
  }
  if (supports <= 0 || all->size() < static_cast<std::size_t>(supports)) {
    showError(ui, "Plik " + state.job.path("SWR").string() + " jest uszkodzony");
    return;
  }
  // Record number (1-based) of each calculation node's support; .SWR names
  // model nodes.
  std::vector<std::int32_t> recordOf(state.model.calcNodeCount() + 1, 0);
  for (std::int32_t r = 1; r <= supports; ++r)
    if (int k = state.model.calcNodeOf((*all)[static_cast<std::size_t>(r - 1)].node); k >= 0)
      recordOf[static_cast<std::size_t>(k + 1)] = r;

  // The length of path each node carries.
  std::vector<double> length(path.size(), 1.0);
  if (chart.unitReactions) {
    auto distance = [&](std::size_t a, std::size_t b) {
      const Vec3 d = state.model.CalcNodes[static_cast<std::size_t>(path[a] - 1)] -
                     state.model.CalcNodes[static_cast<std::size_t>(path[b] - 1)];
      return norm(d);
    };
    std::size_t first = 0;
    const std::vector<std::int32_t> segments =
        state.later.PathSegments.empty() ? std::vector<std::int32_t>{static_cast<std::int32_t>(path.size())}
                                         : state.later.PathSegments;
    for (std::int32_t count : segments) {
      const std::size_t last = std::min(path.size(), first + static_cast<std::size_t>(std::max(count, 0))) ;
      for (std::size_t i = first; i < last; ++i) {
        double l = 0;
        if (i > first) l += distance(i, i - 1) / 2;
        if (i + 1 < last) l += distance(i, i + 1) / 2;
        length[i] = l == 0 ? 1.0 : l;
      }
      first = last;
    }
  }
  const auto component = static_cast<std::size_t>(std::clamp(chart.reactionComponent, 1, 3) - 1 + (chart.reactionMoments ? 3 : 0));
  auto reaction = [&](std::int32_t variant, std::size_t i, double& v) {
    const std::int32_t r = recordOf[static_cast<std::size_t>(path[i])];
    v = 0;
    if (r == 0) return true;
    const std::size_t record = static_cast<std::size_t>(variant - 1) * static_cast<std::size_t>(supports) +
                               static_cast<std::size_t>(r - 1);
    if (record >= all->size()) return false;
    v = (*all)[record].reactions[component] / length[i];
    return true;
  };
  auto damaged = [&] {
    out.clear();
    showError(ui, "Plik " + state.job.path("SWR").string() + " jest uszkodzony");
  };
  const std::int32_t variant = state.variants.CurrentVariant[0];
  if (variant > 0) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      double v = 0;
      if (!reaction(variant, i, v)) return damaged();
      v = designed(state, variant, v);
      out.push_back(std::fabs(v) < state.JobHeader.minimumNumber ? 0.0 : v);
    }
  } else {
    std::vector<std::vector<PointRow>> perNode(path.size(), std::vector<PointRow>(static_cast<std::size_t>(state.variantCount())));
    for (std::size_t i = 0; i < path.size(); ++i)
      for (std::int32_t v = 1; v <= state.variantCount(); ++v) {
        PointRow& row = perNode[i][static_cast<std::size_t>(v - 1)];
        const std::int32_t r = recordOf[static_cast<std::size_t>(path[i])];
        if (r == 0) continue;
        const std::size_t record = static_cast<std::size_t>(v - 1) * static_cast<std::size_t>(supports) +
                                   static_cast<std::size_t>(r - 1);
        if (record >= all->size()) return damaged();
        for (std::size_t c = 0; c < 6; ++c) row[c] = (*all)[record].reactions[c] / length[i];
      }
    const PointRow scale = *keptScale(state, ScaledQuantity::Reactions, [&] {
      return Result<PointRow>(reactionScale(state.variants, *all, static_cast<std::size_t>(supports)));
    });
    // A reaction per metre of path: its noise is the reaction's over the length.
    std::vector<PointRow> scales(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
      for (std::size_t c = 0; c < 6; ++c) scales[i][c] = scale[c] / length[i];
    combine(state, perNode, scales, static_cast<int>(component + 1), leadOf(state.JobHeader.reactionEnvelopeLead, 6),
            out);
  }
  chart.ValueUnit = chart.reactionMoments ? "kNm" : "kN";
  if (chart.unitReactions) chart.ValueUnit += "/m";
}

Result<std::vector<double>> layeredSubgradeNodeValues(const ResultsState& state) {
  std::vector<double> out;
  if (!state.job.exists("WGR")) return out;
  auto springs = state.job.readAll(files::kWGR);
  if (!springs) return springs.status();
  out.assign(state.model.CalcNodes.size(), 0.0);
  for (const TSubsoilSpringRec& s : *springs) {
    // A spring without a second value gives its node no ratio.
    if (s.reactionRatio == 0) continue;
    const int k = state.model.calcNodeOf(s.node);
    if (k >= 0 && static_cast<std::size_t>(k) < out.size()) out[static_cast<std::size_t>(k)] = s.stiffness / s.reactionRatio;
  }
  return out;
}

void ComputeSubgradeRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out) {
  const auto& path = state.later.PathNodes;
  if (path.empty()) return;
  if (state.job.exists("WGR")) {
    auto values = layeredSubgradeNodeValues(state);
    if (!values) {
      out.clear();
      showError(ui, values.status().message());
      return;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
      const auto k = static_cast<std::size_t>(path[i] - 1);
      if (path[i] < 1 || k >= values->size() || (*values)[k] == 0) continue;
      if (out.size() < path.size()) out.resize(path.size(), 0.0);
      out[i] = (*values)[k];
    }
  }
  chart.ValueUnit = "kPa";
}

}  // namespace tarvo
