#pragma once
// The peak of an envelope along a bar. An envelope by summation is smooth
// only while the same variants govern it: where one enters or leaves the
// sum (its value changes sign) the envelope kinks, and a kink that raises
// the slope leaves a peak on either side of it. A search across such a
// kink can settle on the lower peak, so the places where the governing
// variants change are found first and each smooth piece beside the best
// place is searched on its own.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "postra/core/combination/combination_engine.h"
#include "postra/core/results/extreme_search.h"

namespace tarvo {

// A signature of the variants that governed a point: equal signatures, the
// same variants in every component.
inline std::uint64_t contributorKey(const std::vector<ContributorRow>& rows) {
  std::uint64_t h = 1469598103934665603ull;
  for (const ContributorRow& row : rows)
    for (const std::int32_t v : row) h = (h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))) * 1099511628211ull;
  return h;
}

// A place in [a, b] within `tolerance` of one where key(x) changes from
// key(a) = `atA` (key(b) differs).
template <typename Key>
double keySwitch(Key&& key, double a, double b, std::uint64_t atA, double tolerance) {
  for (int i = 0; i < 200 && b - a > tolerance; ++i) {
    const double m = 0.5 * (a + b);
    (key(m) == atA ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The largest f over `knots`, the places where f may kink, and over each
// smooth piece between two of them: the best knot need not border the
// peak, as a kink that raises the slope is a dip between two rises.
// `tolerance` the width a piece's peak is narrowed to (m). Empty knots give
// {-1, 0}.
template <typename F>
std::pair<double, double> peakBetweenKinks(F&& f, std::vector<double> knots, double tolerance) {
  std::sort(knots.begin(), knots.end());
  knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
  if (knots.empty()) return {-1, 0};
  std::pair<double, double> best{knots[0], f(knots[0])};
  for (std::size_t i = 1; i < knots.size(); ++i) {
    const double v = f(knots[i]);
    if (v > best.second) best = {knots[i], v};
  }
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const auto piece = refineMaximum(f, knots[i], knots[i + 1], tolerance);
    if (piece.second > best.second) best = piece;
  }
  return best;
}

}  // namespace tarvo
