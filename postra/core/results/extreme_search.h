#pragma once
// The true extreme of a value along a bar between two of its samples. The
// values inside a bar are smooth between its loads (polynomials of the
// place), with a kink at most where a force stands, so around the largest
// sample they rise to one peak: a golden-section search finds it to a
// fraction of a micrometre whatever the sample spacing.

#include <cmath>
#include <utility>

namespace tarvo {

// The place in [a, b] where f, rising to one peak there, is largest, and
// f there; `tolerance` the width the interval is narrowed to (m).
template <typename F>
std::pair<double, double> refineMaximum(F&& f, double a, double b, double tolerance = 1e-9) {
  constexpr double kGolden = 0.6180339887498949;
  double c = b - kGolden * (b - a), d = a + kGolden * (b - a);
  double fc = f(c), fd = f(d);
  // The cap ends the search where the interval cannot shrink any more in
  // doubles (a place far from the origin).
  for (int i = 0; i < 200 && b - a > tolerance; ++i) {
    if (fc >= fd) {
      b = d, d = c, fd = fc;
      c = b - kGolden * (b - a);
      fc = f(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + kGolden * (b - a);
      fd = f(d);
    }
  }
  return fc >= fd ? std::pair{c, fc} : std::pair{d, fd};
}

}  // namespace tarvo
