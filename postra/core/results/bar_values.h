#pragma once
// The plain data behind the diagrams and colour maps of bar results: the
// bar value table of the shown component, the sampling of a bar's values
// at regular places along it, and the ten value bands of a colour map with
// their colours and legend texts. Nothing here draws; the picture projects
// and draws what these give.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

struct ValueSpan {
  double minimum = 0, maximum = 0;
};

// The bar value table of the shown force or stress component from the
// shown tables; empty outside the force and stress modes. Called whenever
// the shown tables, the mode or the component change.
void PrepareBarValueTable(ResultsState& state);

// The range of the shown component over the shown bars, and the part of it
// the picture shows (narrowed by "Przedział wart..").
ValueSpan valueRangeOf(const ResultsState& state);
ValueSpan shownRangeOf(const ResultsState& state);

// A bound pushed slightly outwards, so that the extreme value itself lies
// inside: a lower bound gets smaller, an upper one larger.
double widenedLower(double v);
double widenedUpper(double v);

// The number of samples along a bar `screenLength` pixels long at a step of
// `step` pixels; 0 for a bar shorter than half a step.
int sampleCount(double screenLength, double step);

// The ten value bands of a colour map: limits 1..11 ascending (band b lies
// between limits b and b + 1; entry 0 unused), each band's colour 1..20
// (band 1 the lowest), and the limits the drawing cuts with, whose outer
// ones are the shown extremes pushed outwards.
struct ColourBands {
  bool constant = false;  // the range is within the minimum number: no map
  std::array<double, 12> LegendLevels{};
  std::array<int, 10> BandColours{};
  std::array<double, 11> DiagramLevels{};
  int negativeBands = 0;
};
ColourBands colourBands(ValueSpan shown, double minimumNumber);

// What the picture says in place of a colour map of a constant value.
std::string constantMapMessage(double maximum, const NumberFormat& format);

// The eleven limits as the legend writes them, the largest first.
std::vector<std::string> legendTexts(const ColourBands& bands, const NumberFormat& format);

// The start value, end value and intermediate values of calculation bar k
// (0-based) in `block` (0 the first series, 1 the envelope's minima).
struct BarSeries {
  double start = 0, end = 0;
  std::span<const double> points;
  const BarPeak* peak = nullptr;  // between the value points, when known
  std::span<const BarOrdinate> exact;  // the bar's vertices, in order along it
};
BarSeries barSeries(const ResultsState& state, std::size_t bar, int block);

// The ordinates a bar's diagram draws: n samples (the start value, the
// values at (A - 1) L / (n - 1), the end value; n = 1 the end value alone)
// with the series' vertices among them in order along the bar, every
// sample interpolated between the value points (k of them dividing the bar
// into k + 1 equal parts) and vertices around it, so the drawn line passes
// through the exact values under concentrated forces and at peaks.
std::vector<BarOrdinate> sampleBar(const BarSeries& series, int n, double length);

}  // namespace tarvo
