#pragma once
// The true extreme of a value along a bar between two of its samples. The
// values inside a bar are smooth between its loads (polynomials of the
// place), with a kink at most where a force stands, so around the largest
// sample they rise to one peak: a golden-section search finds it to a
// fraction of a micrometre whatever the sample spacing.

#include <array>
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

// The same peak of f in [a, b] found from three places already known
// (`known`: place and value each, the largest first, the first in [a, b]):
// parabolas through the best three places step to a smooth peak in a few
// values, golden steps take over where a parabola would not shrink the
// interval. `tolerance` bounds the distance to the true place (m).
template <typename F>
std::pair<double, double> refineMaximumFrom(F&& f, double a, double b, const std::array<std::pair<double, double>, 3>& known,
                                            double tolerance) {
  constexpr double kGoldenStep = 0.3819660112501051;
  // x the best place so far, w the second, v the third; e the step before
  // last, which a parabolic step must undercut to be taken.
  double x = known[0].first, fx = known[0].second;
  double w = known[1].first, fw = known[1].second, v = known[2].first, fv = known[2].second;
  double d = 0, e = b - a;
  const double tol = 0.25 * tolerance, tol2 = 2 * tol;
  // The value at u narrows [a, b] to the side of the best place; true
  // when u is the new best.
  auto take = [&](double u) {
    const double fu = f(u);
    if (fu > fx) {
      (u >= x ? a : b) = x;
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
      return true;
    }
    (u < x ? a : b) = u;
    if (fu >= fw || w == x) {
      v = w, fv = fw, w = u, fw = fu;
    } else if (fu >= fv || v == x || v == w) {
      v = u, fv = fu;
    }
    return false;
  };
  // Values a step of the tolerance either side of the best place that are
  // not larger bound a single peak to within the tolerance of it: most
  // peaks are the best sample itself, found after one or two values
  // instead of a search.
  for (const double side : {w >= x ? 1.0 : -1.0, w >= x ? -1.0 : 1.0}) {
    const double u = x + side * tol;
    if (u > a && u < b && take(u)) break;
  }
  for (int i = 0; i < 100; ++i) {
    const double m = 0.5 * (a + b);
    if (std::fabs(x - m) <= tol2 - 0.5 * (b - a)) break;
    bool parabolic = false;
    if (std::fabs(e) > tol) {
      double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw), p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const double before = e;
      e = d;
      if (q > 0 && std::fabs(p) < std::fabs(0.5 * q * before) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        if (x + d - a < tol2 || b - (x + d) < tol2) d = m >= x ? tol : -tol;
        parabolic = true;
      }
    }
    if (!parabolic) {
      e = x >= m ? a - x : b - x;
      d = kGoldenStep * e;
    }
    const double u = std::fabs(d) >= tol ? x + d : x + (d >= 0 ? tol : -tol);
    take(u);
  }
  return {x, fx};
}

}  // namespace tarvo
