/*
 * Draws a chart of one or more curves with its value and distance axes, and off the screen adds a
 * title block with a small sketch of the model. The value range is found first, since it decides
 * between a plain message and a full chart. The value labels are then measured to place the
 * vertical axis, which in turn fixes the distance scale and the curves. The sketch comes last
 * because it clears its own background over the chart. The scales and axis places are returned so
 * a caller can convert between pixels and chart values.
 */
#include "postra/picture/chart_picture.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "platform/widgets/colours.h"
#include "postra/core/results/chart_axes.h"
#include "postra/core/results/chart_data.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/title_block.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// u is the unit in which arrow heads and label offsets are measured; top and bottom are the strips
// kept free around the plot.
struct Margins {
  double u = 1;
  int top = 30, bottom = 25;
};

Margins marginsOf(const ResultsDrawContext& c) {
  if (!c.onPaper()) return {};
  const double p = c.output.PixelsPerMm;
  // On paper u is a quarter of a millimetre and both strips are 10 mm: at 8 pixels per millimetre,
  // 2 and 80 pixels.
  return {p / 4, nearest(10 * p), nearest(10 * p)};
}

std::string valueText(const ResultsDrawContext& c, double v) {
  const NumberFormat f = resultsNumberFormat(c.state);
  return FormatResultValue(f.decimals, v, f);
}

// The plane of the model's sketch: a plane truss or frame lying in XZ is
// drawn in XZ, as is any model with no extent in Y but one in Z; every
// other model in plan (X, Y).
bool sketchInXZ(const ResultsState& s) {
  const TJobHeaderRec& h = s.JobHeader;
  if (isPlaneBarModel(h.kind()) && h.planeInXZ != 0) return true;
  const auto& e = s.model.ModelExtents;
  return !(e[3] - e[2] > 0) && e[5] - e[4] > 0;
}

// The picked bar's or path's pen and the half side of the picked node's
// square. Screen pixels on a printer of hundreds of dots an inch would
// shrink to a tenth of a millimetre: on paper the pen is at least 0.5 mm
// and the square 2 mm a side.
struct PickedMarkSize {
  int pen, half;
};
PickedMarkSize pickedMarkSize(const ResultsDrawContext& c, int chartPenWidth) {
  PickedMarkSize size{3 * chartPenWidth, 4};
  if (!c.onPaper()) return size;
  const double p = c.output.PixelsPerMm;
  // At 24 pixels per millimetre and a chart pen of 2, the pen becomes max(6, 12) = 12 and the half
  // side max(4, 24) = 24, a square of 48 pixels or 2 mm.
  return {std::max(size.pen, nearest(0.5 * p)), std::max(size.half, nearest(p))};
}

// The model in its plane in the sketch frame, with the picked path, or the
// influence line's node and bar, drawn thick.
void drawModelSketch(ResultsDrawContext& c, const ChartSketchFrame& frame, int chartPenWidth, int textHeight) {
  const ResultsState& s = c.state;
  const ResultsModel& m = s.model;
  // A negative left position means that no sketch is wanted.
  if (frame.left < 0 || m.CalcBars.empty()) return;
  const bool inXZ = sketchInXZ(s);
  auto across = [](const Vec3& p) { return p.x; };
  auto up = [inXZ](const Vec3& p) { return inXZ ? p.z : p.y; };
  double x0 = 1e20, x1 = -1e20, y0 = 1e20, y1 = -1e20;
  for (std::size_t k = 0; k < m.calcNodeCount(); ++k) {
    x0 = std::min(x0, across(m.CalcNodes[k])), x1 = std::max(x1, across(m.CalcNodes[k]));
    y0 = std::min(y0, up(m.CalcNodes[k])), y1 = std::max(y1, up(m.CalcNodes[k]));
  }
  const int W = c.width, H = c.height;
  // The model may take up to a quarter of the picture each way, and the smaller scale keeps its
  // proportions. A direction without extent gets 1e20 so that the other one decides; when both
  // lack extent the scale is 1. For a picture of 800 x 400 and a model of 10 x 2 the scales are 20
  // and 50, so 20 is used.
  const double wx = x1 - x0 > 0 ? (W / 4.0) / (x1 - x0) : 1e20;
  const double wy = y1 - y0 > 0 ? (H / 4.0) / (y1 - y0) : 1e20;
  double w = std::min(wx, wy);
  if (w >= 1e20) w = 1;
  // The margin is 5 % of the larger drawn side: for a model drawn 200 x 40 it is 10, and the
  // sketch becomes 220 x 60.
  const int margin = std::max(nearest(0.05 * (y1 - y0) * w), nearest(0.05 * (x1 - x0) * w));
  const int sw = nearest((x1 - x0) * w) + 2 * margin, sh = nearest((y1 - y0) * w) + 2 * margin;
  // The frame's position is given in pixels of its own box and is carried over in proportion: 100
  // in a box 400 wide becomes 300 in a picture 1200 wide, less 3 mm.
  int left = c.left() + nearest(frame.left * static_cast<double>(W) / std::max(frame.boxWidth, 1)) -
             nearest(3 * c.output.PixelsPerMm);
  left = std::min(left, c.left() + W - sw - 1);
  int top = c.top() + nearest(frame.top * static_cast<double>(H) / std::max(frame.boxHeight, 1));
  // Three text heights stay free below the sketch for the line of captions at the bottom.
  top = std::min(top, c.top() + H - sh - 3 * textHeight);
  c.canvas.setBrush(Qt::white);
  c.canvas.fill(left, top, left + sw, top + sh);
  // Turns a model point into a pixel: the smallest coordinates fall on the margin at the left and
  // bottom, and y is subtracted because it grows downwards on the canvas.
  auto place = [&](const Vec3& p) {
    return QPoint(left + margin + nearest((across(p) - x0) * w), top + sh - margin - nearest((up(p) - y0) * w));
  };
  auto at = [&](std::size_t node) { return place(m.CalcNodes[node]); };
  // The ends of a bar of the calculation model, false for a bar out of the tables.
  auto ends = [&](const TBarRec& b, QPoint& pa, QPoint& pe) {
    // A node number of 0 turns into a huge index and fails the bounds test. The two points are set
    // only when true is returned.
    const auto a = static_cast<std::size_t>(b.firstNodeNumber() - 1), e = static_cast<std::size_t>(b.secondNode - 1);
    if (b.firstNode <= 0 || a >= m.CalcNodes.size() || e >= m.CalcNodes.size()) return false;
    pa = at(a), pe = at(e);
    return true;
  };
  c.setPen(Qt::black, 2);
  for (const TBarRec& b : m.CalcBars) {
    QPoint pa, pe;
    if (ends(b, pa, pe)) c.canvas.line(pa.x(), pa.y(), pe.x(), pe.y());
  }
  const PickedMarkSize mark = pickedMarkSize(c, chartPenWidth);
  c.setPen(Qt::black, mark.pen);
  auto square = [&](const QPoint& p) {
    // Without a fill, the bars meeting in the node stay visible inside the square.
    c.canvas.setBrushStyle(BrushStyle::Clear);
    c.canvas.rectangle(p.x() - mark.half, p.y() - mark.half, p.x() + mark.half + 1, p.y() + mark.half + 1);
  };
  if (s.later.InfluenceLineMode > 0) {
    // Numbers are 1-based. Raising them to at least 1 avoids an index below zero.
    const auto bar = static_cast<std::size_t>(std::max(s.later.InfluenceElement, 1) - 1);
    QPoint pa, pe;
    const bool barPicked =
        s.later.InfluenceLineMode == kInfluenceBarForces && bar < m.CalcBars.size() && ends(m.CalcBars[bar], pa, pe);
    if (barPicked) c.canvas.line(pa.x(), pa.y(), pe.x(), pe.y());
    // A truss's bar is picked by itself: its middle is marked.
    if (barPicked && isTruss(s.JobHeader.kind())) {
      square(QPoint((pa.x() + pe.x()) / 2, (pa.y() + pe.y()) / 2));
      return;
    }
    // A number of 0 would become the first node here, so the next line tests the original number
    // as well.
    const auto node = static_cast<std::size_t>(std::max(s.later.chart.InfluenceNode, 1) - 1);
    if (s.later.chart.InfluenceNode > 0 && node < m.CalcNodes.size()) square(at(node));
    return;
  }
  const auto& path = s.later.PathNodes;
  // Consecutive nodes of the path are joined in pairs. A pair with a node outside the table is
  // passed over and the rest of the path is still drawn.
  for (std::size_t i = 1; i < path.size(); ++i) {
    const auto a = static_cast<std::size_t>(path[i - 1] - 1), b = static_cast<std::size_t>(path[i] - 1);
    if (a >= m.CalcNodes.size() || b >= m.CalcNodes.size()) continue;
    const QPoint pa = at(a), pb = at(b);
    c.canvas.line(pa.x(), pa.y(), pb.x(), pb.y());
  }
}

// `DrawChartTitleBlock`: the status and the caption at the top, the date and
// the job at the bottom left, the figure caption at the bottom, the sketch.
void DrawChartTitleBlock(ResultsDrawContext& c, const ChartTitles& titles, int chartPenWidth,
                         const ChartSketchFrame& sketch) {
  const int X0 = c.left(), Y0 = c.top(), W = c.width, H = c.height;
  setChartFont(c, 8, false, Qt::black);
  const int h = std::max(c.canvas.textHeight("1"), 1);
  c.canvas.text(X0 + W - c.canvas.textWidth(titles.status) - 5, Y0 + 3, titles.status);
  c.canvas.text(X0 + W / 4, Y0 + 3, titles.caption);
  const TJobHeaderRec& header = c.state.JobHeader;
  // The attribute set is named only for an envelope, and only when there is more than one set to
  // tell apart.
  if (c.state.variants.CurrentVariant[0] <= 0 && header.highestCombinationSet > 1) {
    const std::string set = header.currentCombinationSet > 0
                                ? "Zestaw atrybutów nr: " + std::to_string(header.currentCombinationSet) + "  "
                                : std::string("Bazowy zestaw atrybutów  ");
    c.canvas.text(X0 + W - c.canvas.textWidth(set) - 5, Y0 + 3 + nearest(1.1 * h), set);
  }
  const int bottom = Y0 + H - nearest(1.1 * h);
  // The job named as every printed figure names it.
  c.canvas.text(X0 + nearest(c.output.PixelsPerMm), bottom, titleBlockJobLine(c));
  const std::string& figure = c.output.figureCaption;
  c.canvas.text(X0 + W / 2 - c.canvas.textWidth(figure) / 2, bottom, figure);
  drawModelSketch(c, sketch, chartPenWidth, h);
}

}  // namespace

std::string axisLabel(const ResultsDrawContext& c, double value, double step) {
  const NumberFormat f = resultsNumberFormat(c.state);
  // Fixed decimals too few for the step would write one number under two
  // ticks (0.5 and 1 both as "1"): the labels then take the variable form.
  const double units = step * std::pow(10.0, std::max(f.decimals, 0));
  // With 0 decimals a step of 0.5 gives 0.5 units, not a whole number, so the variable form is
  // used; with 1 decimal it gives 5 and the fixed form suffices. The tolerance absorbs binary
  // rounding in the product. A negative number of decimals skips the test.
  if (f.decimals >= 0 && std::fabs(units - std::nearbyint(units)) > 1e-6 * units) return variableText(c.state, value);
  return FormatResultValue(f.decimals, value, f);
}

void setChartFont(ResultsDrawContext& c, int size, bool bold, const QColor& colour) {
  CanvasFont font;
  // On paper the output's own font size replaces the requested one. Text has to be measured after
  // this call, since widths and heights depend on the font.
  font.pointSize = c.onPaper() ? c.output.PaperFontSize : size;
  font.bold = bold;
  c.canvas.setFont(font);
  c.canvas.setFontColour(colour);
}

ChartGeometry PokazWykres(ResultsDrawContext& c, const ChartTitles& titles, int chartPenWidth,
                          const ChartSketchFrame& sketch) {
  ChartGeometry g;
  const ResultsState& s = c.state;
  const ChartState& chart = s.later.chart;
  const auto& points = chart.ChartPoints;
  const int X0 = c.left(), Y0 = c.top(), W = c.width, H = c.height;
  const Margins m = marginsOf(c);

  // The bounds start reversed, so without points vmax - vmin is negative and the chart takes the
  // message branch below.
  double dmax = -1e20, vmin = 1e20, vmax = -1e20;
  for (const ChartPoint& p : points) {
    dmax = std::max(dmax, p.distance);
    vmin = std::min(vmin, p.value);
    vmax = std::max(vmax, p.value);
  }
  g.vmin = vmin, g.vmax = vmax, g.dmax = dmax;

  // The frame: white off the screen, aqua on it.
  c.setPen(c.offScreen() ? QColor(Qt::white) : QColor(Qt::cyan), 1);
  c.canvas.setBrush(c.offScreen() ? QColor(Qt::white) : QColor(Qt::cyan));
  c.canvas.rectangle(X0, Y0, X0 + W, Y0 + H);
  const int penWidth = c.onPaper() ? chartPenWidth : 1;

  // A range below 1e-6 cannot be scaled sensibly and would bring the divisions below close to
  // zero. The points are checked for emptiness first, as vmax then holds only its starting value.
  if (!(vmax - vmin >= 1e-6)) {
    const std::string text = points.empty() || std::fabs(vmax) < 1e-6
                                 ? std::string("Wartości zerowe")
                                 : "Wartość stała= " + variableText(s, vmax);
    setChartFont(c, 10, true, Qt::black);
    c.canvas.text(X0 + W / 2 - c.canvas.textWidth(text) / 2, Y0 + H / 2 - c.canvas.textHeight(text) / 2, text);
    // This branch returns early and has to add the title block itself.
    if (c.offScreen()) DrawChartTitleBlock(c, titles, chartPenWidth, sketch);
    return g;
  }

  // `DrawValueAxis`.
  setChartFont(c, 8, false, Qt::black);
  const ValueAxisSteps steps = valueAxisSteps(vmin, vmax);
  // Pixels per unit of value over the whole axis: a height of 455 with margins 30 and 25 leaves
  // 400, and 4 steps of 50 then give 2 pixels per unit.
  const double valueScale = (H - m.top - m.bottom) / (steps.count * steps.step);
  std::vector<std::string> labels;
  // A first collects the widest of the unit and the tick labels, then becomes the x of the
  // vertical axis. The labels are kept for the loop that draws them.
  int A = c.canvas.textWidth(titles.valueUnit) + 3;
  for (int j = 0; j <= steps.count; ++j) {
    labels.push_back(cutToCharacters(axisLabel(c, steps.start + j * steps.step, steps.step), 20));
    A = std::max(A, c.canvas.textWidth(labels.back()) + 3);
  }
  A += X0 + 5;
  const double u = m.u;
  c.setPen(Qt::black, penWidth);
  c.canvas.line(A, Y0 + H - m.bottom + 5, A, Y0 + nearest(5 * u));
  const QPoint head[] = {{A - nearest(2 * u), Y0 + nearest(15 * u)}, {A, Y0 + nearest(5 * u)},
                         {A + nearest(2 * u), Y0 + nearest(15 * u)}};
  c.canvas.polyline(head);
  c.canvas.text(A - c.canvas.textWidth(titles.valueUnit) - 5, Y0 + nearest(3 * c.output.PixelsPerMm),
                titles.valueUnit);
  // The distance axis lies at the bottom of the plot unless one of the ticks is at zero.
  int zeroY = Y0 + H - m.bottom;
  const int gridRight = X0 + W - nearest(10 * u);
  for (int j = 0; j <= steps.count; ++j) {
    const int y = Y0 + H - m.bottom - nearest(steps.step * j * valueScale);
    const std::string& label = labels[static_cast<std::size_t>(j)];
    // The zero line is the tick whose label is 0, in whatever decimals.
    if (std::fabs(steps.start + j * steps.step) < 1e-9 * steps.step) zeroY = y;
    c.setPen(Qt::black, penWidth);
    c.canvas.setPenStyle(PenStyle::Solid);
    c.canvas.line(A - 3, y, A + 3, y);
    c.canvas.text(A - 5 - c.canvas.textWidth(label), y - c.canvas.textHeight(label) / 2, label);
    c.setPen(clGray, 1);
    c.canvas.setPenStyle(PenStyle::Dot);
    c.canvas.line(A - 3, y, gridRight, y);
    // The solid style is restored because the axis strokes that follow use the same canvas.
    c.canvas.setPenStyle(PenStyle::Solid);
  }
  // The pixel row of the smallest value, from which the curves are measured. If the axis starts at
  // 0, the smallest value is 20 and the scale is 2, it lies 40 pixels above the bottom of the
  // plot.
  const int minY = Y0 + H - m.bottom - std::abs(nearest((steps.start - vmin) * valueScale));

  // `DrawDistanceAxis`: on paper the curves end where the grid lines end.
  const double distanceScale = c.onPaper() ? paperDistanceScale(X0, W, nearest(10 * u), A, dmax)
                                           : screenDistanceScale(X0 + W, A, dmax);
  const DistanceAxisSteps ds = distanceAxisSteps(dmax);
  const bool influence = s.later.InfluenceLineMode > 0;
  c.setPen(Qt::black, penWidth);
  c.canvas.line(A, zeroY, X0 + W - 10, zeroY);
  const QPoint arrow[] = {{X0 + W - nearest(10 * u) - 10, zeroY - nearest(2 * u)},
                          {X0 + W - 10, zeroY},
                          {X0 + W - nearest(10 * u) - 10, zeroY + nearest(2 * u)}};
  c.canvas.polyline(arrow);
  for (int j = 1; j <= ds.count; ++j) {
    const int x = A + nearest(ds.step * j * distanceScale);
    // Ticks within 20 pixels of the right edge are dropped to keep clear of the arrow head.
    if (x >= X0 + W - 20) break;
    // Influence positions are stored from 0 but written from 1, so the tick at 4 is labelled 5.
    std::string label = axisLabel(c, ds.step * j + (influence ? 1 : 0), ds.step);
    if (j == ds.count) label += titles.distanceUnit;
    c.setPen(clGray, 1);
    c.canvas.setPenStyle(PenStyle::Dot);
    c.canvas.line(x, Y0 + m.top - 5, x, Y0 + H - m.bottom + 10);
    c.canvas.setPenStyle(PenStyle::Solid);
    c.setPen(Qt::black, penWidth);
    c.canvas.line(x, zeroY - 3, x, zeroY + 3);
    // With the zero line in the upper half the labels go above it, otherwise below, on the side
    // away from the larger part of the plot.
    const int ty = zeroY < Y0 + H / 2 ? zeroY - nearest(17 * u) : zeroY + nearest(3 * u);
    c.canvas.text(x - c.canvas.textWidth(label) / 2, ty, label);
  }

  // `DrawChartCurves`.
  g.drawn = true;
  g.axisX = A, g.zeroY = zeroY, g.minY = minY, g.valueScale = valueScale, g.distanceScale = distanceScale;
  // The points of all curves lie in one array, curve after curve; `first` is where the current one
  // begins. A count reaching past the array ends the drawing.
  std::size_t first = 0;
  for (std::size_t curve = 0; curve < s.later.ChartCurveCounts.size(); ++curve) {
    const auto n = static_cast<std::size_t>(std::max(s.later.ChartCurveCounts[curve], 0));
    if (first + n > points.size()) break;
    std::vector<QPoint> line;
    std::size_t largest = first, smallest = first;
    for (std::size_t i = first; i < first + n; ++i) {
      line.emplace_back(A + nearest(points[i].distance * distanceScale),
                        minY - nearest((points[i].value - vmin) * valueScale));
      g.rightmostCurveX = std::max(g.rightmostCurveX, line.back().x());
      // The strict comparisons keep the first of equal values, so the label stands at the earliest
      // place.
      if (points[i].value > points[largest].value) largest = i;
      if (points[i].value < points[smallest].value) smallest = i;
    }
    if (curve < chart.ChartCurveLabels.size() && n > 0) {
      const std::vector<std::string> label{cutToCharacters(chart.ChartCurveLabels[curve], 30)};
      DrawValueLabel(c, line.front().x(), line.front().y(), label, false, false, false);
    }
    c.setPen(clNavy, c.onPaper() ? 2 * chartPenWidth : 2);
    c.canvas.polyline(line);
    if (chart.choices.extremeLabels && n > 0) {
      for (std::size_t i : {largest, smallest}) {
        const ChartPoint& p = points[i];
        std::string text = valueText(c, p.value);
        // The place as the axis writes it: influence positions count from 1.
        const double place = p.distance + (influence ? 1 : 0);
        if (std::fabs(place) >= s.JobHeader.minimumNumber) text = valueText(c, place) + "/" + text;
        const std::vector<std::string> lines{text};
        DrawValueLabel(c, line[i - first].x(), line[i - first].y(), lines, true, true, true);
        // When both indices are the same point, as in a constant curve, one label is enough.
        if (largest == smallest) break;
      }
    }
    first += n;
  }
  c.setPen(Qt::black, penWidth);
  // Drawn after the curves, since the sketch fills its rectangle with white.
  if (c.offScreen()) DrawChartTitleBlock(c, titles, chartPenWidth, sketch);
  return g;
}

}  // namespace tarvo
