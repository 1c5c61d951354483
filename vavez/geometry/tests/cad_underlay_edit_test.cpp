// Placing an underlay: clipping to a window, the unit, the turn and the
// window the model sets, against coordinates worked out by hand.

#include "vavez/geometry/cad_underlay_edit.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// The coordinates pass through factors such as 0.1 and the sine and cosine of the turn, which are
// not exact in binary, so they are compared within a tolerance.
void expectSegment(const TCadSegmentRec& got, const TCadSegmentRec& want) {
  EXPECT_NEAR(got.x1, want.x1, 1e-12);
  EXPECT_NEAR(got.y1, want.y1, 1e-12);
  EXPECT_NEAR(got.x2, want.x2, 1e-12);
  EXPECT_NEAR(got.y2, want.y2, 1e-12);
}

TEST(CadUnderlayEdit, WindowKeepsTheVisiblePieceMovedToItsCorner) {
  // The window spans x from 2 to 8 and y from 1 to 5, and kept pieces are moved by (-2, -1). The
  // segment (4,3)-(4,10) is cut at y = 5 and lands at (2,2)-(2,4).
  const CadWindow window{2, 1, 8, 5};
  struct Case {
    const char* name;
    TCadSegmentRec segment;
    double unit;
    std::optional<TCadSegmentRec> want;
  };
  // In the case beside a corner one end lies left of the window and the other above it, so no
  // single bound rules the segment out. It is dropped because its line y = x + 5 reaches x = 2 at
  // y = 7, already past the top.
  const Case cases[] = {
      {"both ends left", {0, 3, 1, 3}, 1, std::nullopt},
      {"top end beyond", {4, 3, 4, 10}, 1, TCadSegmentRec{2, 2, 2, 4}},
      {"across between opposite bounds", {0, 3, 10, 3}, 1, TCadSegmentRec{0, 2, 6, 2}},
      {"beside a corner", {-1, 4, 3, 8}, 1, std::nullopt},
      {"wholly inside", {3, 2, 7, 4}, 1, TCadSegmentRec{1, 1, 5, 3}},
      {"on the bound", {2, 0, 2, 6}, 1, TCadSegmentRec{0, 0, 0, 4}},
      {"scaled first, then clipped", {40, 30, 40, 100}, 0.1, TCadSegmentRec{2, 2, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placed = placeCadSegments({c.segment}, c.unit, false, window, 0, 0);
    ASSERT_EQ(placed.size(), c.want ? 1u : 0u);
    if (c.want) expectSegment(placed[0], *c.want);
  }
}

TEST(CadUnderlayEdit, WholeUnderlayIsScaledAndMovedByItsOrigin) {
  // With the flag true the window is not applied; it would have cut this segment at x = 2. Scaling
  // comes first, then the origin is taken off: 10·0.1 - 1 = 0 and 40·0.1 - 2 = 2.
  const auto placed = placeCadSegments({{10, 20, 30, 40}}, 0.1, true, {2, 1, 8, 5}, 1, 2);
  ASSERT_EQ(placed.size(), 1u);
  expectSegment(placed[0], {0, 0, 2, 2});
}

TEST(CadUnderlayEdit, TurnMovesToTheNewMinimum) {
  std::vector<TCadSegmentRec> segments{{0, 0, 10, 0}};
  CadExtents extents;
  rotateCadSegments(segments, 90, extents);
  expectSegment(segments[0], {0, 0, 0, 10});
  EXPECT_NEAR(extents.xmax, 0, 1e-12);
  EXPECT_NEAR(extents.ymax, 10, 1e-12);

  std::vector<TCadSegmentRec> none;
  CadExtents untouched{1, 2, 3, 4};
  rotateCadSegments(none, 90, untouched);
  EXPECT_EQ(untouched.xmax, 2) << "nothing to turn: the extents stay";
}

TEST(CadUnderlayEdit, UpperBoundAndModelWindow) {
  // An upper bound that is not above the lower one is replaced by the lower one plus the step: 5 +
  // 0.1, then 5 + 1 for equal bounds. A bound already above, 7, is kept.
  EXPECT_EQ(orderedUpperBound(5, 3, 0.1), 5.1);
  EXPECT_EQ(orderedUpperBound(5, 5, 1), 6);
  EXPECT_EQ(orderedUpperBound(5, 7, 1), 7);

  // The three pairs of bounds span 3, 5 and 10. The projection number tells which span is left
  // out: 3 leaves 3 by 5, 2 leaves 3 by 10, and 1 leaves 5 by 10.
  const ModelExtents e{1, 4, -2, 3, 0, 10};
  struct Case {
    int projection;
    double width, height;
  };
  for (const Case& c : {Case{3, 3, 5}, Case{2, 3, 10}, Case{1, 5, 10}}) {
    SCOPED_TRACE(c.projection);
    const PlaneSize size = modelPlaneSize(e, c.projection);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }

  const CadFit fit = fitCadWindow(10, 5, 800, 600, 0.8);
  EXPECT_DOUBLE_EQ(fit.scale, 64) << "800·0.8/10 = 64 against 600·0.8/5 = 96";
  EXPECT_DOUBLE_EQ(fitCadWindow(0, 5, 800, 600, 0.8).scale, 96) << "no width: the height decides";
}

}  // namespace
}  // namespace tarvo::test
