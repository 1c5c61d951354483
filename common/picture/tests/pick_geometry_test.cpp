/*
 * Checks the key sort, the arc angle test and the polygon test on small inputs. The sort is
 * checked by properties on generated keys and by exact results on a partial range. The other two
 * run tables of cases, and the polygon cases go through both edge rules to show where these agree
 * and where they part.
 */
#include "common/picture/pick_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tarvo::test {
namespace {

TEST(QuickSortKeys, SortsTheRangeAndMovesItemsInStep) {
  std::mt19937 random(7);
  // Only 41 different values are possible, so the run of 200 must contain equal keys. The fixed
  // seed keeps a failure repeatable.
  std::uniform_int_distribution<int> value(-20, 20);
  for (std::size_t n : {0u, 1u, 2u, 3u, 17u, 200u}) {
    SortKeys s;
    for (std::size_t i = 0; i < n; ++i) {
      s.keys.push_back(value(random) / 4.0);
      s.items.push_back(static_cast<std::int32_t>(i));
    }
    const SortKeys original = s;
    QuickSortKeys(s, 1, n);
    EXPECT_TRUE(std::is_sorted(s.keys.begin(), s.keys.end()));
    // Each item began as its own index, so it still names the entry its key came from. Equal keys
    // may end in either order without failing this.
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(s.keys[i], original.keys[static_cast<std::size_t>(s.items[i])]);
    std::vector<std::int32_t> items = s.items;
    std::sort(items.begin(), items.end());
    // The sorted items must be 0..n-1 again, which shows that none was lost or doubled.
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(items[i], static_cast<std::int32_t>(i));
  }
  SortKeys partial{{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}};
  // Positions 2 to 4 are entries 1 to 3, so the outer 5 and 1 must stay although they are out of
  // order.
  QuickSortKeys(partial, 2, 4);
  EXPECT_EQ(partial.keys, (std::vector<double>{5, 2, 3, 4, 1}));
  EXPECT_EQ(partial.items, (std::vector<std::int32_t>{1, 4, 3, 2, 5}));
}

TEST(CollectPointOnArc, TakesAHairBeforeTheStartAsTheStartAndStopsBeforeTheLimit) {
  struct Case {
    double angle;
    bool taken;
    double key;
  };
  const double half = std::numbers::pi;
  // The limit passed below is 1.001π, so 0.999π is taken and 1.002π is not. The angle −0.002 wraps
  // to nearly 2π and falls past the limit.
  const Case cases[] = {{0.0, true, 0.0},       {-0.0005, true, 0.0005}, {-0.002, false, 0},
                        {half / 2, true, half / 2}, {half * 0.999, true, half * 0.999}, {half * 1.002, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    SortKeys keys;
    CollectPointOnArc(keys, 7, 5 * std::cos(c.angle), 5 * std::sin(c.angle), half * 1.001);
    ASSERT_EQ(keys.items.size(), c.taken ? 1u : 0u);
    if (c.taken) EXPECT_NEAR(keys.keys[0], c.key, 1e-12);
  }
}

// An L: the square 0..200 without its upper right quarter (screen y down).
std::vector<PickPoint> lShape() {
  std::vector<PickPoint> ring;
  // The first point is repeated at the end because insidePolygon does not close the ring itself.
  for (ScreenPoint p : {ScreenPoint{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}, {0, 200}, {0, 0}})
    ring.push_back(PickPoint{0, p, {}});
  return ring;
}

TEST(InsidePolygon, AnLExcludesItsNotchAndTheEdgeRuleDecidesAPointOnACrossing) {
  const auto ring = lShape();
  struct Case {
    ScreenPoint p;
    bool outsideRule, countRule;
  };
  // The last case fails under both rules: x = 100 is the rightmost crossing of its row, and a
  // point must lie strictly left of that one.
  const Case cases[] = {{{50, 50}, true, true},     {{150, 150}, true, true}, {{150, 50}, false, false},
                        {{250, 150}, false, false}, {{-1, 50}, false, false},
                        // On the inner edge x = 100 at row 50: a crossing at x = 100, one at 0.
                        {{100, 50}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(insidePolygon(ring, c.p, PolygonEdgePoint::Outside), c.outsideRule);
    EXPECT_EQ(insidePolygon(ring, c.p, PolygonEdgePoint::CountCrossingsBelow), c.countRule);
  }
  // A Z of four crossings on row 50 (x = 0, 100, 200, 300): the second
  // crossing is an edge point that only the counting rule takes.
  std::vector<PickPoint> z;
  for (ScreenPoint p : {ScreenPoint{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 0}, {300, 0}, {300, 200},
                        {0, 200}, {0, 0}})
    z.push_back(PickPoint{0, p, {}});
  EXPECT_FALSE(insidePolygon(z, {100, 50}, PolygonEdgePoint::Outside));
  // Only the crossing at 0 lies strictly left of x = 100, an odd count. At x = 150 those at 0 and
  // 100 do, an even count, so the point is in the gap.
  EXPECT_TRUE(insidePolygon(z, {100, 50}, PolygonEdgePoint::CountCrossingsBelow));
  EXPECT_FALSE(insidePolygon(z, {150, 50}, PolygonEdgePoint::CountCrossingsBelow));
}

}  // namespace
}  // namespace tarvo::test
