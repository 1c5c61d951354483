#include "postra/core/results/course_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "jobfiles/bound_files.h"
#include "postra/core/results/bar_exact_values.h"
#include "postra/core/results/bar_point_forces.h"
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

// One point of a bar's course in bar order: its place from the bar's start
// (m), its side (1 just beyond a concentrated force standing there, 0
// otherwise) and its values.
struct BarPoint {
  double at = 0;
  int side = 0;
  CoursePoint values{};
};
using BarCourse = std::vector<BarPoint>;

bool before(const BarPoint& a, const BarPoint& b) { return a.at < b.at || (a.at == b.at && a.side < b.side); }
bool samePlace(const BarPoint& a, const BarPoint& b) { return a.at == b.at && a.side == b.side; }

// The exact points go among the value points in order along the bar; an
// exact point at a value point's place stands for it.
void mergeExact(BarCourse& bar, BarCourse exact) {
  std::stable_sort(exact.begin(), exact.end(), before);
  BarCourse merged;
  merged.reserve(bar.size() + exact.size());
  std::merge(bar.begin(), bar.end(), exact.begin(), exact.end(), std::back_inserter(merged), before);
  BarCourse out;
  for (const BarPoint& p : merged) {
    if (!out.empty() && samePlace(out.back(), p)) out.back() = p;
    else out.push_back(p);
  }
  bar = std::move(out);
}

// The points of a bar where its diagrams take exact values between the
// value points: both sides of every concentrated force at `places` and
// the peaks of the first `components` components, found by the diagrams'
// own search; at(x) gives the values at x. The bar holds its evenly spaced
// value points when called.
template <typename At>
void addExactPoints(BarCourse& bar, const std::vector<double>& places, At&& at, double L, std::size_t components) {
  BarCourse exact;
  for (double x : places) {
    exact.push_back({x, 0, at(x)});
    exact.push_back({x, 1, at(std::nextafter(x, L))});
  }
  for (std::size_t c = 0; c < components; ++c) {
    std::vector<double> samples;
    for (const BarPoint& p : bar) samples.push_back(p.values[c]);
    for (const double sign : {1.0, -1.0}) {
      double value = 0, place = -1;
      refinePeak([&](double x) { return at(x)[c]; }, samples, L, sign, value, place, places);
      if (place >= 0) exact.push_back({place, 0, at(place)});
    }
  }
  mergeExact(bar, std::move(exact));
}

// The value points of a bar: its start, its intermediate points, its end.
template <typename At>
BarCourse valuePoints(const ChainBar& c, const CoursePoint& start, const CoursePoint& far, At&& at) {
  BarCourse bar{{0, 0, start}};
  for (int e = 1; e <= c.points; ++e) {
    const double x = e * c.length / (c.points + 1);
    bar.push_back({x, 0, at(x)});
  }
  bar.push_back({c.length, 0, far});
  return bar;
}

// The value of `bar` at the place of `key`: its own point there, or
// linear between its neighbours.
CoursePoint valueAt(const BarCourse& bar, const BarPoint& key) {
  const auto next = std::lower_bound(bar.begin(), bar.end(), key, before);
  if (next != bar.end() && samePlace(*next, key)) return next->values;
  if (next == bar.begin()) return bar.front().values;
  if (next == bar.end()) return bar.back().values;
  const BarPoint& a = *(next - 1);
  const double t = next->at > a.at ? (key.at - a.at) / (next->at - a.at) : 0;
  CoursePoint v{};
  for (std::size_t j = 0; j < v.size(); ++j) v[j] = a.values[j] + (next->values[j] - a.values[j]) * t;
  return v;
}

// The two halves of an envelope's bar at the same places: a place one half
// has and the other lacks takes the other's values between its neighbours.
void alignHalves(BarCourse& a, BarCourse& b) {
  BarCourse keys;
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(keys), before);
  keys.erase(std::unique(keys.begin(), keys.end(), samePlace), keys.end());
  BarCourse na, nb;
  for (const BarPoint& k : keys) {
    na.push_back({k.at, k.side, valueAt(a, k)});
    nb.push_back({k.at, k.side, valueAt(b, k)});
  }
  a = std::move(na);
  b = std::move(nb);
}

// A bar's points appended to the chain's, in chain order from `offset`.
void appendToChain(const ChainBar& c, BarCourse bar, double offset, std::vector<double>& positions,
                   std::vector<CoursePoint>& values) {
  if (c.reversed) std::reverse(bar.begin(), bar.end());
  for (const BarPoint& p : bar) {
    positions.push_back(offset + (c.reversed ? c.length - p.at : p.at));
    values.push_back(p.values);
  }
}

// The exact places between value points matter only for bars loaded
// between their nodes; truss bars are straight lines of their ends.
bool exactPointsOf(const ResultsState& state) { return static_cast<int>(state.JobHeader.kind()) > 2; }

// The forces of one bar of one variant at its course points, exact points
// included.
BarCourse barForces(const ResultsState& state, const ChainBar& c, const BarLoads& loads, const BarForces& f1,
                    const BarForces& f2) {
  auto at = [&](double x) { return ComputeForcesAtPoint(f1, loads, x, c.length); };
  BarCourse bar = valuePoints(c, f1, f2, at);
  if (exactPointsOf(state) && loadedInside(loads)) addExactPoints(bar, forcePlaces({&loads, 1}, c.length), at, c.length, 6);
  return bar;
}

// The five stresses of the stress tables at one bar's course points with
// the tables' own exact points; `half` 1 reads the minima half of an
// envelope.
bool barStresses(const ResultsState& state, const ChainBar& c, int half, BarCourse& bar) {
  const auto& ends = state.shown.ShownBarEndValues;
  const auto& points = state.shown.ShownBarPointValues;
  const std::size_t bars = state.model.CalcBars.size();
  const auto pointTotal = static_cast<std::size_t>(std::max(state.model.IntermediatePointTotal, 0));
  const std::size_t e = static_cast<std::size_t>(half) * bars + c.bar;
  if (e >= ends.size()) return false;
  CoursePoint start{}, far{};
  for (std::size_t j = 0; j < 5; ++j) {
    start[j] = ends[e][j];
    far[j] = ends[e][5 + j];
  }
  const std::size_t first = state.model.firstPointRow(c.bar) - state.model.calcNodeCount();
  int p = 0;
  bar = valuePoints(c, start, far, [&](double) {
    const std::size_t row = static_cast<std::size_t>(half) * pointTotal + first + static_cast<std::size_t>(p++);
    CoursePoint v{};
    if (row < points.size())
      for (std::size_t j = 0; j < 5; ++j) v[j] = points[row][j];
    return v;
  });
  // The stress loader's vertices: a second one at the place of the one
  // before it is the far side of a concentrated force.
  if (e < state.shown.ShownBarVertices.size()) {
    BarCourse exact;
    for (const BarVertex& v : state.shown.ShownBarVertices[e]) {
      BarPoint q{v.at, 0, {}};
      if (!exact.empty() && exact.back().at == v.at) q.side = 1;
      for (std::size_t j = 0; j < 5; ++j) q.values[j] = v.values[j];
      exact.push_back(q);
    }
    mergeExact(bar, std::move(exact));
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
                           std::vector<CoursePoint>& out, std::vector<double>* positions) {
  out.clear();
  if (positions) positions->clear();
  std::vector<double> places;
  const std::vector<ChainBar> chain = chainOf(state);
  const std::size_t bars = state.model.CalcBars.size();
  BarPointForces forces;
  if (Status st = forces.load(state); !st) {
    showError(ui, st.message());
    return false;
  }
  double offset = 0;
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
    appendToChain(c, barForces(state, c, loads, f1, f2), offset, places, out);
    offset += c.length;
  }
  if (positions) *positions = std::move(places);
  return !chain.empty();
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
  const bool onlyMinimum = envelope && state.options.envelopeExtent == EnvelopeExtent::OnlyMinimum;
  std::vector<double> positions, lowPositions;
  std::vector<CoursePoint> values, lows;
  // A bar's shown series, and with both halves its minima aligned to it,
  // to the chain.
  double offset = 0;
  auto append = [&](const ChainBar& c, BarCourse shown, BarCourse low) {
    if (chart.courseHalves) {
      alignHalves(shown, low);
      appendToChain(c, std::move(low), offset, lowPositions, lows);
    }
    appendToChain(c, std::move(shown), offset, positions, values);
    offset += c.length;
  };
  if (chart.courseStresses) {
    for (const ChainBar& c : chain) {
      BarCourse shown, low;
      if (!barStresses(state, c, 0, shown)) return false;
      if (chart.courseHalves && !barStresses(state, c, 1, low)) return false;
      append(c, std::move(shown), std::move(low));
    }
  } else if (!envelope) {
    const std::int32_t v = state.variants.CurrentVariant[0];
    if (!CzytajSilyDlaWariantu(state, ui, v, values, &positions)) return false;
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
    const PointRow scale = *keptScale(state, ScaledQuantity::BarForces,
                                      [&] { return Result<PointRow>(modelBarForceScale(state, all)); });
    CombinationEngine& engine = state.combination;
    prepareEnvelope(engine, state, scale);
    const std::uint8_t leadByte = state.JobHeader.forceEnvelopeLead;
    const int lead = leadByte <= 6 ? leadByte : 0;
    std::vector<BarLoads> loads(variants);
    std::vector<BarForces> start(variants), far(variants);
    for (const ChainBar& c : chain) {
      for (std::size_t v = 0; v < variants; ++v) all.take(v, c.bar, loads[v], start[v], far[v]);
      // The maxima and the minima of every variant's forces at x.
      auto combined = [&](auto forcesAt) {
        for (std::size_t v = 0; v < variants; ++v) {
          const BarForces f = forcesAt(v);
          for (std::size_t j = 0; j < 6; ++j) engine.PointValues[v][j] = f[j];
        }
        PointRow max{}, min{};
        engine.CombineAtPoint(6, lead, max, min);
        std::pair<CoursePoint, CoursePoint> out;
        for (std::size_t j = 0; j < 6; ++j) out.first[j] = max[j], out.second[j] = min[j];
        return out;
      };
      auto at = [&](double x) {
        return combined([&](std::size_t v) { return ComputeForcesAtPoint(start[v], loads[v], x, c.length); });
      };
      const auto first = combined([&](std::size_t v) { return start[v]; });
      const auto last = combined([&](std::size_t v) { return far[v]; });
      auto highs = [&](double x) { return at(x).first; };
      auto lows = [&](double x) { return at(x).second; };
      BarCourse high = valuePoints(c, first.first, last.first, highs);
      BarCourse low = valuePoints(c, first.second, last.second, lows);
      if (exactPointsOf(state) && std::any_of(loads.begin(), loads.end(), loadedInside)) {
        const std::vector<double> places = forcePlaces(loads, c.length);
        if (!onlyMinimum) addExactPoints(high, places, highs, c.length, 6);
        if (onlyMinimum || chart.courseHalves) addExactPoints(low, places, lows, c.length, 6);
      }
      if (onlyMinimum) std::swap(high, low);
      append(c, std::move(high), std::move(low));
    }
  }
  if (chart.courseHalves) {
    positions.insert(positions.end(), lowPositions.begin(), lowPositions.end());
    values.insert(values.end(), lows.begin(), lows.end());
  }
  if (positions.empty() || positions.size() != values.size()) return false;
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
