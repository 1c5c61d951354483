/*
 * Tells whether a bar's loads call for a look between its value points, and gathers the samples
 * and force places for it.
 */
#include "postra/core/results/bar_exact_values.h"

#include <algorithm>

namespace tarvo {

bool loadedInside(const BarLoads& q) {
  if (!q.forces.empty() || q.bending[0] > 0 || q.bending[1] > 0) return true;
  return std::any_of(q.intensities.begin(), q.intensities.end(), [](double v) { return v != 0; });
}

std::vector<double> rowSamples(const std::array<float, 12>& ends, const std::vector<std::array<float, 10>>& points,
                               std::size_t firstPoint, std::size_t count, std::size_t c, std::size_t perEnd) {
  // With perEnd 6, c = 2 takes ends[2] and ends[8]; when points runs out, the row gets shorter.
  std::vector<double> out{ends[c]};
  for (std::size_t j = 0; j < count && firstPoint + j < points.size(); ++j) out.push_back(points[firstPoint + j][c]);
  out.push_back(ends[perEnd + c]);
  return out;
}

std::vector<double> forcePlaces(std::span<const BarLoads> loads, double L) {
  std::vector<double> out;
  for (const BarLoads& q : loads)
    for (const BarPointForce& f : q.forces)
      if (f.at > 0 && f.at < L) out.push_back(f.at);
  std::sort(out.begin(), out.end());
  // unique drops only equal neighbours, hence the sort first; places that differ at all both stay.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace tarvo
