/*
 * Measures how far the points of a picked segment move away from the straight chord between its
 * displaced first and last point. StartDeflectionArrow opens the pick; FinishDeflectionArrow
 * applies it, has buildDeflectionArrow compute the arrow and shows it. The components along X, Y
 * and Z are kept, so setArrowDirection can derive the values and the maximum for another direction
 * without a rebuild. The order of the picked points matters: the first and last are taken as the
 * ends of the chord.
 */
#include "postra/core/readouts/deflection_arrow.h"

#include <algorithm>
#include <cmath>

#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

int code(ModelKind k) { return static_cast<int>(k); }
bool barKinds(ModelKind k) { return code(k) >= 3 && code(k) <= 6; }

std::optional<std::int32_t> arrowBarOf(const ResultsState& s, const std::vector<std::int32_t>& points) {
  if (points.size() < 2) return std::nullopt;
  const auto nodes = static_cast<std::int32_t>(s.model.calcNodeCount());
  const std::int32_t first = points.front();
  std::int32_t next = 0;
  // Passes over intermediate points, which are numbered above the calculation nodes. With 10 nodes
  // the points 3, 14, 15, 7 give the ends 3 and 7.
  for (std::size_t j = 1; j < points.size() && next == 0; ++j)
    if (points[j] >= 1 && points[j] <= nodes) next = points[j];
  if (next == 0) return std::nullopt;
  for (std::size_t b = 0; b < s.model.CalcBars.size(); ++b) {
    const TBarRec& e = s.model.CalcBars[b];
    // A bar may be picked from either end; the result is its 1-based index.
    if ((e.firstNode == first && e.secondNode == next) || (e.firstNode == next && e.secondNode == first))
      return static_cast<std::int32_t>(b + 1);
  }
  return std::nullopt;
}

}  // namespace

DeflectionArrow buildDeflectionArrow(const ResultsState& s) {
  DeflectionArrow a;
  const auto& table = s.shown.ShownDisplacements;
  const std::size_t rows = s.model.CalcNodes.size();
  // Numbers outside the table are dropped here, so the later lookups by number minus 1 stay inside
  // CalcNodes.
  for (std::int32_t p : s.pick.PickedItems)
    if (p >= 1 && static_cast<std::size_t>(p) <= rows) a.pointNumbers.push_back(p);
  a.points = a.pointNumbers.size();
  a.ArrowBar = arrowBarOf(s, a.pointNumbers);
  if (a.points == 0) return a;
  const bool envelope = s.variants.CurrentVariant[0] == 0;
  const bool minimaOnly = envelope && s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum;
  // Both sets are used only when the table really holds the second one, which begins at row
  // `rows`.
  a.twoSets = envelope && s.options.envelopeExtent == EnvelopeExtent::Together && table.size() >= 2 * rows;
  const Vec3 origin = s.model.CalcNodes[static_cast<std::size_t>(a.pointNumbers.front()) - 1];
  std::vector<double> distances;
  for (std::int32_t p : a.pointNumbers) {
    const Vec3 d = s.model.CalcNodes[static_cast<std::size_t>(p) - 1] - origin;
    distances.push_back(std::sqrt(dot(d, d)));
  }
  a.length = distances.back();
  const double floor = s.JobHeader.minimumNumber;
  for (std::size_t set = 0; set < (a.twoSets ? 2u : 1u); ++set) {
    // The minima lie in the second set, so showing them alone reads with the same offset as the
    // second pass.
    const std::size_t offset = set == 1 || minimaOnly ? rows : 0;
    auto u = [&](std::size_t j, std::size_t c) {
      const std::size_t row = offset + static_cast<std::size_t>(a.pointNumbers[j]) - 1;
      return row < table.size() ? static_cast<double>(table[row][c]) : 0.0;
    };
    for (std::size_t j = 0; j < a.points; ++j) {
      std::array<double, 3> f{};
      for (std::size_t c = 0; c < 3; ++c) {
        // The chord runs linearly between the end displacements. With 2 and 6 at ends 4 m apart,
        // it is 3 at 1 m, and a point displaced by 5 has an arrow of 2. A zero length takes the
        // first displacement and avoids the division.
        const double chord = a.length > 0 ? u(0, c) + (u(a.points - 1, c) - u(0, c)) * distances[j] / a.length : u(0, c);
        f[c] = u(j, c) - chord;
        // Small components become exactly 0 before the maxima are taken, so they cannot decide the
        // direction, and arrowCaption can test for 0.
        if (std::fabs(f[c] * 1000) < floor) f[c] = 0;
        a.ArrowMaxima[c] = std::max(a.ArrowMaxima[c], std::fabs(f[c]));
      }
      a.ArrowComponents.push_back(f);
      // Filled in step with ArrowComponents, one entry per point and set; the value itself is set
      // by setArrowDirection.
      a.ArrowValues.emplace_back(0.0, distances[j]);
    }
  }
  // Starts with the axis of the largest component; a tie keeps the earlier axis, so maxima 2, 5, 5
  // give Y.
  ArrowAxis axis = ArrowAxis::X;
  if (a.ArrowMaxima[1] > a.ArrowMaxima[0]) axis = ArrowAxis::Y;
  if (a.ArrowMaxima[2] > a.ArrowMaxima[static_cast<std::size_t>(axis) - 1]) axis = ArrowAxis::Z;
  setArrowDirection(s, a, axis);
  return a;
}

void setArrowDirection(const ResultsState& s, DeflectionArrow& a, ArrowAxis axis) {
  a.ArrowDirection = axis;
  const ModelKind kind = s.JobHeader.kind();
  // For bar kinds the Max direction is measured across the bar, leaving out the part along it.
  const bool local = axis == ArrowAxis::LocalY || axis == ArrowAxis::LocalZ || (axis == ArrowAxis::Max && barKinds(kind));
  Mat3 axes = Mat3::identity();
  // Without a bar the axes stay the identity and the local directions equal the global ones.
  if (local && a.ArrowBar) GetBarLocalAxes(s.model, static_cast<std::size_t>(*a.ArrowBar), axes);
  a.ArrowMax = 0;
  for (std::size_t r = 0; r < a.ArrowComponents.size(); ++r) {
    const auto& f = a.ArrowComponents[r];
    double v = 0;
    if (axis <= ArrowAxis::Z) {
      v = f[static_cast<std::size_t>(axis) - 1];
    } else if (!local) {
      v = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    } else {
      const Vec3 l = toLocal(axes, {f[0], f[1], f[2]});
      v = axis == ArrowAxis::LocalY ? l.y : axis == ArrowAxis::LocalZ ? l.z : std::sqrt(l.y * l.y + l.z * l.z);
    }
    a.ArrowValues[r].first = v;
    // The maximum is taken without sign, over both sets; the single values keep theirs, except the
    // root sums.
    a.ArrowMax = std::max(a.ArrowMax, std::fabs(v));
  }
}

std::string arrowCaption(const ResultsState& s, const DeflectionArrow& a) {
  // No arrow gives an empty caption and keeps the ratio below from dividing by 0.
  if (a.ArrowMax == 0) return {};
  static constexpr const char* kLabels[] = {"fX", "fY", "fZ", "fy`", "fz`", "f"};
  // The factor 1000 brings the length in metres to the millimetres of the arrow: 6 m and 12 mm
  // give 1/500.
  const long ratio = std::lround(a.length / a.ArrowMax * 1000);
  return std::string(kLabels[static_cast<int>(a.ArrowDirection) - 1]) + "=" + variableText(s, a.ArrowMax) +
         "mm; f/L=1/" + std::to_string(ratio);
}

// Visibility and use are decided apart, so a button can be shown but disabled: kind 5 shows Z and
// both local directions, yet only Z can be used.
ArrowButtons arrowButtons(ModelKind kind, bool hasBar) {
  ArrowButtons b;
  const int k = code(kind);
  enum { X, Y, Z, Ly, Lz, Max };
  const bool planeXZ = kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame;
  b.visible[X] = b.visible[Max] = (k >= 1 && k <= 4) || (k >= 6 && k <= 8) || k == 10;
  b.visible[Y] = b.visible[X] && !planeXZ;
  b.visible[Z] = k == 2 || k == 5 || k == 6 || k == 9 || k == 10 || planeXZ;
  b.visible[Ly] = b.visible[Lz] = k >= 1 && k < 7;
  b.enabled.fill(true);
  if (k == 1 || k == 2 || k == 5) b.enabled[Ly] = b.enabled[Lz] = false;
  if (k == 3) b.enabled[Z] = false;
  if (k == 5) b.enabled[X] = b.enabled[Y] = b.enabled[Max] = false;
  // The local directions turn by the bar's axes: none without the bar.
  if (!hasBar) {
    b.enabled[Ly] = b.enabled[Lz] = false;
    // Max needs the bar's axes in these kinds, as in setArrowDirection.
    if (barKinds(kind)) b.enabled[Max] = false;
  }
  return b;
}

void StartDeflectionArrow(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Ugięcia/Strzałka ugięcia", false);
  const bool bars = barKinds(state.JobHeader.kind());
  startPick(state, context, PendingAction::DeflectionArrow, bars ? PickTarget::Bars : PickTarget::Nodes,
            "Strzałka ugięcia - wybierz odcinek");
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  context.view.repaint();
}

void FinishDeflectionArrow(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  if (state.pick.PickedItems.empty()) return;
  const DeflectionArrow arrow = buildDeflectionArrow(state);
  // The length runs straight from first to last point, so a path that returns to its start is
  // refused as well.
  if (arrow.points < 2 || arrow.length == 0) {
    showWarning(context.ui, "Odcinek ma zerową długość");
    return;
  }
  state.pick.CurrentPrompt.clear();
  // The picked segment drawn: the bars between its consecutive nodes.
  std::vector<std::int32_t> nodes;
  for (std::int32_t p : arrow.pointNumbers)
    if (p <= static_cast<std::int32_t>(state.model.calcNodeCount())) nodes.push_back(p);
  state.drawing.PickedPath.clear();
  // Neighbouring nodes that no bar joins add nothing to the path.
  for (std::size_t j = 1; j < nodes.size(); ++j)
    if (const auto bar = arrowBarOf(state, {nodes[j - 1], nodes[j]})) state.drawing.PickedPath.push_back(*bar);
  state.drawing.PickedPathNodes = {arrow.pointNumbers.front(), arrow.pointNumbers.back()};
  // Set before the repaint so that the path is drawn while the arrow is shown; the last repaint,
  // with the flag cleared, takes it off again.
  state.drawing.modes.PathShown = true;
  state.panel.enableMainButtons(false, false);
  context.view.repaint();
  context.view.showDeflectionArrow();
  state.drawing.modes.PathShown = false;
  context.view.repaint();
}

}  // namespace tarvo
