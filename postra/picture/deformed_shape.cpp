/*
 * Draws the displaced model and the marks laid over it. DrawDeflections chooses between the plain
 * outline, with an optional colour map, and the deformed shape. DrawDeformedShape draws one or two
 * sets of points from the shared list of displaced screen points, then the largest displacement,
 * and for dynamic results may end with DrawMassCircles.
 */
#include "postra/picture/deformed_shape.h"

#include <algorithm>
#include <cmath>

#include "common/picture/view_math.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/colour_map.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// The deformed bars of one set of displaced points: the calculation nodes
// then the intermediate points, starting at `offset`.
void drawDeformedSet(ResultsDrawContext& c, std::size_t offset, const QColor& colour) {
  const ResultsState& s = c.state;
  c.setPen(colour, 1);
  forEachBarSegment<ScreenPoint>(s.model, s.picture.DisplacedScreenPoints, offset,
                                 [&c](const ScreenPoint& a, const ScreenPoint& b) {
                                   if (SegmentInPicture(c, a, b)) c.canvas.line(a.x, a.y, b.x, b.y);
                                 });
}

}  // namespace

void DrawDeflections(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  if (!ticked(s, ResultMenu::Deflections, ModeItem::Widok)) {
    // The isolines of plates are not drawn on this picture.
    DrawModelOutline(c);
    if (s.modes.deflectionColourMap) DrawNodeValueMap(c);
    return;
  }
  if (ticked(s, ResultMenu::Deflections, ModeItem::ZarysModelu)) DrawModelOutline(c);
  DrawDeformedShape(c);
}

void DrawDeformedShape(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // Too small a displacement ends the layer here, so the masses are not drawn either.
  if (s.maxima.largestScaledDisplacement <= s.JobHeader.minimumNumber) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  const std::size_t n = s.model.CalcNodes.size();
  // A variant number of zero or less means the envelope, whose maxima start at 0 and minima at n.
  // With n = 50 the minima need a list of at least 100 points. A single variant is drawn from 0
  // whatever the extent option says.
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
    // A mode shape has no absolute size, so its mark gets no value in millimetres.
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

// Takes two passes, since the radii depend on the largest mass shown. Hidden nodes do not count
// towards it, so hiding the heaviest mass makes the other circles grow.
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
    // The largest mass gets radius 20 and half of it 10; a tenth would give 2 and is raised to 4.
    // The return on a largest mass of zero keeps this division valid.
    const int r = std::max(4, roundToScreen(mass / largest * 20));
    c.canvas.ellipse(p->x - r, p->y - r, p->x + r, p->y + r);
  }
}

}  // namespace tarvo
