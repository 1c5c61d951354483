#include "postra/core/results/course_data.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/model_scale.h"
#include "postra/core/results/reader_support.h"

namespace tarvo {

namespace {

struct ChainBar {
  std::size_t bar = 0;  // 0-based calculation bar
  bool reversed = false;  // the chain meets the bar at its second end
  double length = 0;
  int points = 0;  // intermediate points
};

// The chain's bars in order with the end each is met at.
std::vector<ChainBar> chainOf(const ResultsState& state) {
  const ResultsModel& m = state.model;
  std::vector<ChainBar> out;
  const auto& picked = state.pick.PickedItems;
  if (picked.empty()) return out;
  std::int32_t node = courseStartNode(state);
  for (std::int32_t item : picked) {
    if (item < 1 || static_cast<std::size_t>(item) > m.CalcBars.size()) return {};
    const auto k = static_cast<std::size_t>(item - 1);
    const TBarRec& b = m.CalcBars[k];
    ChainBar c;
    c.bar = k;
    c.reversed = b.firstNodeNumber() != node;
    c.length = barLength(m, k);
    c.points = k < m.IntermediatePointCounts.size() ? std::max(m.IntermediatePointCounts[k], 0) : 0;
    node = c.reversed ? b.firstNodeNumber() : b.secondNode;
    out.push_back(c);
  }
  return out;
}

std::size_t pointCount(const std::vector<ChainBar>& chain) {
  std::size_t n = 0;
  for (const ChainBar& c : chain) n += 2 + static_cast<std::size_t>(c.points);
  return n;
}

// The forces of one bar's record at its course points, in chain order.
void appendBarForces(const ChainBar& c, const BarLoads& loads, const BarForces& f1, const BarForces& f2,
                     std::vector<CoursePoint>& out) {
  std::vector<CoursePoint> bar;
  bar.push_back(f1);
  for (int e = 1; e <= c.points; ++e)
    bar.push_back(ComputeForcesAtPoint(f1, loads, e * c.length / (c.points + 1), c.length));
  bar.push_back(f2);
  if (c.reversed) std::reverse(bar.begin(), bar.end());
  out.insert(out.end(), bar.begin(), bar.end());
}

// The five stresses of the stress layer at the course points: the end met
// first, the intermediate points in chain order, the other end; `half` 1
// reads the minima half of an envelope.
bool appendStresses(const ResultsState& state, const std::vector<ChainBar>& chain, int half,
                    std::vector<CoursePoint>& out) {
  const auto& ends = state.shown.ShownBarEndValues;
  const auto& points = state.shown.ShownBarPointValues;
  const std::size_t bars = state.model.CalcBars.size();
  const auto pointTotal = static_cast<std::size_t>(std::max(state.model.IntermediatePointTotal, 0));
  for (const ChainBar& c : chain) {
    const std::size_t e = static_cast<std::size_t>(half) * bars + c.bar;
    if (e >= ends.size()) return false;
    std::vector<CoursePoint> bar;
    CoursePoint start{}, far{};
    for (std::size_t j = 0; j < 5; ++j) {
      start[j] = ends[e][j];
      far[j] = ends[e][5 + j];
    }
    bar.push_back(start);
    const std::size_t first = state.model.firstPointRow(c.bar) - state.model.calcNodeCount();
    for (int p = 0; p < c.points; ++p) {
      const std::size_t row = static_cast<std::size_t>(half) * pointTotal + first + static_cast<std::size_t>(p);
      CoursePoint v{};
      if (row < points.size())
        for (std::size_t j = 0; j < 5; ++j) v[j] = points[row][j];
      bar.push_back(v);
    }
    bar.push_back(far);
    if (c.reversed) std::reverse(bar.begin(), bar.end());
    out.insert(out.end(), bar.begin(), bar.end());
  }
  return true;
}

double designed(const ResultsState& state, std::int32_t variant, double value) {
  const auto i = static_cast<std::size_t>(variant - 1);
  const auto& factors = value > 0 ? state.variants.PlusFactors : state.variants.MinusFactors;
  return i < factors.size() ? value * factors[i] : value;
}

// The interval [p(i - 1), p(i)] of one half that holds `place`.
std::size_t intervalOf(const std::vector<double>& p, std::size_t first, std::size_t n, double place) {
  for (std::size_t i = first + 1; i < first + n; ++i)
    if (p[i - 1] <= place && place <= p[i]) return i;
  return first + 1;
}

}  // namespace

std::vector<CourseRow> courseRows(ModelKind kind, bool stresses) {
  const bool beam = kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame;
  const bool grillage = kind == ModelKind::Grillage;
  const bool spatial = kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  std::vector<CourseRow> rows;
  if (!stresses) {
    if (beam) rows = {{"N", 1}, {"V", 2}, {"M", 6}};
    else if (grillage) rows = {{"V", 2}, {"T", 4}, {"M", 6}};
    else rows = {{"N", 1}, {"Vy", 2}, {"Vz", 3}, {"T", 4}, {"My", 5}, {"Mz", 6}};
    if (!spatial) rows.resize(3);
    return rows;
  }
  if (beam) rows = {{"n-", 2}, {"n+", 1}, {"t", 3}};
  else if (grillage) rows = {{"n-", 2}, {"n+", 1}, {"tz", 4}, {"ts", 5}};
  else rows = {{"n-", 2}, {"n+", 1}, {"ty", 3}, {"tz", 4}, {"ts", 5}};
  if (!spatial) rows.resize(3);
  return rows;
}

bool CzytajSilyDlaWariantu(const ResultsState& state, UserInterface& ui, std::int32_t variant,
                           std::vector<CoursePoint>& out) {
  out.clear();
  const std::vector<ChainBar> chain = chainOf(state);
  const std::size_t bars = state.model.CalcBars.size();
  BarPointForces forces;
  if (Status st = forces.load(state); !st) {
    showError(ui, st.message());
    return false;
  }
  for (const ChainBar& c : chain) {
    auto record = state.job.typed(files::kSWB).readRange(static_cast<std::size_t>(variant - 1) * bars + c.bar, 1);
    if (!record) {
      showError(ui, record.message());
      out.clear();
      return false;
    }
    BarLoads loads;
    BarForces f1, f2;
    ReadBarResultRecord((*record)[0], loads, f1, f2);
    forces.addTo(loads, c.bar, static_cast<std::size_t>(variant), f2);
    appendBarForces(c, loads, f1, f2, out);
  }
  return !chain.empty();
}

std::vector<double> coursePositionsOf(const ResultsState& state) {
  std::vector<double> out;
  double p = 0;
  for (const ChainBar& c : chainOf(state)) {
    out.push_back(p);
    for (int e = 1; e <= c.points; ++e) out.push_back(p + e * c.length / (c.points + 1));
    p += c.length;
    out.push_back(p);
  }
  return out;
}

bool BuildCourse(ResultsState& state, UserInterface& ui) {
  ChartState& chart = state.later.chart;
  state.later.CoursePositions.clear();
  state.later.CourseValues.clear();
  const std::vector<ChainBar> chain = chainOf(state);
  if (chain.empty()) return false;
  const bool envelope = state.variants.CurrentVariant[0] <= 0;
  chart.courseHalves = envelope && state.options.envelopeExtent == EnvelopeExtent::Together;
  chart.courseStresses = state.modes.StressMode && !state.modes.ForceMode;
  std::vector<CoursePoint> values;
  if (chart.courseStresses) {
    if (!appendStresses(state, chain, 0, values)) return false;
    if (chart.courseHalves && !appendStresses(state, chain, 1, values)) return false;
  } else if (!envelope) {
    const std::int32_t v = state.variants.CurrentVariant[0];
    if (!CzytajSilyDlaWariantu(state, ui, v, values)) return false;
    if (state.options.designValues)
      for (CoursePoint& p : values)
        for (double& x : p) x = designed(state, v, x);
  } else {
    BarRecordsOfVariants all;
    if (Status s = all.read(state); !s) {
      showError(ui, s.message());
      return false;
    }
    const std::size_t variants = std::min(all.variants(), static_cast<std::size_t>(state.variantCount()));
    const std::size_t n = pointCount(chain);
    std::vector<std::vector<CoursePoint>> perVariant(variants);
    for (std::size_t v = 0; v < variants; ++v)
      for (const ChainBar& c : chain) {
        BarLoads loads;
        BarForces f1, f2;
        all.take(v, c.bar, loads, f1, f2);
        appendBarForces(c, loads, f1, f2, perVariant[v]);
      }
    const PointRow scale = *keptScale(state, ScaledQuantity::BarForces,
                                      [&] { return Result<PointRow>(modelBarForceScale(state, all)); });
    CombinationEngine& engine = state.combination;
    prepareEnvelope(engine, state, scale);
    const std::uint8_t leadByte = state.JobHeader.forceEnvelopeLead;
    const int lead = leadByte <= 6 ? leadByte : 0;
    std::vector<CoursePoint> maxima(n), minima(n);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t v = 0; v < variants; ++v)
        for (std::size_t j = 0; j < 6; ++j) engine.PointValues[v][j] = perVariant[v][i][j];
      PointRow max{}, min{};
      engine.CombineAtPoint(6, lead, max, min);
      for (std::size_t j = 0; j < 6; ++j) {
        maxima[i][j] = max[j];
        minima[i][j] = min[j];
      }
    }
    if (chart.courseHalves) {
      values = maxima;
      values.insert(values.end(), minima.begin(), minima.end());
    } else {
      values = state.options.envelopeExtent == EnvelopeExtent::OnlyMaximum ? maxima : minima;
    }
  }
  std::vector<double> positions = coursePositionsOf(state);
  if (chart.courseHalves) positions.insert(positions.end(), positions.begin(), positions.end());
  if (positions.size() != values.size()) return false;
  state.later.CoursePositions = std::move(positions);
  state.later.CourseValues = std::move(values);
  return true;
}

std::int32_t courseEndNode(const ResultsState& state) {
  const std::vector<ChainBar> chain = chainOf(state);
  if (chain.empty()) return 0;
  const TBarRec& b = state.model.CalcBars[chain.back().bar];
  return chain.back().reversed ? b.firstNodeNumber() : b.secondNode;
}

std::int32_t courseStartNode(const ResultsState& state) {
  if (state.later.PathStartNode > 0) return state.later.PathStartNode;
  const auto& picked = state.pick.PickedItems;
  if (picked.empty() || picked.front() < 1 || static_cast<std::size_t>(picked.front()) > state.model.CalcBars.size())
    return 0;
  return state.model.CalcBars[static_cast<std::size_t>(picked.front() - 1)].firstNodeNumber();
}

double courseStart(const ResultsState& state) {
  return state.later.CoursePositions.empty() ? 0 : state.later.CoursePositions.front();
}

double courseEnd(const ResultsState& state) {
  const std::size_t n = state.later.CoursePositions.size() / (state.later.chart.courseHalves ? 2 : 1);
  return n == 0 ? 0 : state.later.CoursePositions[n - 1];
}

double courseValueAt(const ResultsState& state, double place, int component, bool minima) {
  const auto& p = state.later.CoursePositions;
  const bool halves = state.later.chart.courseHalves;
  const std::size_t n = p.size() / (halves ? 2 : 1);
  if (n == 0 || component < 1 || component > 6) return 0;
  const std::size_t first = minima && halves ? n : 0;
  const auto c = static_cast<std::size_t>(component - 1);
  if (n == 1) return state.later.CourseValues[first][c];
  place = std::clamp(place, p[first], p[first + n - 1]);
  const std::size_t i = intervalOf(p, first, n, place);
  const double a = p[i - 1], b = p[i];
  const double va = state.later.CourseValues[i - 1][c], vb = state.later.CourseValues[i][c];
  return b > a ? va + (vb - va) * (place - a) / (b - a) : va;
}

double courseMagnitude(const ResultsState& state, int component) {
  double m = 0;
  if (component < 1 || component > 6) return m;
  for (const CoursePoint& v : state.later.CourseValues) m = std::max(m, std::fabs(v[static_cast<std::size_t>(component - 1)]));
  return m;
}

double courseRowScale(const ResultsState& state, int component, bool sameScale) {
  if (!sameScale) return courseMagnitude(state, component);
  int from = 1, to = 5;
  if (!state.later.chart.courseStresses) {
    from = component <= 3 ? 1 : 4;
    to = from + 2;
  }
  double m = 0;
  for (int c = from; c <= to; ++c) m = std::max(m, courseMagnitude(state, c));
  return m;
}

}  // namespace tarvo
