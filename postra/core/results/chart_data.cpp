/*
 * Builds the curves of the chart window as one list of points, ChartPoints, with the length of
 * each curve in ChartCurveCounts. BuildChartData chooses between two ways: an influence line,
 * which reads one place in every variant, and a path chart, which reads one variant or envelope
 * along the picked nodes. The path builders append their curves, and the mean lines and the
 * division by length then work on that same list. The two lists have to stay in step, because a
 * curve's first point is found only by adding up the counts before it. RebuildChartData repeats
 * the work after a change of choices without resetting component and variant.
 */
#include "postra/core/results/chart_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>

#include "jobfiles/bound_files.h"
#include "postra/core/results/path_ranges.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"

namespace tarvo {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

ModelKind kindOf(const ResultsState& state) { return state.JobHeader.kind(); }

// Runs `build` with the shown variant and the envelope part of `part`,
// leaving the state's own choice as it was.
template <typename Build>
void withPart(ResultsState& state, int part, Build build) {
  // The range readers take variant and envelope extent from the state and not as arguments, so
  // both are saved here, replaced for the call and put back after it. A positive part is a variant
  // number; otherwise variant 0 selects the envelope and the extent says which half.
  const std::int32_t shown = state.variants.CurrentVariant[0];
  const EnvelopeExtent extent = state.options.envelopeExtent;
  if (part > 0) {
    state.variants.CurrentVariant[0] = part;
  } else {
    state.variants.CurrentVariant[0] = 0;
    state.options.envelopeExtent = part == kEnvelopeMaximum   ? EnvelopeExtent::OnlyMaximum
                                   : part == kEnvelopeMinimum ? EnvelopeExtent::OnlyMinimum
                                                              : EnvelopeExtent::Together;
  }
  build();
  state.variants.CurrentVariant[0] = shown;
  state.options.envelopeExtent = extent;
}

// Appends the curves of `values` (one curve, or maximum then minimum when
// it holds twice the path) over `distances`.
void appendCurves(ResultsState& state, const std::vector<double>& distances, const std::vector<double>& values,
                  int part) {
  // With both envelope halves, `values` holds the maxima of the whole path and then the minima:
  // for 4 nodes the second curve reads entries 4 to 7. Each curve gets a point for each distance,
  // with 0 where a value is missing, so its count always matches the points added.
  const std::size_t n = distances.size();
  const int curves = part == kEnvelopeBoth ? 2 : 1;
  for (int c = 0; c < curves; ++c) {
    state.later.ChartCurveCounts.push_back(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(c) * n + i;
      state.later.chart.ChartPoints.push_back({distances[i], k < values.size() ? values[k] : 0.0});
    }
  }
}

// The factor follows the sign of the stored value. Variants count from 1; variant 0 would wrap to
// a huge index, and any index past the table gives the neutral factor 1.
double caseFactor(const ResultsState& state, std::int32_t variant, double value) {
  const auto i = static_cast<std::size_t>(variant - 1);
  const auto& factors = value > 0 ? state.variants.PlusFactors : state.variants.MinusFactors;
  return i < factors.size() ? factors[i] : 1.0;
}

// A reading refused with its reason already shown to the user.
Status shownRefusal() { return Status::invalid({}); }

// The stored value of the influence place in every variant (v at v - 1),
// empty where its record is missing, and what a chart unit is of it.
struct InfluenceReading {
  // The stored value times this gives the chart's value, sign change included.
  double unit = 1;
  std::vector<std::optional<double>> values;
  std::string file;  // named when a record is missing
};

// Record `item` of `perVariant` in each variant, read by `value`.
template <typename Rec, typename Value>
void readPerVariant(const ResultsState& state, const std::vector<Rec>& all, std::size_t perVariant,
                    std::optional<std::size_t> item, Value value, InfluenceReading& out) {
  // Records lie variant after variant, `perVariant` in each, so item 3 of 10 in the third variant
  // is record 2 * 10 + 3 = 23. Without an item, or past the end of the file, the value stays
  // empty, and ComputeInfluenceLine reports that for a chosen case.
  out.values.assign(variantTotal(state), std::nullopt);
  if (!item) return;
  for (std::size_t v = 0; v < out.values.size(); ++v)
    if (const std::size_t r = v * perVariant + *item; r < all.size()) out.values[v] = value(all[r]);
}

Result<InfluenceReading> displacementReading(const ResultsState& state, int c) {
  auto all = state.job.readAll(files::kPRS);
  if (!all) return all.status();
  // Components 1 to 3 are charted as 1000 times the stored value, components 4 to 6 turned from
  // radians into degrees.
  InfluenceReading out{c <= 3 ? 1000.0 : kDegreesPerRadian, {}, "PRS"};
  // Node numbers start at 1. Node 0 wraps to a huge index, which the check against the node count
  // below rejects.
  const auto node = static_cast<std::size_t>(state.later.chart.InfluenceNode - 1);
  const std::size_t nodes = state.model.calcNodeCount();
  const bool valid = c >= 1 && c <= 6 && node < nodes;
  readPerVariant(state, *all, nodes, valid ? std::optional(node) : std::nullopt,
                 [c](const TNodeDisplacementRec& r) { return r.values[static_cast<std::size_t>(c - 1)]; }, out);
  return out;
}

Result<InfluenceReading> barForceReading(const ResultsState& state, int c) {
  auto all = state.job.readAll(files::kSWB);
  if (!all) return all.status();
  // Shear forces as stored, axial forces and moments turned to the chart's sign.
  InfluenceReading out{c == 2 || c == 3 ? 1.0 : -1.0, {}, "SWB"};
  const std::size_t bars = state.model.CalcBars.size();
  const auto bar = static_cast<std::size_t>(state.later.InfluenceElement - 1);
  // A bad component or bar is not refused here: it leaves each variant empty, which ends in the
  // message about the file.
  if (c < 1 || c > 6 || bar >= bars) {
    readPerVariant(state, *all, bars, std::nullopt, [](const TBarForcesRec&) { return 0.0; }, out);
    return out;
  }
  // A frame's bar picked at its second end charts that end's forces.
  const TBarRec& b = state.model.CalcBars[bar];
  const bool secondEnd = static_cast<int>(kindOf(state)) > 2 && b.firstNodeNumber() != state.later.chart.InfluenceNode;
  // The first six of a bar's stored forces belong to its first end and the next six to its second,
  // so component 5 at the second end is entry 4 + 6 = 10.
  const auto k = static_cast<std::size_t>(c - 1 + (secondEnd ? 6 : 0));
  readPerVariant(state, *all, bars, bar, [k](const TBarForcesRec& r) { return r.endForces[k]; }, out);
  return out;
}

// The reaction component of the picked support node, as stored.
Result<InfluenceReading> reactionReading(const ResultsState& state, int c, UserInterface& ui) {
  const auto supports = static_cast<std::size_t>(std::max(state.JobHeader.elasticSupportCount, 0));
  auto all = readAllVariants(state, files::kSWR, supports);
  if (!all) return all.status();
  InfluenceReading out{1.0, {}, "SWR"};
  std::optional<std::size_t> record;
  // Only the first variant's records are searched; the position found serves all variants, which
  // relies on the supports keeping their order in each. The + 1 is there because calcNodeOf counts
  // from 0 and the picked node from 1.
  for (std::size_t k = 0; k < supports && k < all->size() && !record; ++k)
    if (state.model.calcNodeOf((*all)[k].node) + 1 == state.later.chart.InfluenceNode) record = k;
  if (!record) {
    showWarning(ui, "W tym węźle nie ma podpory");
    return shownRefusal();
  }
  // A component outside 1 to 6 is brought to the nearest valid one, unlike in the displacement and
  // bar force readings, which leave their values empty.
  const auto k = static_cast<std::size_t>(std::clamp(c, 1, 6) - 1);
  readPerVariant(state, *all, supports, record, [k](const TReactionRec& r) { return r.reactions[k]; }, out);
  return out;
}

// The subgrade pressure at the picked node: the value of the Winkler
// subsoil elements' ends there (their mean where several meet).
Result<InfluenceReading> subgradeReading(const ResultsState& state, int c, UserInterface& ui) {
  if (state.job.exists("WGR")) {
    showWarning(ui, "Linia wpływu odporu podłoża uwarstwionego nie jest obliczana",
                "(odpory sprężyn są zapisane dla jednego wariantu)");
    return shownRefusal();
  }
  // A negative count in the header is taken as no elements, which leads to the warning below and
  // not to a huge size.
  const auto elements = static_cast<std::size_t>(std::max(state.JobHeader.subsoilElementCount, 0));
  auto all = readAllVariants(state, files::kSWG, elements);
  if (!all) return all.status();
  // The ends of the elements at the node: element index and end.
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  // As with the supports, the first variant's records settle which elements meet at the node, and
  // their positions are used again in the other variants.
  for (std::size_t e = 0; e < elements && e < all->size(); ++e) {
    const int bar = state.model.calcBarOf((*all)[e].element);
    if (bar < 0 || static_cast<std::size_t>(bar) >= state.model.CalcBars.size()) continue;
    const TBarRec& b = state.model.CalcBars[static_cast<std::size_t>(bar)];
    if (b.firstNode == state.later.chart.InfluenceNode) ends.push_back({e, 0});
    else if (b.secondNode == state.later.chart.InfluenceNode) ends.push_back({e, 1});
  }
  if (ends.empty()) {
    showWarning(ui, "W tym węźle nie ma podłoża");
    return shownRefusal();
  }
  InfluenceReading out{1.0, std::vector<std::optional<double>>(variantTotal(state)), "SWG"};
  const auto k = static_cast<std::size_t>(std::clamp(c, 1, 3) - 1);
  for (std::size_t v = 0; v < out.values.size(); ++v) {
    double sum = 0;
    // A variant that lacks the record of even one element gets no value, since a mean over the
    // rest would look like a complete result. Two ends with 40 and 60 give 50.
    bool whole = true;
    for (const auto& [e, end] : ends) {
      const std::size_t r = v * elements + e;
      if (r >= all->size()) whole = false;
      else sum += subgradeEndValues((*all)[r], end)[k];
    }
    if (whole) out.values[v] = sum / static_cast<double>(ends.size());
  }
  return out;
}

}  // namespace

// Distances add up from node to node, starting at 0. From (0, 0, 0) to (3, 0, 4) the distance is 5
// in space and 3 in plan, where the height is left out. A node number outside the model adds no
// length but still gets an entry, so the result always has as many entries as the path.
std::vector<double> pathDistances(const ResultsState& state, PathMetric metric) {
  const auto& path = state.later.PathNodes;
  std::vector<double> out;
  out.reserve(path.size());
  double d = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      const std::size_t a = static_cast<std::size_t>(path[i - 1] - 1), b = static_cast<std::size_t>(path[i] - 1);
      if (a < state.model.CalcNodes.size() && b < state.model.CalcNodes.size()) {
        Vec3 step = state.model.CalcNodes[b] - state.model.CalcNodes[a];
        if (metric == PathMetric::Plan) step.z = 0;
        d += norm(step);
      }
    }
    out.push_back(d);
  }
  return out;
}

void BuildDeflectionChart(ResultsState& state, UserInterface& ui, int part) {
  const int component = state.later.chart.ChartComponent;
  const std::vector<double> distances = pathDistances(state, PathMetric::Space);
  ChartChoices choices;
  // Reads one component at a time: the flags are cleared on each call, so that the three calls for
  // the vector length do not mix their components.
  auto range = [&](int c) {
    choices.DeflectionReadoutComponents = {};
    choices.DeflectionReadoutComponents[static_cast<std::size_t>(c - 1)] = 1;
    std::vector<double> out;
    ComputeDeflectionRange(state, choices, ui, out);
    // A mode shape is charted as stored.
    if (state.dynamics)
      for (double& v : out) v /= c <= 3 ? 1000.0 : kDegreesPerRadian;
    return out;
  };
  std::vector<double> values;
  withPart(state, part, [&] {
    if (component >= 1 && component <= 6) {
      values = range(component);
      return;
    }
    // "Moduł": the length of the translations of the one vector (of the
    // envelope's maximum or minimum row, which each component's range
    // takes from the same combination).
    const std::vector<double> x = range(1), y = range(2), z = range(3);
    // Cut to the shortest of the three, so the loop stays within each of them; appendCurves fills
    // what is missing with zeros. Translations of 3, 4 and 12 give 13.
    values.resize(std::min({x.size(), y.size(), z.size()}));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::sqrt(x[i] * x[i] + y[i] * y[i] + z[i] * z[i]);
  });
  appendCurves(state, distances, values, part);
}

void BuildReactionChart(ResultsState& state, UserInterface& ui, int part) {
  const int component = std::clamp(state.later.chart.ChartComponent, 1, 6);
  ChartChoices choices;
  // Components 4 to 6 are the moments about axes 1 to 3, so component 5 becomes component 2 with
  // the moment flag set.
  choices.reactionComponent = component <= 3 ? component : component - 3;
  choices.reactionMoments = component > 3;
  std::vector<double> values;
  withPart(state, part, [&] { ComputeForceRange(state, choices, ui, values); });
  appendCurves(state, pathDistances(state, PathMetric::Space), values, part);
}

void BuildSubgradeChart(ResultsState& state, UserInterface& ui, int part) {
  const ModelKind kind = kindOf(state);
  // These cases measure the path in plan, leaving out differences in height between its nodes.
  const bool plan = state.job.exists("WGR") || kind == ModelKind::Axisymmetric || kind == ModelKind::Disc;
  const std::vector<double> distances = pathDistances(state, plan ? PathMetric::Plan : PathMetric::Space);
  ChartChoices choices;
  // Sized to the path before the reader gets it, one zero for each node.
  std::vector<double> values(distances.size(), 0.0);
  if (part > 0) state.variants.CurrentVariant[0] = part;
  ComputeSubgradeRange(state, choices, ui, values);
  // One set of node values serves both halves of an envelope.
  if (part == kEnvelopeBoth) values.insert(values.end(), values.begin(), values.end());
  appendCurves(state, distances, values, part);
}

// Makes one curve with a point for each moving case. Fixed cases add up to a shift that raises the
// whole curve: values 2, 5 and 3 for moving, fixed and moving cases give the points (0, 7) and (1,
// 8). Returns false when the reading was refused, leaving the chart without curves, and true even
// if some records were missing.
bool ComputeInfluenceLine(ResultsState& state, UserInterface& ui) {
  ChartState& chart = state.later.chart;
  chart.ChartPoints.clear();
  state.later.ChartCurveCounts.clear();
  const int mode = state.later.InfluenceLineMode;
  const int c = chart.ChartComponent;
  Result<InfluenceReading> reading = mode == kInfluenceDisplacements ? displacementReading(state, c)
                                     : mode == kInfluenceBarForces    ? barForceReading(state, c)
                                     : mode == kInfluenceReactions    ? reactionReading(state, c, ui)
                                                                      : subgradeReading(state, c, ui);
  if (!reading) {
    // An empty message means that the reader has already shown its own warning, so a second window
    // is not opened.
    if (!reading.message().empty()) showError(ui, reading.message());
    return false;
  }
  double shift = 0;
  std::int32_t position = 0;
  bool damaged = false;
  for (std::size_t k = 0; k < chart.InfluenceCaseKinds.size(); ++k) {
    const InfluenceCaseKind kind = chart.InfluenceCaseKinds[k];
    if (kind == InfluenceCaseKind::Unused) continue;
    const auto variant = static_cast<std::int32_t>(k + 1);
    double b = 0;
    if (k < reading->values.size() && reading->values[k]) {
      const double value = *reading->values[k];
      b = reading->unit * value;
      // The factor is chosen by the stored value and not by b, because the unit may be negative:
      // an axial force changes its sign for the chart but must keep the factor of its stored sign.
      if (state.options.designValues) b *= caseFactor(state, variant, value);
    } else {
      // A missing record counts as 0 in the curve and is only noted here, so the message below
      // comes once however many are missing.
      damaged = true;
    }
    // The position advances for moving cases only, so fixed and unused cases between them leave no
    // gap on the axis.
    if (kind == InfluenceCaseKind::Fixed) shift += b;
    else chart.ChartPoints.push_back({static_cast<double>(position++), b});
  }
  if (damaged) showError(ui, "Plik " + state.job.path(reading->file).string() + " jest uszkodzony");
  if (shift != 0)
    for (ChartPoint& p : chart.ChartPoints) p.value += shift;
  state.later.ChartCurveCounts.push_back(static_cast<std::int32_t>(chart.ChartPoints.size()));
  return true;
}

// Adds the counts of the curves before this one: with counts 5, 5, 2 curve 2 starts at point 10. A
// curve number past the end gives the total of all counts.
std::size_t firstPointOfCurve(const ResultsState& state, std::size_t curve) {
  std::size_t first = 0;
  for (std::size_t c = 0; c < curve && c < state.later.ChartCurveCounts.size(); ++c)
    first += static_cast<std::size_t>(std::max(state.later.ChartCurveCounts[c], 0));
  return first;
}

void AddMeanLines(ResultsState& state, bool halfSums) {
  auto& points = state.later.chart.ChartPoints;
  // Taken before the loop, because each mean line is itself appended as a curve and must not get a
  // mean of its own. Appending at the end also leaves the offsets of the earlier curves valid.
  const std::size_t curves = state.later.ChartCurveCounts.size();
  std::size_t first = 0;
  for (std::size_t c = 0; c < curves; ++c) {
    const auto n = static_cast<std::size_t>(std::max(state.later.ChartCurveCounts[c], 0));
    if (n > 0 && first + n <= points.size()) {
      double sum = 0;
      for (std::size_t i = first; i < first + n; ++i) sum += points[i].value;
      // The half sum prepares for DivideByTributaryLength. The line has two points, each owning
      // half of the length L, so (sum / 2) / (L / 2) gives sum / L. Values 10, 20, 10 over 4 m
      // give a half sum of 20, and divided by 2 m that is 10 per metre.
      const double mean = sum / static_cast<double>(halfSums ? 2 : n);
      points.push_back({0, mean});
      points.push_back({points[first + n - 1].distance, mean});
      state.later.ChartCurveCounts.push_back(2);
    }
    first += n;
  }
}

void DivideByTributaryLength(ResultsState& state) {
  auto& points = state.later.chart.ChartPoints;
  std::size_t first = 0;
  // Goes through the mean lines as well, which is why AddMeanLines stores half sums for this case.
  for (std::int32_t count : state.later.ChartCurveCounts) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    if (first + n > points.size()) break;
    for (std::size_t i = 0; i < n; ++i) {
      // A point owns half of the gap to each neighbour in its own curve, and an end point only one
      // such half. Distances 0, 2, 6 give the lengths 1, 3 and 2. A single point, or points at the
      // same place, get length 0 and are not divided.
      double length = 0;
      if (i > 0) length += (points[first + i].distance - points[first + i - 1].distance) / 2;
      if (i + 1 < n) length += (points[first + i + 1].distance - points[first + i].distance) / 2;
      ChartPoint& p = points[first + i];
      if (p.value > 0 && length > 0) p.value /= length;
    }
    first += n;
  }
}

bool liesInXZ(ModelKind kind) { return kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame; }

int chartPart(const ResultsState& state) {
  const std::int32_t v = state.later.chart.chartVariant;
  // A dynamic result has no envelope here: its number is raised to at least 1, so the part is
  // always a variant.
  if (v > 0 || state.dynamics) return std::max(v, 1);
  switch (state.options.envelopeExtent) {
    case EnvelopeExtent::OnlyMaximum: return kEnvelopeMaximum;
    case EnvelopeExtent::OnlyMinimum: return kEnvelopeMinimum;
    default: return kEnvelopeBoth;
  }
}

namespace {

int subgradeComponent(ModelKind kind) {
  return kind == ModelKind::Grillage || kind == ModelKind::Plate || kind == ModelKind::Solid ? 3 : 2;
}

// The builder of the chart's result mode, then the mean lines and the
// division by tributary length the window asks for.
void buildPathCurves(ResultsState& state, UserInterface& ui) {
  ChartState& chart = state.later.chart;
  const int part = chartPart(state);
  if (state.modes.ReactionMode) {
    BuildReactionChart(state, ui, part);
    // The mean lines must come before the division: they are formed from the undivided reactions
    // and are then divided together with the curves.
    if (chart.choices.meanLines) AddMeanLines(state, chart.choices.perUnitLength);
    if (chart.choices.perUnitLength) DivideByTributaryLength(state);
    return;
  }
  if (state.modes.SubgradeMode) BuildSubgradeChart(state, ui, part);
  else BuildDeflectionChart(state, ui, part);
  if (chart.choices.meanLines) AddMeanLines(state, false);
}

}  // namespace

// Sets the starting component and variant of a new chart and builds its curves. False means there
// is nothing to show: a refused influence line, a path with fewer than two nodes, or subgrade
// values without the layered subsoil file. FinishChartPath then opens no window.
bool BuildChartData(ResultsState& state, UserInterface& ui) {
  ChartState& chart = state.later.chart;
  const ModelKind kind = kindOf(state);
  if (state.later.InfluenceLineMode > 0) {
    // Replaces the component that the case choice started with, as that choice has no case of its
    // own for the subgrade.
    if (state.modes.SubgradeMode) chart.ChartComponent = subgradeComponent(kind);
    return ComputeInfluenceLine(state, ui);
  }
  if (state.later.PathNodes.size() < 2) return false;
  // Subgrade values along a path are the node values of a layered subsoil.
  if (state.modes.SubgradeMode && !state.modes.DeflectionMode && !state.modes.ReactionMode &&
      !state.job.exists("WGR")) {
    showWarning(ui, "Wykres odporów rysuje się dla podłoża uwarstwionego",
                "(brak pliku " + state.job.path("WGR").filename().string() + ")");
    return false;
  }
  chart.chartVariant = state.dynamics ? std::max(state.variants.CurrentVariant[0], 1) : state.variants.CurrentVariant[0];
  // The modes are tried in this order, so with several set the first decides the component. Models
  // lying in the XZ plane start with component 3, where a straight beam starts with 2.
  if (state.modes.DeflectionMode)
    chart.ChartComponent = kind == ModelKind::Solid ? 1 : kind == ModelKind::Plate || liesInXZ(kind) ? 3 : 2;
  else if (state.modes.ReactionMode)
    chart.ChartComponent = kind == ModelKind::SpaceTruss || kind == ModelKind::Grillage ||
                                   kind == ModelKind::SpaceFrame || kind == ModelKind::Plate || liesInXZ(kind)
                               ? 3
                               : 2;
  else if (state.modes.SubgradeMode)
    chart.ChartComponent = subgradeComponent(kind);
  buildPathCurves(state, ui);
  return true;
}

// Builds the curves again with the component and variant now in the state, where BuildChartData
// would set them back to its starting choice.
void RebuildChartData(ResultsState& state, UserInterface& ui) {
  ChartState& chart = state.later.chart;
  if (state.later.InfluenceLineMode > 0) {
    ComputeInfluenceLine(state, ui);
    return;
  }
  // The path builders only append, so the old curves have to be removed here. They stay when a
  // curve for each component or variant is asked for, and the new one joins them. An influence
  // line does its own clearing.
  if (!chart.choices.curvePerComponent && !chart.choices.curvePerVariant) {
    chart.ChartPoints.clear();
    state.later.ChartCurveCounts.clear();
  }
  buildPathCurves(state, ui);
}

}  // namespace tarvo
