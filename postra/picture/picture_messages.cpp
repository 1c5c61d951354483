/*
 * Draws the kept dimensions, the messages and the lines that follow the cursor, reading the state
 * without changing it. Dimensions are stored by node number and offset, so their screen points are
 * worked out afresh on each call and follow the view. The rubber bands and the cross-hair take the
 * cursor from the pick state and draw nothing while it is the default point. The dimension being
 * placed is the last one in the list, which ties its rubber band to the same records.
 */
#include "postra/picture/picture_messages.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/shift_frame.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"

namespace tarvo {

namespace {

// One dimension, worked along its line: a vertical dimension runs along y
// with its offset in x, a horizontal one the other way round. The text
// stands outside when it does not fit between the arrows.
void drawDimension(ResultsDrawContext& c, const DimensionRec& d, ScreenPoint p1, ScreenPoint p2) {
  const ResultsState& s = c.state;
  const std::string text = " " + FormatReal(RealMode::Variable, 4, d.value, 4, resultsNumberFormat(s)) + " ";
  // Sizes are given in screen pixels, and on paper 5 of them make a millimetre: at 20 pixels per
  // mm k is 4, so r(15) is 60 pixels or 3 mm.
  const double k = c.onPaper() ? c.output.PixelsPerMm / 5 : 1;
  auto r = [&](double v) { return roundToScreen(v * k); };
  // How far the extension lines run past the dimension line, on the side of the offset; a zero
  // offset counts as negative.
  const int o = d.offset > 0 ? r(5) : -r(5);
  // The offset is kept in model units, so the line's distance from the nodes grows and shrinks
  // with the view scale.
  const int offset = roundToScreen(d.offset * s.picture.view.scale());
  const int t = c.canvas.textHeight(text), w = c.canvas.textWidth(text);
  const bool v = d.vertical;
  // (along, across) on the screen, and the points' coordinates so.
  auto line = [&](int a1, int c1, int a2, int c2) {
    if (v) c.canvas.line(c1, a1, c2, a2);
    else c.canvas.line(a1, c1, a2, c2);
  };
  auto arrow = [&](int along, bool forward, int across) {
    if (v) DrawDimensionArrowV(c, across, forward, along);
    else DrawDimensionArrowH(c, along, forward, across);
  };
  const int a1 = v ? p1.y : p1.x, a2 = v ? p2.y : p2.x;
  const int c1 = v ? p1.x : p1.y, c2 = v ? p2.x : p2.y;
  // Measured from the first node only, so both extension lines end level even when the nodes stand
  // at different distances.
  const int across = c1 + offset;
  line(a1, c1, a1, across + o);
  line(a2, c2, a2, across + o);
  const int low = std::min(a1, a2), high = std::max(a1, a2);
  const int size = v ? t : w;  // the text's extent along the line
  // The text stands beside the line, on its side away from the nodes, so
  // the line never strikes through the figure.
  const int beside = v ? (offset >= 0 ? across + r(4) : across - w - r(4))
                       : (offset > 0 ? across + r(2) : across - t - r(2));
  auto centred = [&] {
    if (v) c.canvas.text(beside, (a1 + a2) / 2 - t / 2, text);
    else c.canvas.text((a1 + a2) / 2 - w / 2, beside, text);
  };
  // On the screen with a text extent of 40, a span over 70 takes arrows and text inside. From 46
  // to 70 the arrows move outside and the text stays centred; at 45 or less the text leaves the
  // centre too.
  if (high - low > size + r(30)) {
    line(low, across, high, across);
    arrow(low, true, across);
    arrow(high, false, across);
    centred();
    return;
  }
  line(low - r(15), across, high + r(15), across);
  arrow(low, false, across);
  arrow(high, true, across);
  if (high - low > size + r(5)) centred();
  else if (v) c.canvas.text(beside, a2 < a1 ? a2 + r(15) : a2 - r(15) - t, text);
  else c.canvas.text(a2 < a1 ? a1 + r(15) : a1 - w - r(15), beside, text);
}

std::optional<ScreenPoint> calcNodePoint(const ResultsState& s, std::int32_t node) {
  // Tested before the subtraction, because a number below 1 would turn into a huge unsigned index.
  if (node < 1) return std::nullopt;
  return nodePoint(s, static_cast<std::size_t>(node - 1));
}

}  // namespace

void DrawDimensionLines(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const std::uint8_t projection = s.JobHeader.viewProjection;
  // View projection 0 shows no dimensions, not even a record that carries 0 itself.
  if (projection == 0) return;
  SetDrawStyle(c, 1, c.colours.model, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  // Dimensions of other projections are kept for when their view returns.
  for (const DimensionRec& d : s.later.DimensionList) {
    if (d.projection != projection) continue;
    const auto p1 = calcNodePoint(s, d.firstNode), p2 = calcNodePoint(s, d.secondNode);
    // A dimension with either node lacking a screen point is passed over, and the rest are still
    // drawn.
    if (p1 && p2) drawDimension(c, d, *p1, *p2);
  }
}

void DrawShiftFrame(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // The frame gives way to both kinds of zoom and to selection tool 1.
  if (s.picture.zoom.ZoomWindowActive || s.picture.zoom.ZoomByClickActive || s.later.selectionTool == 1) return;
  drawShiftFrame(c.canvas, c.width, c.height, c.colours.background, c.colours.crossHair);
}

void DrawLoadingMessage(ResultsDrawContext& c) {
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 12, c.colours.highlight, {true}, c.colours.background,
               BrushStyle::Solid);
  // Centred across by the measured text width, but only by a fixed 10 pixels in height.
  c.canvas.text(c.left() + c.width / 2 - c.canvas.textWidth(kLoadingText) / 2, c.top() + c.height / 2 - 10,
                kLoadingText);
}

void DrawDimensionRubberBand(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& list = s.later.DimensionList;
  const ScreenPoint mouse = s.pick.cursor;
  // The empty test must come before back() is used below.
  if (!s.pick.dimensionPlacing || list.empty() || mouse == ScreenPoint{}) return;
  const auto p1 = calcNodePoint(s, list.back().firstNode), p2 = calcNodePoint(s, list.back().secondNode);
  if (!p1 || !p2) return;
  c.setPen(c.colours.silver, 1);
  // Only one mouse coordinate counts. For a vertical dimension from (10, 20) to (40, 80) with the
  // mouse at x = 100, the band runs (10, 20), (100, 20), (100, 80), (40, 80).
  const std::array<QPoint, 4> band =
      list.back().vertical
          ? std::array<QPoint, 4>{QPoint(p1->x, p1->y), QPoint(mouse.x, p1->y), QPoint(mouse.x, p2->y),
                                  QPoint(p2->x, p2->y)}
          : std::array<QPoint, 4>{QPoint(p1->x, p1->y), QPoint(p1->x, mouse.y), QPoint(p2->x, mouse.y),
                                  QPoint(p2->x, p2->y)};
  c.canvas.polyline(band);
}

void DrawSelectionRubberBand(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& points = s.picture.view.PickPoints;
  const ScreenPoint mouse = s.pick.cursor;
  if (mouse == ScreenPoint{} || points.empty()) return;
  // A single picked point has no side to draw yet, so only the line to the mouse appears.
  if (points.size() >= 2) {
    c.setPen(c.colours.highlight, 2);
    std::vector<QPoint> line;
    for (const PickPoint& p : points) line.emplace_back(p.screen.x, p.screen.y);
    c.canvas.polyline(line);
  }
  c.setPen(c.colours.crossHair, 1);
  c.canvas.line(points.back().screen.x, points.back().screen.y, mouse.x, mouse.y);
}

void DrawCrossHair(ResultsDrawContext& c) {
  const ScreenPoint mouse = c.state.pick.cursor;
  if (mouse == ScreenPoint{}) return;
  c.setPen(c.colours.crossHair, 1);
  // The lines end at the last pixel, one short of the width and height.
  c.canvas.line(0, mouse.y, c.width - 1, mouse.y);
  c.canvas.line(mouse.x, 0, mouse.x, c.height - 1);
}

}  // namespace tarvo
