#include "postra/core/state/results_view.h"

#include <algorithm>
#include <cmath>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "postra/core/results/extreme_search.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"

namespace tarvo {

namespace {

constexpr double kHuge = 1e20;

Vec3 originOf(const ResultsModel& m) { return {m.ModelExtents[0], m.ModelExtents[2], m.ModelExtents[4]}; }

PlanePoint project(const Mat3& matrix, const Vec3& d) { return {dot(matrix.row(0), d), dot(matrix.row(1), d)}; }

// The points the picture shows: every point while "Cały model" is checked,
// else those of NodeVisible.
bool pointShown(const ResultsState& state, std::size_t i) {
  if (state.options.wholeModel) return true;
  const auto& visible = state.model.NodeVisible;
  return i < visible.size() && visible[i] != 0;
}

// The displacement of row `row` of the shown table that enters the
// deflected shape, in mm, with the added displacement.
Vec3 shownDisplacement(const ResultsState& state, std::size_t row) {
  const auto& added = state.later.AddedDisplacement;
  Vec3 d{added[0] * 1000.0, added[1] * 1000.0, added[2] * 1000.0};
  const auto& table = state.shown.ShownDisplacements;
  if (row < table.size())
    for (int c = 0; c < 3; ++c)
      if (state.modes.DeflectionComponentMask[static_cast<std::size_t>(c)])
        d[c] += static_cast<double>(table[row][static_cast<std::size_t>(c)]);
  return d;
}

// The displaced sets the table holds: one, or two for an envelope whose
// table holds both extremes (maxima first).
std::size_t displacedSets(const ResultsState& state) {
  const std::size_t n = state.model.CalcNodes.size();
  return state.variants.CurrentVariant[0] == 0 && n > 0 && state.shown.ShownDisplacements.size() >= 2 * n ? 2 : 1;
}

// Whether displaced set `set` of `sets` is drawn: both extremes of an
// envelope shown together, else the one chosen.
bool displacedSetDrawn(const ResultsState& state, std::size_t set, std::size_t sets) {
  if (sets < 2) return true;
  switch (state.options.envelopeExtent) {
    case EnvelopeExtent::OnlyMaximum: return set == 0;
    case EnvelopeExtent::OnlyMinimum: return set == 1;
    default: return true;
  }
}

}  // namespace

void FitViewToModel(ResultsState& state) {
  ResultsViewState& p = state.picture;
  ViewState& view = p.view;
  const ResultsModel& model = state.model;
  const Mat3 matrix = viewMatrixOf(state.JobHeader);
  const Vec3 origin = originOf(model);
  const std::size_t n = model.CalcNodes.size();
  view.extents = {model.ModelExtents[0], model.ModelExtents[1], model.ModelExtents[2],
                  model.ModelExtents[3], model.ModelExtents[4], model.ModelExtents[5]};
  view.NodeProjection.resize(n);
  for (std::size_t i = 0; i < n; ++i) view.NodeProjection[i] = project(matrix, model.CalcNodes[i] - origin);

  double umin = kHuge, umax = -kHuge, vmin = kHuge, vmax = -kHuge;
  auto widen = [&](PlanePoint q) {
    umin = std::min(umin, q.u);
    umax = std::max(umax, q.u);
    vmin = std::min(vmin, q.v);
    vmax = std::max(vmax, q.v);
  };
  for (std::size_t i = 0; i < n; ++i)
    if (pointShown(state, i)) widen(view.NodeProjection[i]);
  const double du0 = umax - umin, dv0 = vmax - vmin;

  if (!state.dialogs.ConstantDeflectionScale) {
    const double largest = state.maxima.largestScaledDisplacement;
    state.DeflectionScale = largest > 0 && du0 > -kHuge ? std::max(du0, dv0) / (15.0 * largest) : 0.0;
  }

  const std::size_t sets = displacedSets(state);
  p.DisplacedProjection.resize(sets * n);
  for (std::size_t set = 0; set < sets; ++set)
    for (std::size_t i = 0; i < n; ++i) {
      const Vec3 shift = state.DeflectionScale * shownDisplacement(state, set * n + i);
      p.DisplacedProjection[set * n + i] = project(matrix, model.CalcNodes[i] - origin + shift);
    }
  // An envelope shown by one extreme fits that one: the other, scaled for
  // the shown one, may reach far beyond the picture.
  for (std::size_t set = 0; set < sets; ++set)
    if (displacedSetDrawn(state, set, sets))
      for (std::size_t i = 0; i < n; ++i)
        if (pointShown(state, i)) widen(p.DisplacedProjection[set * n + i]);

  const double du = umax - umin, dv = vmax - vmin;
  const double fill = state.JobHeader.fillFactor;
  const double byWidth = du > 0 ? view.area.width * fill / du : kHuge;
  const double byHeight = dv > 0 ? view.area.height * fill / dv : kHuge;
  double scale = std::min(byWidth, byHeight);
  if (scale == kHuge) scale = view.FitScale != 0 ? view.FitScale : 1.0;
  view.FitScale = scale;

  if (umin > umax) umin = vmin = 0;  // nothing shown
  for (PlanePoint& q : view.NodeProjection) q = {q.u - umin, q.v - vmin};
  for (PlanePoint& q : p.DisplacedProjection) q = {q.u - umin, q.v - vmin};
  view.projection = {umin, vmin, std::max(du, 0.0), std::max(dv, 0.0)};
  view.ViewCentre = {view.projection.du / 2, view.projection.dv / 2};
}

bool CentreView(ResultsState& state, UserInterface& ui, int x0, int y0, double u, double v) {
  ResultsViewState& p = state.picture;
  ViewState& view = p.view;
  const ResultsModel& model = state.model;
  // As many entries as the header counts model nodes decide whether
  // anything is shown.
  const std::size_t modelNodes =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(state.JobHeader.nodeCount, 0)), model.NodeVisible.size());
  if (modelNodes > 0 && std::none_of(model.NodeVisible.begin(), model.NodeVisible.begin() + static_cast<std::ptrdiff_t>(modelNodes),
                                     [](std::uint8_t f) { return f != 0; })) {
    showWarning(ui, "Brak elementów do pokazania");
    return false;
  }
  view.ZoomFactor = state.ZoomFactor;
  const double s = view.scale();
  view.OffsetX = roundToScreen(u * s) - x0;
  view.OffsetY = roundToScreen(v * s) + y0;
  placeScreenPoints(view, model.CalcBars);
  p.DisplacedScreenPoints.resize(p.DisplacedProjection.size());
  for (std::size_t i = 0; i < p.DisplacedProjection.size(); ++i)
    p.DisplacedScreenPoints[i] = planeToScreen(view, p.DisplacedProjection[i]);
  // The underlay is drawn whenever the job has one, in plan (X, Y).
  if (!p.cadRead) {
    p.cadRead = true;
    if (state.job.exists("CAD")) {
      if (auto cad = state.job.readAll<TCadSegmentRec>("CAD")) p.cad = std::move(*cad);
      else showError(ui, cad.message());
    }
  }
  view.CadScreenLines.clear();
  auto cadPoint = [&](double x, double y) {
    return planeToScreen(view, {x - model.ModelExtents[0], y - model.ModelExtents[2]});
  };
  for (const TCadSegmentRec& seg : p.cad)
    view.CadScreenLines.push_back({cadPoint(seg.x1, seg.y1), cadPoint(seg.x2, seg.y2)});
  if (state.modes.DeflectionMode) FindLargestDisplacement(state);
  return true;
}

void CentreView(ResultsState& state, UserInterface& ui) {
  const ViewState& view = state.picture.view;
  (void)CentreView(state, ui, view.area.left + view.area.width / 2, view.area.top + view.area.height / 2, view.ViewCentre.u,
                   view.ViewCentre.v);
}

void refit(ResultsState& state, UserInterface& ui) {
  FitViewToModel(state);
  CentreView(state, ui);
}

void SetDeflectionScale(ResultsState& state, ResultsContext& context) {
  ComputeScaleMaxima(state);
  if (!state.dialogs.ConstantDeflectionScale) {
    // The largest drawn displacement is one fifteenth of the model's size.
    double largest = 0;
    for (std::size_t c = 0; c < 3; ++c)
      if (state.modes.DeflectionComponentMask[c]) largest = std::max(largest, state.maxima.axisMaxima[c]);
    const auto& e = state.model.ModelExtents;
    const double size = std::max({e[1] - e[0], e[3] - e[2], e[5] - e[4]});
    state.DeflectionScale = largest > 0 ? size / largest / 15 : 0;
  }
  const bool constant = state.dialogs.ConstantDeflectionScale;
  state.dialogs.ConstantDeflectionScale = true;
  FitViewToModel(state);
  state.dialogs.ConstantDeflectionScale = constant;
  CentreView(state, context.ui);
  context.view.repaint();
}

namespace {

// The largest sample of one bar in one displaced set: its squared value
// and its place among the samples (0 the first node, the intermediate
// points, count + 1 the second node).
struct SampledPeak {
  double squared = -1;
  std::size_t bar = 0, set = 0, sample = 0;
};

// At most this many bars, the highest samples first, are searched between
// their samples: the true peak of a bar exceeds its highest sample by a
// little only, so lower bars cannot hold the largest value.
constexpr std::size_t kSearchedBars = 32;
constexpr double kSearchedShare = 0.25;  // of the largest sample, squared

// Searches the bars of `peaks` between the samples around each one's
// highest, as the deflected shape shows them (ticked components, mm, the
// added displacement), and moves the largest value and its places there
// when a bar rises above it.
void refineLargestDisplacement(ResultsState& state, std::vector<SampledPeak> peaks, double& largest) {
  const ResultsModel& model = state.model;
  ResultsViewState& p = state.picture;
  std::sort(peaks.begin(), peaks.end(), [](const SampledPeak& a, const SampledPeak& b) { return a.squared > b.squared; });
  if (peaks.size() > kSearchedBars) peaks.resize(kSearchedBars);
  BarStiffnesses stiffnesses;
  BarPointForces forces;
  if (!stiffnesses.load(state) || !forces.load(state)) return;
  const Mat3 matrix = viewMatrixOf(state.JobHeader);
  const auto& added = state.later.AddedDisplacement;
  auto shown = [&](const Values3& d) {
    Vec3 out{added[0] * 1000.0, added[1] * 1000.0, added[2] * 1000.0};
    for (int c = 0; c < 3; ++c)
      if (state.modes.DeflectionComponentMask[static_cast<std::size_t>(c)]) out[c] += 1000 * d[static_cast<std::size_t>(c)];
    return out;
  };
  BarDisplacementSampler sampler;
  for (const SampledPeak& peak : peaks) {
    if (peak.squared < kSearchedShare * largest) break;
    if (!sampler.open(state, peak.bar + 1, &stiffnesses, &forces)) continue;
    const double L = sampler.length();
    const auto count = static_cast<double>(std::max(model.IntermediatePointCounts[peak.bar], 0));
    const double h = L / (count + 1);
    auto value = [&](double x) {
      Values3 first, second;
      sampler.at(x, first, second);
      return shown(peak.set == 0 ? first : second);
    };
    // The search goes on from the shown samples: a bar whose records do
    // not give its shown sample (a table made otherwise) keeps its samples.
    const Vec3 atSample = value(static_cast<double>(peak.sample) * h);
    const double sampled = std::sqrt(peak.squared), recorded = std::sqrt(dot(atSample, atSample));
    if (std::fabs(recorded - sampled) > 1e-4 + 1e-5 * sampled) continue;
    const double from = std::max(0.0, (static_cast<double>(peak.sample) - 1) * h);
    const double to = std::min(L, (static_cast<double>(peak.sample) + 1) * h);
    const auto [x, squared] = refineMaximum([&](double x) { const Vec3 d = value(x); return dot(d, d); }, from, to);
    if (!(squared > largest)) continue;
    largest = squared;
    const TBarRec& b = model.CalcBars[peak.bar];
    const auto a = static_cast<std::size_t>(b.firstNodeNumber() - 1), c = static_cast<std::size_t>(b.secondNode - 1);
    if (a >= p.view.NodeProjection.size() || c >= p.view.NodeProjection.size()) continue;
    const double t = L > 0 ? x / L : 0;
    const PlanePoint &pa = p.view.NodeProjection[a], &pc = p.view.NodeProjection[c];
    const PlanePoint place{pa.u + t * (pc.u - pa.u), pa.v + t * (pc.v - pa.v)};
    const PlanePoint shift = project(matrix, state.DeflectionScale * value(x));
    p.LargestDisplacementPoint = {place, PlanePoint{place.u + shift.u, place.v + shift.v}};
  }
}

}  // namespace

void FindLargestDisplacement(ResultsState& state) {
  ResultsViewState& p = state.picture;
  const ResultsModel& model = state.model;
  const std::size_t n = model.CalcNodes.size();
  const bool envelope = state.variants.CurrentVariant[0] == 0;
  const EnvelopeExtent extent = state.options.envelopeExtent;
  const bool maxima = !envelope || extent != EnvelopeExtent::OnlyMinimum;
  const bool minima = envelope && extent != EnvelopeExtent::OnlyMaximum && displacedSets(state) == 2;
  double largest = 0;
  p.LargestDisplacementPoint = {};
  auto squaredAt = [&](std::size_t set, std::size_t i) {
    const Vec3 d = shownDisplacement(state, set * n + i);
    return dot(d, d);
  };
  auto take = [&](std::size_t set, std::size_t i) {
    const double squared = squaredAt(set, i);
    if (squared <= largest) return;
    largest = squared;
    if (i < p.view.NodeProjection.size()) p.LargestDisplacementPoint[0] = p.view.NodeProjection[i];
    if (set * n + i < p.DisplacedProjection.size()) p.LargestDisplacementPoint[1] = p.DisplacedProjection[set * n + i];
  };
  // Mode shapes are drawn as read and a truss is straight between its
  // nodes: only the static shape of bending bars rises between samples.
  const bool between = !state.dynamics && !isTruss(state.JobHeader.kind());
  std::vector<SampledPeak> peaks;
  auto walk = [&](std::size_t set) {
    for (std::size_t i = 0; i < model.calcNodeCount(); ++i)
      if (i < model.NodeVisible.size() && model.NodeVisible[i] != 0) take(set, i);
    // The points of the bars follow one another: a running row, since
    // counting from the first bar for each bar is quadratic in the bars.
    std::size_t row = model.calcNodeCount();
    for (std::size_t k = 0; k < model.CalcBars.size() && k < model.IntermediatePointCounts.size(); ++k) {
      const auto count = static_cast<std::size_t>(std::max(model.IntermediatePointCounts[k], 0));
      if (IsBarShown(model, k + 1)) {
        for (std::size_t j = 0; j < count; ++j) take(set, row + j);
        if (between) {
          const TBarRec& b = model.CalcBars[k];
          SampledPeak peak{-1, k, set, 0};
          auto sample = [&](std::size_t j, std::size_t i) {
            if (i >= n) return;
            const double squared = squaredAt(set, i);
            if (squared > peak.squared) peak.squared = squared, peak.sample = j;
          };
          sample(0, static_cast<std::size_t>(b.firstNodeNumber() - 1));
          for (std::size_t j = 0; j < count; ++j) sample(j + 1, row + j);
          sample(count + 1, static_cast<std::size_t>(b.secondNode - 1));
          if (peak.squared >= 0) peaks.push_back(peak);
        }
      }
      row += count;
    }
  };
  if (maxima) walk(0);
  if (minima) walk(1);
  if (!peaks.empty()) refineLargestDisplacement(state, std::move(peaks), largest);
  p.LargestDisplacement = std::sqrt(largest);
}

void PanView(ResultsState& state, int dx, int dy) {
  if (state.picture.panningBlocked) return;
  PanView(state.picture.view, dx, dy);
  for (ScreenPoint& q : state.picture.DisplacedScreenPoints) {
    q.x += dx;
    q.y += dy;
  }
}

void RotateView(ResultsState& state, int axis) {
  Mat3 m = viewMatrixOf(state.JobHeader);
  RotateView(axis, m, 90.0);
  storeViewMatrix(state.JobHeader, m);
}

void SetViewDirection(ResultsState& state, int vertical, int axis) {
  SetViewDirection(state.JobHeader, vertical != 0 ? ViewDirectionKind::Axonometric : ViewDirectionKind::Projection, axis);
  const ViewDirection d = standardViewDirection(vertical != 0 ? ViewDirectionKind::Axonometric : ViewDirectionKind::Projection, axis);
  state.ScreenAxes = d.projectionAxes;
}

}  // namespace tarvo
