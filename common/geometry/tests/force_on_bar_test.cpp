#include "common/geometry/force_on_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tarvo {
namespace {

struct Case {
  const char* what;
  ForcePlacement placement;
  Vec3 start, end, point;
  double tolerance;
  std::optional<double> share;
};

TEST(ForceOnBar, ShareByTheLeverRuleOrNone) {
  // A diagonal level bar 10 m long, and one 0.5 m long, in plan; the points
  // stand off the line by a perpendicular step along (-0.8, 0.6).
  const auto off = [](double x, double y, double e) { return Vec3{x - 0.8 * e, y + 0.6 * e, 0}; };
  const double midShare = (10 - std::hypot(3 - 0.8 * 0.05, 4 + 0.6 * 0.05)) / 10;
  const Case cases[] = {
      {"plane beam a quarter along", ForcePlacement::InXZ, {0, 0, 4}, {6, 0, 4}, {1.5, 0, 4}, 0.01, 0.75},
      {"plane beam, point below it", ForcePlacement::InXZ, {0, 0, 4}, {6, 0, 4}, {1.5, 0, 3.95}, 0.01, {}},
      {"plane beam, point past its end", ForcePlacement::InXZ, {0, 0, 4}, {6, 0, 4}, {6.5, 0, 4}, 0.01, {}},
      {"sloping bar", ForcePlacement::InXZ, {0, 0, 0}, {6, 0, 4}, {3, 0, 2}, 0.01, {}},
      // 0.05 m off a 10 m bar with 0.1 m: on it by its distance from the
      // line, though sqrt(|v x d|^2 / |d|) = 0.158 would refuse it.
      {"long bar, near its line", ForcePlacement::InSpace, {0, 0, 0}, {6, 8, 0}, off(3, 4, 0.05), 0.1, midShare},
      {"long bar, off its line", ForcePlacement::InSpace, {0, 0, 0}, {6, 8, 0}, off(3, 4, 0.2), 0.1, {}},
      // 0.12 m off a 0.5 m bar: off it, though the same expression gives
      // 0.085 and would take it.
      {"short bar, off its line", ForcePlacement::InSpace, {0, 0, 0}, {0.3, 0.4, 0}, off(0.15, 0.2, 0.12), 0.1, {}},
      {"bar along Y", ForcePlacement::InSpace, {2, 0, 1}, {2, 4, 1}, {2, 1, 1}, 0.1, 0.75},
      {"bar of no length", ForcePlacement::InSpace, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 0.1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> share = forceStartShare(c.placement, c.start, c.end, c.point, c.tolerance);
    ASSERT_EQ(share.has_value(), c.share.has_value());
    if (share) {
      EXPECT_NEAR(*share, *c.share, 1e-9);
    }
  }
}

}  // namespace
}  // namespace tarvo
