#include "postra/core/results/chart_axes.h"

#include <array>
#include <cmath>

namespace tarvo {

namespace {

constexpr std::array<double, 3> kCandidates{1, 2, 5};

// The first candidate c x 10^k whose quotient range / (c x 10^k) lies
// strictly between `low` and `high`; the decade moves down while the
// largest candidate leaves too few intervals and up while it leaves too
// many. Powers of ten are taken whole, so 5 x 10^-3 is 0.005 and not a
// product of repeated divisions.
double stepFor(double range, double low, double high) {
  int decade = 0;
  for (int guard = 0; guard < 700; ++guard) {
    const double scale = std::pow(10.0, decade);
    for (double c : kCandidates) {
      const double q = range / (c * scale);
      if (low < q && q < high) return c * scale;
    }
    const double q5 = range / (5 * scale);
    if (q5 <= low) --decade;
    else ++decade;
  }
  return range;
}

}  // namespace

ValueAxisSteps valueAxisSteps(double vmin, double vmax) {
  ValueAxisSteps out;
  if (!(vmax - vmin >= 1e-6)) return out;
  out.step = stepFor(vmax - vmin, 2, 6);
  out.start = std::nearbyint(vmin / out.step) * out.step;
  if (out.start > vmin) out.start -= out.step;
  out.count = 1;
  // A small slack keeps a largest value that is itself a multiple of the
  // step from getting one more step through the rounding of the sum.
  while (out.start + out.count * out.step < vmax - 1e-9 * out.step) ++out.count;
  return out;
}

DistanceAxisSteps distanceAxisSteps(double dmax) {
  DistanceAxisSteps out;
  if (!(dmax > 0)) return out;
  out.step = stepFor(dmax, 4, 11);
  out.count = static_cast<int>(std::nearbyint(dmax / out.step));
  return out;
}

double screenDistanceScale(int width, int axisX, double dmax) {
  return dmax > 0 ? (width - axisX - 30) / dmax : 0;
}

double paperDistanceScale(int x0, int width, int gridMargin, int axisX, double dmax) {
  return dmax > 0 ? (x0 + width - gridMargin - axisX) / dmax : 0;
}

double courseTickSpacing(double length) {
  if (!(length > 0)) return 1;
  for (int decade = -4; decade < 300; ++decade) {
    const double scale = std::pow(10.0, decade);
    for (double c : kCandidates)
      if (length / (c * scale) < 6) return c * scale;
  }
  return length;
}

std::vector<double> courseWindowTicks(double length) {
  std::vector<double> out;
  const double g = courseTickSpacing(length);
  const int k = static_cast<int>(std::trunc(length / g));
  for (int i = 1; i < k; ++i) out.push_back(i * g);
  return out;
}

}  // namespace tarvo
