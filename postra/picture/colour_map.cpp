/*
 * Colours bar results and node values by ten value bands and supplies the matching legend. Both
 * map functions take the span of shown values, have it cut into bands, and give a message instead
 * of a map when the span is constant. For bars, each stretch between neighbouring result points is
 * cut where its value crosses a band limit and drawn piece by piece; for nodes, one square takes
 * the colour of its band. The legend goes last, into the window's panel content or onto the
 * canvas, using the same bands and colour lookup, so map and legend agree.
 */
#include "postra/picture/colour_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <QPainter>

#include "common/picture/view_math.h"
#include "platform/core/settings_values.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// Red sits in the lowest byte of a ColourRef and blue in the third, so 0x0000FF becomes pure red.
QColor colourOf(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Linear interpolation to the place where the value reaches w: with a = 2, b = 6, w = 3 the point
// lies a quarter of the way from S to E. It divides by b - a, so the caller must not pass a flat
// segment.
ScreenPoint reaching(ScreenPoint S, ScreenPoint E, double a, double b, double w) {
  const double t = (w - a) / (b - a);
  return {S.x + roundToScreen((E.x - S.x) * t), S.y + roundToScreen((E.y - S.y) * t)};
}

// Two lookups, both counted from 1: the band gives a colour class, the class gives the colour. The
// class is clamped to the scale, but the band is not checked and must be 1..10.
ColourRef bandColour(const ResultsState& s, const ColourBands& bands, int band) {
  const int colour = bands.BandColours[static_cast<std::size_t>(band - 1)];
  return s.ColourScale[static_cast<std::size_t>(std::clamp(colour, 1, kColourClassCount) - 1)];
}

// The unit over the legend: of the plate's node values in the deflection
// mode, else of the bar values; none for a mode shape.
std::string legendUnit(const ResultsState& s) {
  if (s.dynamics) return {};
  return s.modes.DeflectionMode ? s.later.NodeValueUnit : s.diagram.ValueUnit;
}

}  // namespace

// The cut is interpolated over the whole segment, not from the previous cut, so rounding to pixels
// does not add up from piece to piece. A flat segment must start in a band whose upper limit is
// not below its value; it then finishes here and never divides by zero.
ScreenPoint BandPieceUp(ScreenPoint S, ScreenPoint E, int band, double a, double b,
                        const std::array<double, 11>& levels, bool& finished) {
  const double upper = levels[static_cast<std::size_t>(band)];
  finished = b <= upper;
  return finished ? E : reaching(S, E, a, b, upper);
}

ScreenPoint BandPieceDown(ScreenPoint S, ScreenPoint E, int band, double a, double b,
                          const std::array<double, 11>& levels, bool& finished) {
  const double lower = levels[static_cast<std::size_t>(band - 1)];
  finished = lower <= b;
  return finished ? E : reaching(S, E, a, b, lower);
}

// Needs rising levels. With limits 0, 10, .. 100 and values 5 to 25, band 1 ends a quarter of the
// way along, band 2 at three quarters and band 3 at E. Each piece starts at the end of the one
// before, so there are no gaps. Where the value leaves the outer limits the loop runs out of bands
// and the rest of the segment gets no piece.
std::vector<BandPiece> bandPieces(ScreenPoint S, ScreenPoint E, double a, double b,
                                  const std::array<double, 11>& levels) {
  std::vector<BandPiece> out;
  const double bottom = levels[0], top = levels[10];
  ScreenPoint current = S;
  if (a <= b) {
    if (b < bottom) return out;
    double value = a;
    if (a < b && a < bottom) current = reaching(S, E, a, b, bottom), value = bottom;
    for (int band = 1; band <= 10; ++band) {
      // Bands wholly below the start are skipped. A value equal to an upper limit stays in the
      // lower band, so a flat segment at 10 is band 1; a rising one starting at 10 gets a piece of
      // no length there before band 2.
      if (levels[static_cast<std::size_t>(band)] < value) continue;
      bool finished = false;
      const ScreenPoint end = BandPieceUp(S, E, band, a, b, levels, finished);
      out.push_back({current, end, band});
      current = end;
      if (finished) break;
    }
  } else {
    if (b >= top) return out;
    double value = a;
    if (a > top) current = reaching(S, E, a, b, top), value = top;
    for (int band = 10; band >= 1; --band) {
      // When falling, a start exactly on a band's lower limit skips that band, as nothing of the
      // segment lies in it.
      if (levels[static_cast<std::size_t>(band - 1)] >= value) continue;
      bool finished = false;
      const ScreenPoint end = BandPieceDown(S, E, band, a, b, levels, finished);
      out.push_back({current, end, band});
      current = end;
      if (finished) break;
    }
  }
  return out;
}

void DrawColourMap(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const ResultsModel& m = s.model;
  const BarValues& d = s.diagram;
  if (d.blocks == 0 || d.BarHasValues.empty()) return;
  // "Pokaż razem" maps the maxima.
  const int block = s.variants.CurrentVariant[0] <= 0 && s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum &&
                            d.blocks > 1
                        ? 1
                        : 0;
  const ValueSpan shown = shownRangeOf(s);
  const double minimum = s.JobHeader.minimumNumber;
  const ColourBands bands = colourBands(shown, minimum);
  // A constant span cannot be split into bands, so the model outline and a message replace the
  // map, and this path leaves the legend untouched.
  if (bands.constant) {
    DrawModelOutline(c);
    DrawCentredMessage(c, constantMapMessage(shown.maximum, resultsNumberFormat(s)));
    return;
  }
  const int width = c.settings ? readSettingInt(*c.settings, "DRUKARKA", "GrMapa", 5) : 5;
  const bool displaced = s.modes.DeflectedView && !s.picture.DisplacedScreenPoints.empty();
  const auto& points = displaced ? s.picture.DisplacedScreenPoints : s.picture.view.NodeScreenPoints;
  const std::size_t nodes = m.calcNodeCount();
  const bool truss = c.kind() == ModelKind::PlaneTruss || c.kind() == ModelKind::SpaceTruss;
  ExtremePlaces e;
  std::vector<ScreenPoint> chain;
  std::vector<double> values;
  for (std::size_t k = 0; k < m.CalcBars.size() && k < d.BarHasValues.size(); ++k) {
    if (!IsBarShown(m, k + 1) || !d.BarHasValues[k]) continue;
    const TBarRec& bar = m.CalcBars[k];
    // Node numbers count from 1 and the first may carry a minus sign. A zero wraps to a huge
    // index, which the range test below rejects.
    const auto first = static_cast<std::size_t>(std::abs(bar.firstNode) - 1), last = static_cast<std::size_t>(bar.secondNode - 1);
    if (first >= points.size() || last >= points.size()) continue;
    const BarSeries series = barSeries(s, k, block);
    chain.clear();
    values.clear();
    chain.push_back(points[first]);
    values.push_back(series.start);
    for (std::size_t j = 0; j < series.points.size(); ++j) {
      // The point list holds the calculation nodes first, then the inner points of the bars, from
      // firstPoint[k] on for bar k. If the rows run out, point and value are both left out, so the
      // two lists stay paired and the chain goes straight to the end node.
      const std::size_t row = nodes + d.firstPoint[k] + j;
      if (row >= points.size()) break;
      chain.push_back(points[row]);
      values.push_back(series.points[j]);
    }
    chain.push_back(points[last]);
    values.push_back(series.end);
    // Values below the minimum number become zero before banding, so the colours and the extreme
    // labels both see the zero.
    for (double& v : values)
      if (std::fabs(v) < minimum) v = 0;
    for (std::size_t q = 0; q + 1 < chain.size(); ++q) {
      const ScreenPoint S = chain[q], E = chain[q + 1];
      // A segment outside the picture is skipped before the extremes are updated, so the labels
      // mark extremes of the segments that pass this test.
      if (!SegmentInPicture(c, S, E)) continue;
      for (const BandPiece& piece : bandPieces(S, E, values[q], values[q + 1], bands.DiagramLevels)) {
        c.setPen(colourOf(bandColour(s, bands, piece.band)), width);
        c.canvas.line(piece.from.x, piece.from.y, piece.to.x, piece.to.y);
      }
      const auto& mids = s.picture.view.BarMidPoints;
      // A truss bar's extremes are labelled at its midpoint when there is one, otherwise at the
      // segment's ends.
      const bool mid = truss && k < mids.size();
      UpdateExtremePlaces(e, mid ? mids[k] : S, values[q]);
      UpdateExtremePlaces(e, mid ? mids[k] : E, values[q + 1]);
    }
  }
  // Labels wait until all bars are drawn, so that no later bar line covers them.
  if (s.options.maxPlaces) labelExtremes(c, e, d.ValueUnit, true);
  if (s.resultMenus.LegendShown) DrawLegendPanel(c, bands);
}

void DrawNodeValueMap(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const std::vector<double>& values = s.later.NodeValues;
  const double minimum = s.JobHeader.minimumNumber;
  auto valueOf = [&](std::size_t k) { return std::fabs(values[k]) < minimum ? 0.0 : values[k]; };
  // The span starts inverted; if no node is shown it stays so, and the test below returns before
  // any bands are made.
  ValueSpan shown{1e20, -1e20};
  for (std::size_t k = 0; k < values.size(); ++k)
    if (nodeShown(s, k)) shown.minimum = std::min(shown.minimum, valueOf(k)), shown.maximum = std::max(shown.maximum, valueOf(k));
  if (shown.minimum > shown.maximum) return;
  const ColourBands bands = colourBands(shown, minimum);
  if (bands.constant) {
    DrawCentredMessage(c, constantMapMessage(shown.maximum, resultsNumberFormat(s)));
    return;
  }
  // On paper the square reaches about a millimetre each way from the node, elsewhere 2 pixels.
  const int half = c.onPaper() ? roundToScreen(c.output.PixelsPerMm) : 2;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto p = nodeShown(s, k) ? shownNodePoint(s, k, false) : std::nullopt;
    if (!p) continue;
    // Band 10 is the fallback, so a value above the top limit still gets a colour, and one below
    // the lowest limit lands in band 1. Bar segments, by contrast, lose the parts beyond the
    // limits.
    int band = 10;
    for (int b = 1; b <= 10; ++b)
      if (valueOf(k) <= bands.DiagramLevels[static_cast<std::size_t>(b)]) {
        band = b;
        break;
      }
    const QColor colour = colourOf(bandColour(s, bands, band));
    c.setPen(colour, 1);
    c.canvas.setBrush(colour);
    c.canvas.rectangle(p->x - half, p->y - half, p->x + half + 1, p->y + half + 1);
  }
  if (s.resultMenus.LegendShown) DrawLegendPanel(c, bands);
}

void DrawLegendPanel(ResultsDrawContext& c, const ColourBands& bands) {
  const ResultsState& s = c.state;
  const std::vector<std::string> levels = legendTexts(bands, resultsNumberFormat(s));
  if (c.offScreen()) {
    DrawLegendOnCanvas(c, levels, bands);
    return;
  }
  if (!c.legend) return;
  LegendPanelContent& out = *c.legend;
  // Nothing here sets this back to false; content kept from an earlier drawing stays visible until
  // it is reset elsewhere.
  out.visible = true;
  out.unit = legendUnit(s);
  out.levels = levels;
  for (int u = 0; u < 10; ++u) out.colours[static_cast<std::size_t>(u)] = bandColour(s, bands, 10 - u);
}

QImage legendPattern(const std::filesystem::path& installFolder, int box) {
  // Read once per file: a picture put out again draws from memory.
  static std::mutex guard;
  static std::map<std::filesystem::path, QImage> kept;
  const std::filesystem::path file = installFolder / "BMP" / ("Wz" + std::to_string(box) + ".BMP");
  std::lock_guard lock(guard);
  if (auto found = kept.find(file); found != kept.end()) return found->second;
  QImage image(QString::fromStdString(file.string()));
  // A null image is kept too, so a missing file is not looked for again while the program runs.
  kept[file] = image;
  return image;
}

void DrawLegendOnCanvas(ResultsDrawContext& c, const std::vector<std::string>& levels, const ColourBands& bands) {
  const ResultsState& s = c.state;
  const double f = c.output.PixelsPerMm;
  // The style is set before anything is measured, because the panel's size follows from the text's
  // height and widths.
  SetDrawStyle(c, 1, c.colours.model, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  const int h = lineHeight(c);
  const std::string unit = legendUnit(s);
  // The panel is 13 lines tall and stands half a line above the bottom: with h = 20 and a height
  // of 1000 it runs from 730 to 990 below the top of the picture.
  const int top = c.top() + c.height - 13 * h - h / 2;
  const int left = c.left();
  int widest = 0;
  for (const std::string& t : levels) widest = std::max(widest, c.canvas.textWidth(t));
  const int width = std::max(widest + roundToScreen(4.3 * f), c.canvas.textWidth(unit + "  "));
  c.canvas.rectangle(left, top, left + width, top + 13 * h);
  c.canvas.text(left + roundToScreen(f), top + roundToScreen(h / 10.0), unit);
  for (std::size_t u = 1; u <= levels.size(); ++u)
    c.canvas.text(left + roundToScreen(4 * f), top + static_cast<int>(u) * h, levels[u - 1]);
  const int x1 = left + roundToScreen(0.5 * f), x2 = left + roundToScreen(3.5 * f);
  for (int u = 1; u <= 10; ++u) {
    const int y1 = top + h / 2 + u * h, y2 = top + h / 2 + (u + 1) * h;
    const QColor colour = colourOf(bandColour(s, bands, 11 - u));
    if (!c.output.RasterOutput) {
      c.setPen(colour, 1);
      c.canvas.setBrush(colour);
      c.canvas.rectangle(x1, y1, x2, y2);
      continue;
    }
    // The pattern tiled over the box; a missing pattern is a grey of the
    // band's lightness.
    QImage box(std::max(x2 - x1, 1), std::max(y2 - y1, 1), QImage::Format_RGB32);
    const QImage pattern = legendPattern(s.InstallFolder, u);
    if (pattern.isNull()) {
      const int grey = colour.lightness();
      box.fill(QColor(grey, grey, grey));
    } else {
      QPainter painter(&box);
      painter.fillRect(box.rect(), QBrush(pattern));
    }
    c.canvas.image(x1, y1, box);
    // The outline follows the image with a clear brush, so that it frames the pattern without
    // painting over it.
    c.setPen(Qt::black, 1);
    c.canvas.setBrushStyle(BrushStyle::Clear);
    c.canvas.rectangle(x1, y1, x2, y2);
  }
}

}  // namespace tarvo
