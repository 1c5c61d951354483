// The shear centre of thin-walled open mid-lines against the textbook
// positions: behind a channel's web, at an angle's corner, at a zee's
// centroid.

#include <gtest/gtest.h>

#include <vector>

#include "deded/engine/thin_walled.h"

namespace tarvo::deded {
namespace {

TEST(ThinWalledShearCentre, LiesWhereTheTextbookPutsIt) {
  // Channel: web on x = 0 between flanges h apart, flanges b to +x; the
  // shear centre lies e = b² h² t / (4 Ix) behind the web.
  const double h = 200, b = 80, ixOverT = h * h * h / 12 + b * h * h / 2, e = b * b * h * h / (4 * ixOverT);
  const struct {
    const char* what;
    std::vector<SectionPoint> midLine;
    SectionPoint centre;
  } cases[] = {
      {"channel", {{b, -h / 2}, {0, -h / 2}, {0, h / 2}, {b, h / 2}}, {-e, 0}},
      {"channel moved",
       {{b + 30, -h / 2 - 20}, {30, -h / 2 - 20}, {30, h / 2 - 20}, {b + 30, h / 2 - 20}},
       {30 - e, -20}},
      {"angle", {{60, 0}, {0, 0}, {0, 40}}, {0, 0}},
      {"zee", {{50, -100}, {0, -100}, {0, 100}, {-50, 100}}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionPoint s = thinWalledShearCentre(c.midLine);
    EXPECT_NEAR(s.x, c.centre.x, 1e-9 * h);
    EXPECT_NEAR(s.y, c.centre.y, 1e-9 * h);
  }
}

}  // namespace
}  // namespace tarvo::deded
