#include "postra/picture/deformed_shape.h"

#include <algorithm>
#include <cmath>

#include "common/picture/view_math.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// The deformed bars of one set of displaced points: the calculation nodes
// then the intermediate points, starting at `offset`.
void drawDeformedSet(ResultsDrawContext& c, std::size_t offset, const QColor& colour) {
  const ResultsState& s = c.state;
  const ResultsModel& m = s.model;
  const auto& points = s.picture.DisplacedScreenPoints;
  const std::size_t nodes = m.calcNodeCount();
  c.setPen(colour, 1);
  std::size_t row = nodes;
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
    const auto count = k < m.IntermediatePointCounts.size() ? static_cast<std::size_t>(std::max(m.IntermediatePointCounts[k], 0)) : 0;
    const std::size_t first = row;
    row += count;
    if (!IsBarShown(m, k + 1)) continue;
    const TBarRec& bar = m.CalcBars[k];
    const auto a = offset + static_cast<std::size_t>(std::abs(bar.firstNode) - 1);
    const auto b = offset + static_cast<std::size_t>(bar.secondNode - 1);
    if (a >= points.size() || b >= points.size() || offset + first + count > points.size()) continue;
    ScreenPoint previous = points[a];
    auto to = [&](ScreenPoint p) {
      if (SegmentInPicture(c, previous, p)) c.canvas.line(previous.x, previous.y, p.x, p.y);
      previous = p;
    };
    for (std::size_t j = 0; j < count; ++j) to(points[offset + first + j]);
    to(points[b]);
  }
}

}  // namespace

void DrawDeflections(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  if (!ticked(s, ResultMenu::Deflections, ModeItem::Widok)) {
    // The maps and isolines of plates are not drawn on this picture.
    DrawModelOutline(c);
    return;
  }
  if (ticked(s, ResultMenu::Deflections, ModeItem::ZarysModelu)) DrawModelOutline(c);
  DrawDeformedShape(c);
}

void DrawDeformedShape(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  if (s.maxima.largestScaledDisplacement <= s.JobHeader.minimumNumber) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  const std::size_t n = s.model.CalcNodes.size();
  const bool envelope = s.variants.CurrentVariant[0] <= 0;
  const EnvelopeExtent extent = s.options.envelopeExtent;
  if (!envelope || extent != EnvelopeExtent::OnlyMinimum) drawDeformedSet(c, 0, c.colours.model);
  if (envelope && extent != EnvelopeExtent::OnlyMaximum && s.picture.DisplacedScreenPoints.size() >= 2 * n)
    drawDeformedSet(c, n, c.colours.highlight);
  const double largest = s.picture.LargestDisplacement;
  if (largest > 0 && s.options.maxPlaces && s.modes.DeflectionMode) {
    const ScreenPoint from = planeToScreen(s.picture.view, s.picture.LargestDisplacementPoint[0]);
    const ScreenPoint to = planeToScreen(s.picture.view, s.picture.LargestDisplacementPoint[1]);
    c.setPen(c.colours.highlight, 2);
    c.canvas.line(from.x, from.y, to.x, to.y);
    if (!s.dynamics) {
      const NumberFormat format = resultsNumberFormat(s);
      SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                   BrushStyle::Solid);
      const std::vector<std::string> line{FormatResultValue(format.decimals, largest, format) + "mm"};
      DrawValueLabel(c, to.x, to.y, line, false, true, true);
    }
  }
  if (s.dynamics && s.drawing.checks.masses) DrawMassCircles(c);
}

void DrawMassCircles(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  double largest = 0;
  std::vector<std::pair<std::size_t, double>> shown;
  for (const TMassRec& r : s.masses) {
    const int node = s.model.calcNodeOf(r.node);
    if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
    shown.emplace_back(static_cast<std::size_t>(node), r.mass);
    largest = std::max(largest, static_cast<double>(r.mass));
  }
  if (largest <= 0) return;
  c.setPen(c.colours.highlight, 2);
  c.canvas.setBrushStyle(BrushStyle::Clear);
  for (const auto& [node, mass] : shown) {
    const auto p = shownNodePoint(s, node, true);
    if (!p) continue;
    const int r = std::max(4, roundToScreen(mass / largest * 20));
    c.canvas.ellipse(p->x - r, p->y - r, p->x + r, p->y + r);
  }
}

}  // namespace tarvo
