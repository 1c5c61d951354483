#include "postra/core/state/results_view.h"

#include <algorithm>
#include <cmath>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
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
  for (std::size_t set = 0; set < sets; ++set)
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
  auto take = [&](std::size_t set, std::size_t i) {
    const Vec3 d = shownDisplacement(state, set * n + i);
    const double squared = dot(d, d);
    if (squared <= largest) return;
    largest = squared;
    if (i < p.view.NodeProjection.size()) p.LargestDisplacementPoint[0] = p.view.NodeProjection[i];
    if (set * n + i < p.DisplacedProjection.size()) p.LargestDisplacementPoint[1] = p.DisplacedProjection[set * n + i];
  };
  auto walk = [&](std::size_t set) {
    for (std::size_t i = 0; i < model.calcNodeCount(); ++i)
      if (i < model.NodeVisible.size() && model.NodeVisible[i] != 0) take(set, i);
    // The points of the bars follow one another: a running row, since
    // counting from the first bar for each bar is quadratic in the bars.
    std::size_t row = model.calcNodeCount();
    for (std::size_t k = 0; k < model.CalcBars.size() && k < model.IntermediatePointCounts.size(); ++k) {
      const auto count = static_cast<std::size_t>(std::max(model.IntermediatePointCounts[k], 0));
      if (IsBarShown(model, k + 1))
        for (std::size_t j = 0; j < count; ++j) take(set, row + j);
      row += count;
    }
  };
  if (maxima) walk(0);
  if (minima) walk(1);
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
