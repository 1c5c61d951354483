/*
 * Draws the outline of the model, the buckling line as ordinates on a picked chain of bars, and a
 * label of critical forces. DrawCriticalForces turns one component of the buckling result into a
 * list of values and hands it to drawLine, which walks the chain bar by bar and uses up that list
 * in step with the points. The label comes last, so it lies over the diagram.
 */
#include "postra/picture/critical_forces.h"

#include <algorithm>
#include <cmath>

#include "postra/core/state/results_number_format.h"
#include "postra/picture/bar_diagrams.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// Needs non-empty lists of values and nodes, which the caller has checked. The reference is the
// largest magnitude on the whole chain, so its bars share one scale. A bad bar number, a missing
// node point or too few values ends the walk, and ordinates already drawn stay.
void drawLine(ResultsDrawContext& c, const std::vector<double>& values) {
  const ResultsState& s = c.state;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  OrdinateSetup o;
  o.reference = std::max(std::fabs(*lo), std::fabs(*hi));
  o.lowest = *lo, o.highest = *hi;
  o.unitLength = c.onPaper() ? roundToScreen(10 * c.output.PixelsPerMm) : 30;
  o.component = s.buckling.component + 1;
  ExtremePlaces unused;
  std::int32_t node = s.drawing.PickedPathNodes.front();
  std::size_t at = 0;
  for (const std::int32_t bar : s.drawing.PickedPath) {
    if (bar < 1 || static_cast<std::size_t>(bar) > s.model.CalcBars.size()) return;
    const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(bar - 1)];
    // A bar may lie against the walk: for a bar from 5 to 8 reached at 8, the far node is 5, so
    // points and values still run in chain order.
    const bool reversed = b.secondNode == node;
    const std::int32_t far = reversed ? std::abs(b.firstNode) : b.secondNode;
    const auto p1 = nodePoint(s, static_cast<std::size_t>(node - 1)), p2 = nodePoint(s, static_cast<std::size_t>(far - 1));
    const auto k = static_cast<std::size_t>(bar - 1);
    const std::size_t inner = k < s.model.IntermediatePointCounts.size()
                                  ? static_cast<std::size_t>(std::max(s.model.IntermediatePointCounts[k], 0))
                                  : 0;
    // Both ends count, so n is at least 2 and the division by n - 1 is sound. Bars with 3 and 0
    // inner points take values 0 to 4 and 4 to 5.
    const std::size_t n = inner + 2;
    if (!p1 || !p2 || at + n > values.size()) return;
    const ScreenDirection dir = ordinateDirection(c, k, o.component);
    ScreenPoint previous{};
    for (std::size_t a = 0; a < n; ++a) {
      const double t = static_cast<double>(a) / static_cast<double>(n - 1);
      const ScreenPoint point{p1->x + roundToScreen((p2->x - p1->x) * t), p1->y + roundToScreen((p2->y - p1->y) * t)};
      const ScreenPoint tip = DrawOrdinate(c, o, k, dir, unused, point, values[at + a]);
      if (a > 0) c.canvas.line(previous.x, previous.y, tip.x, tip.y);
      previous = tip;
    }
    at += n - 1;  // the far end starts the next bar
    node = far;
  }
}

}  // namespace

void DrawCriticalForces(ResultsDrawContext& c) {
  DrawModelOutline(c);
  const ResultsState& s = c.state;
  const BucklingResult& r = s.buckling;
  if (s.drawing.PickedPath.empty() || s.drawing.PickedPathNodes.empty() || r.line.empty()) return;
  // A single value makes no diagram but still gets the label; a line of zeros gets the message
  // instead of both.
  if (r.line.size() > 1) {
    const std::size_t k = r.component == 2 ? 1 : 0;
    std::vector<double> values;
    for (const auto& pair : r.line) values.push_back(-pair[k]);
    if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0; })) {
      DrawCentredMessage(c, kZeroBucklingLine);
      return;
    }
    drawLine(c, values);
  }
  const NumberFormat f = resultsNumberFormat(s);
  auto value = [&](double v) { return FormatResultValue(f.decimals, v, f); };
  std::vector<std::string> lines;
  if (r.coefficientX != 0 || r.coefficientY != 0)
    lines = {"Pex=" + value(r.criticalForceX) + "kN", "mx=" + value(r.coefficientX),
             "Pey=" + value(r.criticalForceY) + "kN", "my=" + value(r.coefficientY)};
  else
    lines = {"Pex=" + value(r.criticalForceX) + "kN", "Pey=" + value(r.criticalForceY) + "kN",
             c.label("Różne przekroje")};
  const auto first = nodePoint(s, static_cast<std::size_t>(s.drawing.PickedPathNodes.front() - 1));
  const auto last = nodePoint(s, static_cast<std::size_t>(s.drawing.PickedPathNodes.back() - 1));
  if (!first || !last) return;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background, BrushStyle::Solid);
  DrawValueLabel(c, (first->x + last->x) / 2, (first->y + last->y) / 2, lines, true, false, true);
}

}  // namespace tarvo
