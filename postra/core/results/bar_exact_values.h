#pragma once
// The values of a bar between its value points that a course interpolated
// between them would miss: the peaks of its components there and the exact
// values under the concentrated forces standing on it. The force and the
// stress loaders take them with the value points, so that the diagrams,
// their labels and the value range follow the true course.

#include <algorithm>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <tuple>
#include <utility>
#include <tuple>
#include <utility>
#include <vector>

#include "postra/core/results/bar_results.h"
#include "postra/core/results/extreme_search.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Loads between its nodes make a bar's values peak between value points, and
// so does the axial force of a second-order bar acting on its deflection.
bool loadedInside(const BarLoads& q);

// The samples of component c of a bar's row (`perEnd` values per end): the
// start value, its `count` intermediate points from `firstPoint`, the far
// value.
std::vector<double> rowSamples(const std::array<float, 12>& ends, const std::vector<std::array<float, 10>>& points,
                               std::size_t firstPoint, std::size_t count, std::size_t c, std::size_t perEnd);

// The places of the concentrated forces standing inside a bar of length L
// in any of `loads`, ascending, each once.
std::vector<double> forcePlaces(std::span<const BarLoads> loads, double L);

// The peak of `samples` (evenly along a bar of length L) beyond the best of
// them, within a step of it: `sign` 1 the largest, -1 the smallest; at(x)
// the value at x, found to `tolerance` times L. The place stays negative
// when no place passes the best sample. The values both sides of the
// concentrated forces at `places` (ascending) within that step count as
// samples: a peak under a force is a kink the search would only creep
// up to, and between them and the samples the values are smooth.
template <typename At>
void refinePeak(At&& at, const std::vector<double>& samples, double L, double sign, double& value, double& place,
                std::span<const double> places = {}, double tolerance = 1e-7) {
  place = -1;
  if (samples.size() < 2 || !(L > 0)) return;
  std::size_t best = 0;
  for (std::size_t j = 1; j < samples.size(); ++j)
    if (sign * samples[j] > sign * samples[best]) best = j;
  const double h = L / static_cast<double>(samples.size() - 1), b = static_cast<double>(best);
  const double from = std::max(0.0, (b - 1) * h), to = std::min(L, (b + 1) * h);
  auto f = [&](double x) { return sign * at(x); };
  // The known places in the step either side of the best sample, the next
  // sample inward with them at an end for a parabola through three.
  std::vector<std::pair<double, double>> known;
  const std::size_t last = samples.size() - 1;
  const std::size_t first = last < 2 ? 0 : std::clamp<std::size_t>(best, 1, last - 1) - 1;
  for (std::size_t j = first; j <= std::min(last, first + 2); ++j)
    known.emplace_back(static_cast<double>(j) * h, sign * samples[j]);
  for (double p : places)
    if (p > from && p < to)
      for (double x : {p, std::nextafter(p, L)}) known.emplace_back(x, f(x));
  std::sort(known.begin(), known.end());
  const auto top = std::max_element(known.begin(), known.end(),
                                    [](const auto& l, const auto& r) { return l.second < r.second; });
  const std::size_t i = static_cast<std::size_t>(top - known.begin());
  const double a = i > 0 ? std::max(from, known[i - 1].first) : top->first;
  const double z = i + 1 < known.size() ? std::min(to, known[i + 1].first) : top->first;
  double x = top->first, v = top->second;
  if (a < z && known.size() < 3) {
    std::tie(x, v) = refineMaximum(f, a, z, tolerance * L);
  } else if (a < z) {
    const std::size_t j = std::clamp<std::size_t>(i, 1, known.size() - 2) - 1;
    std::array<std::pair<double, double>, 3> three{known[i], known[j == i ? j + 1 : j], known[j + 2 == i ? j + 1 : j + 2]};
    if (three[2].second > three[1].second) std::swap(three[1], three[2]);
    std::tie(x, v) = refineMaximumFrom(f, a, z, three, tolerance * L);
  }
  if (v > sign * samples[best] + 1e-9 * std::max(1.0, std::fabs(samples[best]))) value = sign * v, place = x;
}

// The vertices of one row of a bar of length L: both sides of every force
// place (a concentrated force counts from beyond its place on) and the
// place of every peak in `peaks`, in order along the bar; at(x) gives the
// components at x as an array of six.
template <typename At>
std::vector<BarVertex> rowVertices(At&& at, const std::vector<double>& places, const std::array<BarPeak, 6>& peaks,
                                   double L) {
  std::vector<BarVertex> out;
  auto add = [&](double x) {
    BarVertex v{x, {}};
    const auto values = at(x);
    for (std::size_t c = 0; c < v.values.size(); ++c) v.values[c] = static_cast<float>(values[c]);
    out.push_back(v);
  };
  for (double x : places) {
    add(x);
    add(std::nextafter(x, L));
    out.back().at = x;
  }
  for (const BarPeak& p : peaks)
    for (double x : {p.highAt, p.lowAt})
      if (x >= 0) add(x);
  std::stable_sort(out.begin(), out.end(), [](const BarVertex& a, const BarVertex& b) { return a.at < b.at; });
  return out;
}

}  // namespace tarvo
