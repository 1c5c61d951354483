/*
 * Draws force, stress and subgrade values as ordinates standing across the bars, and composes the
 * title lines of the result pictures. For a bar, the stored series is sampled at a screen step,
 * drawn stroke by stroke with the tips joined, and searched separately for its extremes. The
 * places found are gathered over the whole picture and labelled at the end, so labels are drawn
 * over finished diagrams. OrdinateSetup carries the scale, range and side rules shared by the
 * strokes of one picture. An envelope may bring a second series, shifted along the bar to
 * interleave with the first.
 */
#include "postra/picture/bar_diagrams.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/bar_values.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/colour_map.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// A first variant entry of zero or less selects the envelope; a positive one selects a single
// variant.
bool envelopeShown(const ResultsState& s) { return s.variants.CurrentVariant[0] <= 0; }

// The blocks of the main and the second series (-1: none).
std::pair<int, int> seriesBlocks(const ResultsState& s) {
  // A single variant has its values in block 0. In an envelope, block 0 holds the maxima and block
  // 1 the minima.
  if (!envelopeShown(s)) return {0, -1};
  switch (s.options.envelopeExtent) {
    case EnvelopeExtent::OnlyMaximum: return {0, -1};
    case EnvelopeExtent::OnlyMinimum: return {1, -1};
    case EnvelopeExtent::Together: break;
  }
  return {0, 1};
}

// Node numbers are 1-based and the first may carry a minus sign, hence the abs. A number of 0
// becomes a huge index after the cast, so the bounds test catches it and the length is 0. Callers
// must therefore check the length before dividing by it.
double lengthOf(const ResultsModel& m, std::size_t bar) {
  const TBarRec& b = m.CalcBars[bar];
  const auto i = static_cast<std::size_t>(std::abs(b.firstNode) - 1), j = static_cast<std::size_t>(b.secondNode - 1);
  if (i >= m.CalcNodes.size() || j >= m.CalcNodes.size()) return 0;
  return norm(m.CalcNodes[j] - m.CalcNodes[i]);
}

// The shift is added before rounding, so position and shift are rounded once together. For p1.x =
// 10, p2.x = 110, t = 0.25 and dx = 2 the result is x = 37.
ScreenPoint along(ScreenPoint p1, ScreenPoint p2, double t, double dx = 0, double dy = 0) {
  return {p1.x + roundToScreen((p2.x - p1.x) * t + dx), p1.y + roundToScreen((p2.y - p1.y) * t + dy)};
}

// The ordinates of one series along a bar of length L, their tips joined.
void drawSeries(ResultsDrawContext& c, const OrdinateSetup& o, std::size_t bar, ScreenDirection dir,
                ExtremePlaces& e, const std::vector<BarOrdinate>& ordinates, double L, ScreenPoint p1,
                ScreenPoint p2, double dx, double dy, ValueSpan shown) {
  ScreenPoint previous{};
  for (std::size_t a = 0; a < ordinates.size(); ++a) {
    const BarOrdinate& ordinate = ordinates[a];
    // A lone ordinate stands at the bar's second end, without the shift.
    ScreenPoint point = ordinates.size() == 1 ? p2 : along(p1, p2, L > 0 ? ordinate.at / L : 0, dx, dy);
    const double v = ordinate.value;
    // A value outside the shown range leaves the point on the bar, so the joining line drops back
    // to the bar there instead of leaving a gap.
    if (v >= shown.minimum && v <= shown.maximum) point = DrawOrdinate(c, o, bar, dir, e, point, v);
    if (a > 0) drawDiagramStroke(c, previous, point);
    previous = point;
  }
}

// The extremes of one series of a bar at its value points (its ends and
// intermediate points), where a course interpolated linearly between them
// has them. The samples of the drawing depend on the output's pixels and
// could miss a peak between them, so the screen and the paper would label
// different places and values.
void valuePointExtremes(ResultsDrawContext& c, const OrdinateSetup& o, std::size_t bar, const BarSeries& series,
                        ScreenPoint p1, ScreenPoint p2, ValueSpan shown, ExtremePlaces& e) {
  const bool truss = c.kind() == ModelKind::PlaneTruss || c.kind() == ModelKind::SpaceTruss;
  const auto& mids = c.state.picture.view.BarMidPoints;
  // Below the minimum number a value is rounding noise about 0, as the
  // value range rounds its bounds: an end that carries nothing is a 0, not
  // a hair beyond the range that would drop it from the labels.
  const double minimum = c.state.JobHeader.minimumNumber;
  auto cleaned = [minimum](double v) { return std::fabs(v) < minimum ? 0.0 : v; };
  // The intermediate points divide the bar evenly: 3 points make 4 parts, and j = 0 to 4 stands at
  // 0, 0.25, 0.5, 0.75 and 1 of its length.
  const std::size_t parts = series.points.size() + 1;
  for (std::size_t j = 0; j <= parts; ++j) {
    const double v = cleaned(j == 0 ? series.start : j == parts ? series.end : series.points[j - 1]);
    if (v < shown.minimum || v > shown.maximum || v < o.lowest || v > o.highest) continue;
    const ScreenPoint place = truss && bar < mids.size() ? mids[bar]
                              : j == parts ? p2
                                           : along(p1, p2, static_cast<double>(j) / static_cast<double>(parts));
    UpdateExtremePlaces(e, place, v);
  }
  // A peak between the value points (under a force, where the shear
  // vanishes) is the bar's true extreme; the vertices hold the two sides
  // of every force, where a jump of the shear is largest.
  const double length = lengthOf(c.state.model, bar);
  // A truss bar has its label place at the middle, already handled above. For the other kinds the
  // division by length below needs a positive length.
  if (truss || !(length > 0)) return;
  auto update = [&](double raw, double at) {
    const double v = cleaned(raw);
    // A negative position is passed over. The clamp in the next step keeps a position slightly
    // beyond the bar's length on its end.
    if (at < 0 || v < shown.minimum || v > shown.maximum || v < o.lowest || v > o.highest) return;
    UpdateExtremePlaces(e, along(p1, p2, std::clamp(at / length, 0.0, 1.0)), v);
  };
  if (series.peak) update(series.peak->high, series.peak->highAt), update(series.peak->low, series.peak->lowAt);
  for (const BarOrdinate& vertex : series.exact) update(vertex.value, vertex.at);
}

}  // namespace

// The axes are asked for with a 1-based bar number, while `bar` is 0-based. Components 3 and 5 use
// the third local axis, but only for kinds from Grillage on, so this relies on the order of the
// ModelKind values; everything else uses the second axis.
ScreenDirection ordinateDirection(const ResultsDrawContext& c, std::size_t bar, int component) {
  Mat3 axes;
  GetBarLocalAxes(c.state.model, bar + 1, axes);
  const bool outOfPlane = c.kind() >= ModelKind::Grillage && (component == 3 || component == 5);
  return screenDirectionOf(c.state, axes.column(outOfPlane ? 2 : 1));
}

OrdinateSetup ordinateSetup(const ResultsDrawContext& c, double reference) {
  const ResultsState& s = c.state;
  OrdinateSetup o;
  o.reference = reference;
  o.scale = s.dialogs.DiagramScale;
  const ValueSpan range = valueRangeOf(s);
  // These limits come from the whole value range, not from the range the user chose to show. The
  // drawing loops apply the shown range on their own, so an ordinate has to pass both.
  o.lowest = widenedLower(range.minimum);
  o.highest = widenedUpper(range.maximum);
  // The full length is 10 mm on paper and 30 pixels elsewhere, before the user's scale is applied.
  o.unitLength = c.onPaper() ? roundToScreen(10 * c.output.PixelsPerMm) : 30;
  const bool forces = s.modes.ForceMode;
  o.component = forces ? s.modes.ForceComponent : 1;
  o.oneSide = forces && ticked(s, ResultMenu::Forces, ModeItem::JednaStrona);
  // Forces and stresses each have their own menu tick for the side. Outside both modes the sides
  // are not flipped.
  o.flipSides = forces ? ticked(s, ResultMenu::Forces, ModeItem::ZmianaStrony)
                       : s.modes.StressMode && ticked(s, ResultMenu::Stresses, ModeItem::StronaRzednych);
  return o;
}

ScreenPoint DrawOrdinate(ResultsDrawContext& c, const OrdinateSetup& o, std::size_t bar, ScreenDirection direction,
                         ExtremePlaces& extremes, ScreenPoint point, double value) {
  const ResultsState& s = c.state;
  // g decides only the side and length of the stroke. The extremes and the colour keep using the
  // signed value, so flipping or one-sided drawing does not alter what the labels say. One side
  // takes precedence over flipping.
  double g = value;
  if (o.oneSide) g = std::fabs(value);
  else if (o.flipSides && bar < s.DiagramSideFlags.size()) g = value * s.DiagramSideFlags[bar];
  // This must come before the extremes are updated, or a value that is not drawn could get a
  // label.
  if (value < o.lowest || value > o.highest) return point;
  const bool truss = c.kind() == ModelKind::PlaneTruss || c.kind() == ModelKind::SpaceTruss;
  const auto& mids = s.picture.view.BarMidPoints;
  UpdateExtremePlaces(extremes, truss && bar < mids.size() ? mids[bar] : point, value);
  SetDrawStyle(c, 1, value > 0 ? c.colours.highlight : c.colours.text, PenStyle::Solid, 8, c.colours.highlight, {},
               c.colours.background, BrushStyle::Solid);
  // The minus sign puts positive values against the local axis. With reference 50, value 25, unit
  // length 30 and scale 1 the length is -15; for a direction of (0, 1) the tip then lies 15 pixels
  // lower on the screen, since screen y grows downwards. A reference of 0 gives no length instead
  // of a division by zero.
  const double length = o.reference > 0 ? -g / o.reference * o.unitLength * o.scale : 0;
  const int l = roundToScreen(length);
  const ScreenPoint tip{point.x + roundToScreen(direction.x * l), point.y - roundToScreen(direction.y * l)};
  drawDiagramStroke(c, point, tip);
  return tip;
}

// The outline comes first so the ordinates lie over it. Bars are then handled one at a time, with
// strokes and label candidates produced from the same series but by different routines.
void DrawBarDiagrams(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const ResultsModel& m = s.model;
  DrawModelOutline(c);
  // One millimetre in whole pixels on paper, 4 pixels otherwise.
  const double step = c.onPaper() ? std::round(c.output.PixelsPerMm) : 4;
  const ValueSpan shown = shownRangeOf(s);
  const double minimum = s.JobHeader.minimumNumber;
  if (std::fabs(shown.maximum) < minimum && std::fabs(shown.minimum) < minimum) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  // The larger magnitude of the two bounds gets the full length: a range of -80 to 50 is drawn
  // against 80, so both signs share one scale.
  const OrdinateSetup o = ordinateSetup(c, std::max(std::fabs(shown.maximum), std::fabs(shown.minimum)));
  const auto [main, second] = seriesBlocks(s);
  const BarValues& d = s.diagram;
  // Only e is labelled. The extremes met while sampling go into `sampled` and are not used
  // further, because they depend on the pixel step.
  ExtremePlaces e, sampled;
  for (std::size_t k = 0; k < m.CalcBars.size() && k < d.BarHasValues.size(); ++k) {
    if (!IsBarShown(m, k + 1) || !d.BarHasValues[k]) continue;
    // Under "Model ugięty" the diagrams stand on the deflected bars.
    const auto ends = barEnds(s, k, s.modes.DeflectedView && !envelopeShown(s));
    if (!ends) continue;
    const ScreenPoint p1 = ends->a, p2 = ends->b;
    const double screen = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const int n = sampleCount(screen, step);
    if (n == 0) continue;
    const double length = lengthOf(m, k);
    const ScreenDirection dir = ordinateDirection(c, k, o.component);
    const BarSeries a = barSeries(s, k, main);
    drawSeries(c, o, k, dir, sampled, sampleBar(a, n, length), length, p1, p2, 0, 0, shown);
    valuePointExtremes(c, o, k, a, p1, p2, shown, e);
    // The second series needs both the envelope option and a second block in the value table.
    if (second >= 0 && second < d.blocks) {
      // Half a step along the bar, so maxima and minima alternate.
      const BarSeries b = barSeries(s, k, second);
      // The half step is split along the bar's screen direction. With a step of 4 on a horizontal
      // bar running to the right, dx is 2 and dy is 0.
      const double dx = step / 2 * (p2.x - p1.x) / screen, dy = step / 2 * (p2.y - p1.y) / screen;
      std::vector<BarOrdinate> ordinates = sampleBar(b, n, length);
      // The last would stand beyond the bar's end.
      if (!ordinates.empty()) ordinates.pop_back();
      drawSeries(c, o, k, dir, sampled, ordinates, length, p1, p2, dx, dy, shown);
      valuePointExtremes(c, o, k, b, p1, p2, shown, e);
    }
  }
  if (s.options.maxPlaces) labelExtremes(c, e, d.ValueUnit, false);
}

void DrawForceLayer(ResultsDrawContext& c) {
  if (c.state.modes.forceColourDistribution) DrawColourMap(c);
  else DrawBarDiagrams(c);
}

void DrawStressLayer(ResultsDrawContext& c) {
  if (c.state.modes.stressColourDistribution) DrawColourMap(c);
  else DrawBarDiagrams(c);
}

// Works from the table of subgrade elements instead of the bar value table: it finds the range
// over shown bars, then walks each element from its start value to its end value with the common
// ordinate routine.
void DrawSubgradeDiagrams(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const ResultsModel& m = s.model;
  DrawModelOutline(c);
  const auto& table = s.shown.ShownSubgrade;
  const std::size_t count = countOf(s.JobHeader.subsoilElementCount);
  // Gives the 0-based calculation bar of a row, or -1 when the bar is hidden or not in the model.
  auto shownBar = [&](const ShownTables::SubgradeRow& row) {
    const int bar = m.calcBarOf(row.bar);
    return bar >= 0 && IsBarShown(m, static_cast<std::size_t>(bar) + 1) ? bar : -1;
  };
  // Starting with the bounds reversed lets the first value set both. If no row is shown they stay
  // reversed, which the test below takes as nothing to draw.
  ValueSpan range{1e20, -1e20};
  for (const auto& row : table)
    if (shownBar(row) >= 0)
      for (double v : {row.start, row.end})
        range.minimum = std::min(range.minimum, v), range.maximum = std::max(range.maximum, v);
  const double reference = std::max(std::fabs(range.maximum), std::fabs(range.minimum));
  if (range.minimum > range.maximum || reference <= s.JobHeader.minimumNumber) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  // The setup fills in limits, component and side options for the force or stress picture, so they
  // are replaced here by those of the subgrade values.
  OrdinateSetup o = ordinateSetup(c, reference);
  o.lowest = widenedLower(range.minimum);
  o.highest = widenedUpper(range.maximum);
  o.component = 2;
  o.oneSide = o.flipSides = false;
  const auto [main, second] = seriesBlocks(s);
  ExtremePlaces e;
  const int kind = static_cast<int>(c.kind());
  if (kind >= 1 && kind <= 6) {
    // The last position on the previous element's axis, before its ordinate was added.
    std::optional<ScreenPoint> stop;
    for (std::size_t el = 0; el < count && el < table.size(); ++el) {
      const int bar = shownBar(table[el]);
      if (bar < 0) continue;
      const auto ends = barEnds(s, static_cast<std::size_t>(bar));
      if (!ends) continue;
      const ScreenPoint p1 = ends->a, p2 = ends->b;
      // Near the previous element's stop the 4-pixel rhythm runs on.
      ScreenPoint start = p1;
      if (stop && std::abs(p1.x - stop->x) <= 4 && std::abs(p1.y - stop->y) <= 4) {
        // On a vertical or horizontal bar only the coordinate along the bar is taken over, so the
        // ordinates stay on the bar's own line even if the stop lies a pixel or so beside it.
        if (p1.x == p2.x) start = {p1.x, stop->y};
        else if (p1.y == p2.y) start = {stop->x, p1.y};
        else start = *stop;
      }
      // Measured from the adjusted start, so the fraction f still runs from 0 there towards 1 at
      // p2. A length of 0 gives a single ordinate with the start value.
      const double K = std::hypot(p2.x - start.x, p2.y - start.y);
      const ScreenDirection dir = ordinateDirection(c, static_cast<std::size_t>(bar), 2);
      // The shift moves the points by that many pixels in the sign of the bar's direction on both
      // axes. The second series uses 2, half of the 4-pixel step, to fall between the ordinates of
      // the first.
      auto walk = [&](const ShownTables::SubgradeRow& row, int shift) {
        ScreenPoint previous{};
        bool first = true;
        for (double t = 0; t <= K; t += 4) {
          const double f = K > 0 ? t / K : 0;
          ScreenPoint point = along(start, p2, f);
          point.x += shift * ((p2.x > p1.x) - (p2.x < p1.x));
          point.y += shift * ((p2.y > p1.y) - (p2.y < p1.y));
          // Saved before DrawOrdinate replaces the point with the ordinate's tip.
          stop = point;
          point = DrawOrdinate(c, o, static_cast<std::size_t>(bar), dir, e, point, row.start + (row.end - row.start) * f);
          if (!first) drawDiagramStroke(c, previous, point);
          previous = point, first = false;
        }
        // Steps of 4 seldom hit the end exactly: a length of 10 is drawn at 0, 4 and 8. The end
        // values are therefore entered for labelling separately.
        UpdateExtremePlaces(e, p1, row.start);
        UpdateExtremePlaces(e, p2, row.end);
      };
      // The rows of the first block are followed by those of the second: with 10 elements, element
      // 3 has rows 3 and 13.
      const std::size_t rowOf[2] = {el, count + el};
      if (rowOf[main] < table.size()) walk(table[rowOf[main]], 0);
      if (second >= 0 && rowOf[second] < table.size()) walk(table[rowOf[second]], 2);
    }
  }
  if (s.options.maxPlaces) labelExtremes(c, e, " kPa", false);
}

// The modes are tested in a fixed order, forces, stresses, reactions, subgrade, and the first that
// is on gives the title. Only reactions produce a second line.
std::vector<std::string> diagramTitleLines(const ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const ResultModes& modes = s.modes;
  const ModelKind kind = c.kind();
  const bool space = kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  std::string title, second;
  if (modes.ForceMode) {
    struct Row {
      const char* title;
      const char* space;
      const char* other;
    };
    static constexpr Row kRows[] = {{"Siły osiowe", " N [kN]", " N [kN]"},
                                    {"Siły poprzeczne", " Ty [kN]", " T [kN]"},
                                    {"Siły poprzeczne", " Tz [kN]", " Tz [kN]"},
                                    {"Momenty skręcające", " [kNm]", " [kNm]"},
                                    {"Momenty gnące", " My [kNm]", " Mg [kNm]"},
                                    {"Momenty gnące", " Mz [kNm]", " Mg [kNm]"}};
    const int k = std::clamp(modes.ForceComponent, 1, 6) - 1;
    const Row& r = kRows[k];
    title = c.label(r.title, space ? r.space : r.other);
  } else if (modes.StressMode) {
    switch (std::clamp(modes.StressComponent, 1, 5)) {
      case 1:
        title = c.label("Naprężenia", kind >= ModelKind::StraightBeam && !envelopeShown(s) ? " s+[MPa]" : " [MPa]");
        break;
      case 2: title = c.label("Naprężenia", " s-[MPa]"); break;
      case 3: title = c.label("Naprężenia tnące od sił", space ? " Ty[MPa]" : " T[MPa]"); break;
      case 4: title = c.label("Naprężenia tnące od sił", space ? " Tz[MPa]" : " T[MPa]"); break;
      default: title = c.label("Naprężenia tnące od skręcania", " Ts[MPa]"); break;
    }
  } else if (modes.ReactionMode) {
    const bool forces = s.options.reactionForces;
    // Forces take places 0 to 2 and moments 3 to 5 in the mask and the sums, with the minima 6
    // places further on in the sums. The Y moment thus uses mask[4], with its maximum in sums[4]
    // and its minimum in sums[10].
    const std::size_t first = forces ? 0 : 3;
    const auto& mask = s.model.ReactionComponentMask;
    static constexpr const char* kNames[] = {"X", "Y", "Z"};
    title = forces ? "Reakcje" : "Momenty utwierdzenia";
    title += ": ";
    for (std::size_t k = 0; k < 3; ++k)
      if (mask[first + k]) title += s.AxisLabels[k].empty() ? kNames[k] : s.AxisLabels[k];
    const std::array<double, 12>& sums = c.ReactionSums;
    const NumberFormat format = resultsNumberFormat(s);
    auto text = [&](double v) { return FormatResultValue(format.decimals, v, format); };
    second = "Suma";
    for (std::size_t k = 0; k < 3; ++k) {
      if (!mask[first + k]) continue;
      second += std::string(": ") + kNames[k] + "=";
      const double hi = sums[first + k], lo = sums[6 + first + k];
      if (!envelopeShown(s)) second += text(hi);
      else if (s.options.envelopeExtent == EnvelopeExtent::Together) second += text(hi) + "/" + text(lo);
      else if (s.options.envelopeExtent == EnvelopeExtent::OnlyMaximum) second += text(hi);
      else second += text(lo);
    }
    second += forces ? "kN" : "kNm";
  } else if (modes.SubgradeMode) {
    if (ticked(s, ResultMenu::Subgrade, ModeItem::Glebokosc)) {
      title = "Głębokość całkowania przy liczeniu osiadania";
    } else {
      const bool local = s.JobHeader.subsoilKind == 3;
      if (ticked(s, ResultMenu::Subgrade, ModeItem::StycznyX)) title = local ? "Odpór styczny x` podłoża" : "Odpór styczny X podłoża";
      else if (ticked(s, ResultMenu::Subgrade, ModeItem::StycznyY)) title = local ? "Odpór styczny y` podłoża" : "Odpór styczny Y podłoża";
      else if (ticked(s, ResultMenu::Subgrade, ModeItem::OdporStyczny)) title = "Odpór styczny podłoża";
      else title = "Odpór podłoża";
      const int soil = s.JobHeader.subsoilKind;
      title += soil == 1 ? " uwarstwionego" : soil == 2 ? " jednorodnego" : " Winklera";
      title += " [kPa] (";
      const NumberFormat format = resultsNumberFormat(s);
      std::string sums;
      static constexpr const char* kNames[] = {"X", "Y", "Z"};
      for (std::size_t k = 0; k < 3; ++k) {
        const double v = s.shown.subgradeResultantMax[k];
        // Components no larger than the minimum number are left out of the brackets; if all three
        // are, a plain 0 is written.
        if (std::fabs(v) <= s.JobHeader.minimumNumber) continue;
        if (!sums.empty()) sums += "/";
        sums += std::string(kNames[k]) + "=" + FormatResultValue(format.decimals, v, format);
      }
      title += (sums.empty() ? "0" : sums) + "kN)";
    }
  }
  std::vector<std::string> out{title};
  if (!second.empty()) out.push_back(second);
  return out;
}

void DrawDiagramTitle(ResultsDrawContext& c) {
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  const std::vector<std::string> lines = diagramTitleLines(c);
  const int h = lineHeight(c);
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (!lines[k].empty()) c.canvas.text(c.left() + 3, c.top() + 3 + static_cast<int>(k) * h, lines[k]);
  const ResultsState& s = c.state;
  // The mode tests follow the order used for the title, so the note appears only under a subgrade
  // title. That title has one line, which leaves the second row free for the note.
  if (s.modes.SubgradeMode && !s.modes.ForceMode && !s.modes.StressMode && !s.modes.ReactionMode &&
      c.kind() == ModelKind::Solid && s.JobHeader.subsoilKind == 3 &&
      (ticked(s, ResultMenu::Subgrade, ModeItem::StycznyX) || ticked(s, ResultMenu::Subgrade, ModeItem::StycznyY))) {
    SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.highlight, {true}, c.colours.background,
                 BrushStyle::Solid);
    c.canvas.text(c.left() + 3, c.top() + 3 + h, "Bez wspólnego układu współrzędnych");
  }
}

}  // namespace tarvo
