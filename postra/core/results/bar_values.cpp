/*
 * Turns the shown end and point values of the bars into one flat table, and that table into
 * series, samples and colour bands. PrepareBarValueTable has to run first, since barSeries only
 * looks up the offsets it leaves in state.diagram. A series then goes to sampleBar with a sample
 * number, which sampleCount can work out from a length on the screen. The colour side does not use
 * the table: shownRangeOf gives a span, colourBands divides it and legendTexts writes the limits.
 */
#include "postra/core/results/bar_values.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

void PrepareBarValueTable(ResultsState& state) {
  BarValues& d = state.diagram;
  // Emptied before the checks, so that an early return leaves no bars and barSeries answers with
  // an empty series.
  d = BarValues{};
  const ResultModes& modes = state.modes;
  if (!modes.ForceMode && !modes.StressMode) return;
  const ResultsModel& m = state.model;
  const bool forces = modes.ForceMode;
  const int component = forces ? modes.ForceComponent : modes.StressComponent;
  if (component < 1 || component > (forces ? 6 : 5)) return;
  const auto c = static_cast<std::size_t>(component - 1);
  const std::size_t perEnd = forces ? 6 : 5;
  // A truss bar carries one value along its whole length.
  const bool bothEnds = state.JobHeader.kind() > ModelKind::SpaceTruss;
  const std::size_t n = m.CalcBars.size();
  const auto P = static_cast<std::size_t>(std::max(m.IntermediatePointTotal, 0));
  const auto& ends = state.shown.ShownBarEndValues;
  const auto& points = state.shown.ShownBarPointValues;
  // A variant number of zero or below means the envelope. It gets its second block only when the
  // end values hold 2n rows, the second n of them for the second series.
  const bool envelope = state.variants.CurrentVariant[0] <= 0;
  d.stresses = !forces;
  d.ValueUnit = forces ? (component > 3 ? "kNm" : "kN") : "MPa";
  // A block holds the two end values of each bar, then all intermediate points. With 3 bars and 4
  // points it has 10 entries: bar 2 has its ends at 4 and 5, and the points fill 6 to 9.
  d.blockSize = 2 * n + P;
  d.blocks = envelope && ends.size() >= 2 * n ? 2 : 1;
  d.BarValueTable.assign(d.blockSize * static_cast<std::size_t>(d.blocks), 0.0);
  d.BarHasValues.assign(n, 1);
  d.firstPoint.assign(n + 1, 0);
  // Running sums of the point counts: counts 2, 0, 2 give 0, 2, 2, 4, so bar k owns the points
  // from firstPoint[k] up to, not including, firstPoint[k + 1].
  for (std::size_t k = 0; k < n; ++k)
    d.firstPoint[k + 1] =
        d.firstPoint[k] + (k < m.IntermediatePointCounts.size() ? static_cast<std::size_t>(std::max(m.IntermediatePointCounts[k], 0)) : 0);
  for (int b = 0; b < d.blocks; ++b) {
    double* block = d.BarValueTable.data() + static_cast<std::size_t>(b) * d.blockSize;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t row = static_cast<std::size_t>(b) * n + k;
      // Rows the shown tables do not have keep the 0.0 they were assigned above.
      if (row >= ends.size()) break;
      block[2 * k] = ends[row][c];
      block[2 * k + 1] = bothEnds ? ends[row][perEnd + c] : ends[row][c];
    }
    for (std::size_t j = 0; j < P; ++j) {
      const std::size_t row = static_cast<std::size_t>(b) * P + j;
      if (row >= points.size()) break;
      block[2 * n + j] = points[row][c];
    }
  }
  // The peaks and vertices go with the end values their loader made with
  // them.
  const auto& peaks = state.shown.ShownBarPeaks;
  const std::size_t rows = n * static_cast<std::size_t>(d.blocks);
  if (peaks.size() == ends.size() && peaks.size() >= rows) {
    d.peaks.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) d.peaks[row] = peaks[row][c];
  }
  const auto& vertices = state.shown.ShownBarVertices;
  // Sized even when the vertices are not taken: equal offsets then give each bar an empty span in
  // barSeries.
  d.firstExact.assign(rows + 1, 0);
  if (vertices.size() == ends.size() && vertices.size() >= rows)
    for (std::size_t row = 0; row < rows; ++row) {
      for (const BarVertex& v : vertices[row]) d.exact.push_back({v.at, v.values[c]});
      d.firstExact[row + 1] = d.exact.size();
    }
}

ValueSpan valueRangeOf(const ResultsState& state) { return {state.maxima.rangeMin, state.maxima.rangeMax}; }

ValueSpan shownRangeOf(const ResultsState& state) {
  if (state.dialogs.WholeRange) return valueRangeOf(state);
  // ShownRange keeps the maximum at index 0 and the minimum at index 1, the reverse of ValueSpan.
  return {state.dialogs.ShownRange[1], state.dialogs.ShownRange[0]};
}

// The factor depends on the sign, because shrinking a negative number moves it up: 100 becomes
// 99.99 and -100 becomes -100.01. Zero stays zero.
double widenedLower(double v) { return v >= 0 ? v * 0.9999 : v * 1.0001; }
double widenedUpper(double v) { return v >= 0 ? v * 1.0001 : v * 0.9999; }

int sampleCount(double screenLength, double step) {
  if (step <= 0 || screenLength <= step / 2) return 0;
  const double whole = std::trunc(screenLength / step);
  // A remainder above half a step earns one more sample: at step 10 a length of 47 gives 5 and a
  // length of 44 gives 4.
  return static_cast<int>(whole) + (screenLength - step * whole > step / 2 ? 1 : 0);
}

std::vector<BarOrdinate> sampleBar(const BarSeries& series, int n, double length) {
  if (n <= 0) return {};
  if (n == 1 || !(length > 0)) return {{length, series.end}};
  // The knots: the value points and the vertices in order along the bar; a
  // vertex at a value point's place follows it.
  const std::size_t k = series.points.size();
  const double h = length / static_cast<double>(k + 1);
  const std::span<const BarOrdinate> exact = series.exact;
  std::vector<BarOrdinate> knots;
  knots.reserve(k + 2 + exact.size());
  std::size_t e = 0;
  for (std::size_t j = 0; j <= k + 1; ++j) {
    const double x = j == k + 1 ? length : static_cast<double>(j) * h;
    while (e < exact.size() && exact[e].at < x) knots.push_back(exact[e++]);
    knots.push_back({x, j == 0 ? series.start : j == k + 1 ? series.end : series.points[j - 1]});
  }
  // The samples, each vertex before the first sample not before it.
  std::vector<BarOrdinate> out;
  out.reserve(static_cast<std::size_t>(n) + exact.size());
  std::size_t i = 0;
  e = 0;
  for (int a = 0; a < n; ++a) {
    // The last place is set to the length itself, so rounding cannot leave it short of the end
    // knot.
    const double x = a == n - 1 ? length : a * length / (n - 1);
    while (e < exact.size() && exact[e].at <= x) out.push_back(exact[e++]);
    while (i + 1 < knots.size() && knots[i + 1].at <= x) ++i;
    double v = knots[i].value;
    // The loop above stopped at the last knot not beyond x, so the next knot lies strictly further
    // on and the divisor is above zero, even where a vertex shares its place with a value point.
    if (i + 1 < knots.size()) v += (knots[i + 1].value - v) * (x - knots[i].at) / (knots[i + 1].at - knots[i].at);
    out.push_back({x, v});
  }
  return out;
}

ColourBands colourBands(ValueSpan shown, double minimumNumber) {
  ColourBands out;
  const double lo = shown.minimum, hi = shown.maximum;
  if (std::fabs(hi - lo) <= minimumNumber) {
    out.constant = true;
    return out;
  }
  auto& L = out.LegendLevels;
  // A range that does not cross zero is cut into ten equal bands, with colours 1 to 10 when it
  // starts below zero and 11 to 20 otherwise. A range from 0 to 50 gets limits 0, 5, ... 50.
  if (lo * hi >= 0) {
    for (int k = 1; k <= 11; ++k) L[static_cast<std::size_t>(k)] = lo + (k - 1) * (hi - lo) / 10;
    for (int b = 0; b < 10; ++b) out.BandColours[static_cast<std::size_t>(b)] = lo < 0 ? b + 1 : b + 11;
    out.negativeBands = lo < 0 ? 10 : 0;
  } else {
    // The bands are shared between the two sides so that their widths on
    // both sides come close.
    int j = 1;
    double n = 0, p = 0;
    // j bands go below zero and 10 - j above, n and p being their widths. For -30 to 70, j = 3
    // makes both widths 10, so the limits are -30, -20, -10, 0, 10, ... 70 and the colours 8 to
    // 17. Stopping at j = 9 keeps one band above zero and the divisor above zero.
    for (;; ++j) {
      p = hi / (10 - j);
      n = -lo / j;
      if (j == 9 || n < p || 2 * std::fabs(n - p) / (n + p) < 0.05) break;
    }
    for (int k = 1; k <= j; ++k) L[static_cast<std::size_t>(k)] = lo + (k - 1) * n;
    L[static_cast<std::size_t>(j + 1)] = 0;
    for (int k = j + 2; k <= 11; ++k) L[static_cast<std::size_t>(k)] = (k - j - 1) * p;
    // The band next to zero is colour 10 below it and 11 above it.
    for (int b = 1; b <= 10; ++b) out.BandColours[static_cast<std::size_t>(b - 1)] = 10 - j + b;
    out.negativeBands = j;
  }
  for (std::size_t k = 0; k <= 10; ++k) out.DiagramLevels[k] = L[k + 1];
  out.DiagramLevels[0] = widenedLower(lo);
  out.DiagramLevels[10] = widenedUpper(hi);
  return out;
}

std::string constantMapMessage(double maximum, const NumberFormat& format) {
  if (std::fabs(maximum) < format.minimumNumber) return " Zerowe wartości ";
  return " Stała wartość: " + FormatReal(RealMode::Variable, 4, maximum, 4, format) + " ";
}

std::vector<std::string> legendTexts(const ColourBands& bands, const NumberFormat& format) {
  std::vector<std::string> out;
  for (int k = 11; k >= 1; --k)
    out.push_back(FormatResultValue(format.decimals, bands.LegendLevels[static_cast<std::size_t>(k)], format));
  return out;
}

// The spans and the peak pointer refer to memory inside state.diagram, so a series is good only
// until the next PrepareBarValueTable. A bar or block past the end gives an empty series; `block`
// must not be negative.
BarSeries barSeries(const ResultsState& state, std::size_t bar, int block) {
  const BarValues& d = state.diagram;
  BarSeries out;
  const std::size_t n = d.BarHasValues.size();
  if (bar >= n || block >= d.blocks) return out;
  const double* base = d.BarValueTable.data() + static_cast<std::size_t>(block) * d.blockSize;
  out.start = base[2 * bar];
  out.end = base[2 * bar + 1];
  out.points = std::span<const double>(base + 2 * n + d.firstPoint[bar], d.firstPoint[bar + 1] - d.firstPoint[bar]);
  const std::size_t row = static_cast<std::size_t>(block) * n + bar;
  if (row < d.peaks.size()) out.peak = &d.peaks[row];
  if (row + 1 < d.firstExact.size())
    out.exact = std::span<const BarOrdinate>(d.exact).subspan(d.firstExact[row], d.firstExact[row + 1] - d.firstExact[row]);
  return out;
}

}  // namespace tarvo
