#include "deded/engine/profile_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/profile_values.h"

namespace tarvo::deded {
namespace {

constexpr double kCorner = 1 - std::numbers::pi / 4;  // a square corner less its quarter disc, per r²

// Areas (mm²) of the families' contours in closed form: plates, tapered
// flanges by their mean thickness, and each radius adding or taking r²(1 − π/4).
TEST(ProfileContours, AreasInClosedForm) {
  struct Case {
    const char* what;
    ExactPath path;
    double area;
  };
  const double h = 200, b = 90, tw = 7.5, tf = 11.3, r = 7.5, r1 = 4.5, s = kIBeamFlangeSlope;
  const Case cases[] = {
      {"parallel I, sharp", iBeamContour({300, 150, 7.1, 10.7, 0, 0, 0}), 300 * 7.1 + 2 * (150 - 7.1) * 10.7},
      {"parallel I, rounded", iBeamContour({300, 150, 7.1, 10.7, 15, 0, 0}),
       300 * 7.1 + 2 * (150 - 7.1) * 10.7 + 4 * 15 * 15 * kCorner},
      // Thickness tf at a quarter of the width from the tip; the flange
      // outside the web has its mean thickness half-way along it.
      {"sloped I, sharp", iBeamContour({h, b, tw, tf, 0, 0, s}), h * tw + 2 * (b - tw) * (tf - s * tw / 4)},
      // A channel has tf at b/2 from the back, tw/2 outside the middle of
      // its free flange.
      {"channel, sharp", channelContour({h, b, tw, tf, 0, 0, kChannelFlangeSlope}),
       h * tw + 2 * (b - tw) * (tf - kChannelFlangeSlope * tw / 2)},
      {"angle, sharp", angleContour({60, 100, 8, 0, 0}), 8 * (60 + 100 - 8)},
      {"angle, rounded", angleContour({100, 100, 10, 12, 6}), 10 * 190 + 144 * kCorner - 2 * 36 * kCorner},
  };
  for (const Case& c : cases) EXPECT_NEAR(contourProperties(c.path).area * 100, c.area, 1e-9 * c.area) << c.what;

  // A sloped corner's radius is no longer a quarter circle: the rounded
  // sloped I lies between the sharp one and the one with quarter circles.
  const double sharp = contourProperties(iBeamContour({h, b, tw, tf, 0, 0, s})).area * 100;
  const double rounded = contourProperties(iBeamContour({h, b, tw, tf, r, r1, s})).area * 100;
  EXPECT_GT(rounded, sharp);
  EXPECT_LT(rounded, sharp + 4 * r * r * kCorner);
}

// Moments of a sharp angle against the parallel-axis rule over its two
// legs, and the principal values and angle of an equal angle.
TEST(ProfileContours, AngleMomentsByParallelAxes) {
  const double a = 60, b = 100, t = 8;
  const ContourProperties p = contourProperties(angleContour({a, b, t, 0, 0}));
  const double a1 = b * t, a2 = (a - t) * t, area = a1 + a2;
  const double xc = (a1 * b / 2 + a2 * t / 2) / area, yc = (a1 * t / 2 + a2 * (t + (a - t) / 2)) / area;
  EXPECT_NEAR(p.xc, xc, 1e-9);
  EXPECT_NEAR(p.yc, yc, 1e-9);
  const double ix = b * t * t * t / 12 + a1 * std::pow(t / 2 - yc, 2) + t * std::pow(a - t, 3) / 12 +
                    a2 * std::pow(t + (a - t) / 2 - yc, 2);
  const double ixy = a1 * (b / 2 - xc) * (t / 2 - yc) + a2 * (t / 2 - xc) * (t + (a - t) / 2 - yc);
  EXPECT_NEAR(p.ix * 1e4, ix, 1e-6 * ix);
  EXPECT_NEAR(p.ixy * 1e4, ixy, 1e-6 * std::fabs(ixy));

  const ContourProperties equal = contourProperties(angleContour({80, 80, 8, 10, 5}));
  EXPECT_NEAR(equal.alpha, std::numbers::pi / 4, 1e-12);
  EXPECT_NEAR(equal.j1, equal.ix - equal.ixy, 1e-9 * equal.j1);
  EXPECT_NEAR(equal.j2, equal.ix + equal.ixy, 1e-9 * equal.j1);
}

}  // namespace
}  // namespace tarvo::deded
