/*
 * Checks the conversions between a plane point and the pairs of numbers that describe it, the
 * mapping of a space point into a view plane, and the way typed numbers become the place of a new
 * node. The plane test runs both ways, from pair to point and back, so the two directions cannot
 * drift apart. The space tests start from a last or picked node, which supplies what the typed
 * numbers leave open.
 */
#include "vavez/geometry/node_entry.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// The last node at X = 2, Z = 3 seen in the XZ view: h is X, v is Z.
constexpr PlanePosition kPrevious{2, 3};

TEST(NodeEntry, EachGroupGivesItsPointAndTheOthersShowTheSamePoint) {
  struct Case {
    const char* name;
    NodeEntryGroup group;
    double first, second;
    PlanePosition expected;
  };
  const Case cases[] = {
      {"relative pole, 5 m at 90 degrees: 5 m above the last node", NodeEntryGroup::RelativePolar, 5, 90, {2, 8}},
      {"pole at the origin, 5 m at 36.87 degrees: the 3-4-5 triangle", NodeEntryGroup::Polar, 5, 36.87, {4, 3}},
      {"relative, -2 m across", NodeEntryGroup::Relative, -2, 0, {0, 3}},
      {"main", NodeEntryGroup::Main, 7, -1, {7, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanePosition p = pointFromGroup(c.group, c.first, c.second, kPrevious);
    // 36.87 degrees is a rounded angle, so the point misses (4, 3) by about 1e-5 and the tolerance
    // has to absorb that. The round trip below compares unrounded values and can ask for 1e-9.
    EXPECT_NEAR(p.h, c.expected.h, 1e-3);
    EXPECT_NEAR(p.v, c.expected.v, 1e-3);
    // Each group shown for the point gives the point back.
    const NodeEntryValues shown = nodeEntryValues(p, kPrevious);
    const std::pair<NodeEntryGroup, std::pair<double, double>> groups[] = {
        {NodeEntryGroup::Main, {shown.x, shown.y}},
        {NodeEntryGroup::Relative, {shown.dx, shown.dy}},
        {NodeEntryGroup::Polar, {shown.r, shown.angle}},
        {NodeEntryGroup::RelativePolar, {shown.dr, shown.dangle}}};
    for (const auto& [group, values] : groups) {
      const PlanePosition back = pointFromGroup(group, values.first, values.second, kPrevious);
      EXPECT_NEAR(back.h, p.h, 1e-9) << static_cast<int>(group);
      EXPECT_NEAR(back.v, p.v, 1e-9) << static_cast<int>(group);
    }
  }
  // (0, 3) is 3 m up the vertical axis and 2 m behind the last node.
  const NodeEntryValues v = nodeEntryValues({0, 3}, kPrevious);
  EXPECT_DOUBLE_EQ(v.r, 3);
  EXPECT_DOUBLE_EQ(v.angle, 90);
  EXPECT_DOUBLE_EQ(v.dr, 2);
  EXPECT_DOUBLE_EQ(v.dangle, 180);
  EXPECT_DOUBLE_EQ(v.dx, -2);
  EXPECT_DOUBLE_EQ(v.dy, 0);
}

TEST(NodeEntry, TheViewPlaneKeepsTheDepthCoordinate) {
  // Views 1, 2 and 3 are the YZ, XZ and XY planes. View 0 gives an empty result, so test the
  // result before dereferencing it when the view may be free.
  const ViewAxes xz = *viewAxesOf(2);
  const Vec3 last{2, 5, 3};
  EXPECT_EQ(withViewPlane(last, xz, {2, 8}), (Vec3{2, 5, 8})) << "5 m above the last node in Z, Y kept";
  EXPECT_EQ(inViewPlane(last, *viewAxesOf(1)).h, 5) << "YZ: Y across";
  EXPECT_EQ(inViewPlane(last, *viewAxesOf(3)).v, 5) << "XY: Y up";
  EXPECT_FALSE(viewAxesOf(0)) << "a free view has no plane";
}

TEST(NodeEntry, VerticalOrHorizontalKeepsOnlyTheLargestDistance) {
  struct Case {
    const char* name;
    Vec3 typed, expected;
  };
  // Distances are compared without their sign: a typed Z of -3 lies 6 m from 3 and beats the 0.5 m
  // in X and Y. In the last case X and Z both differ by 2 m, so neither wins.
  const Vec3 last{1, 2, 3};
  const Case cases[] = {
      {"4 m in X, 1 m in Z: X kept", {5, 2, 4}, {5, 2, 3}},
      {"mostly Z", {1.5, 2.5, -3}, {1, 2, -3}},
      {"mostly Y", {1, 9, 3.5}, {1, 9, 3}},
      {"no largest: the last node", {3, 2, 5}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(alongOneAxis(c.typed, last), c.expected);
  }
}

TEST(NodeEntry, IncrementsEnteredLastStartFromThePickedPoint) {
  NewNodePlace place;
  CoordinateEntry entry{{10, 0, 10}, {1, 0, -2}, false, true};
  takeCoordinateEntry(place, entry, Vec3{4, 0, 3});
  // The picked (4, 0, 3) plus the increments (1, 0, -2).
  EXPECT_EQ(place.point, (Vec3{5, 0, 1})) << "the coordinate edits do not count";
  EXPECT_TRUE(place.UseIncrements);
  EXPECT_EQ(place.increments, (Vec3{1, 0, -2}));

  // Nothing picked yet: the coordinates, whatever was entered last.
  takeCoordinateEntry(place, entry, std::nullopt);
  EXPECT_EQ(place.point, (Vec3{10, 0, 10}));

  // With the coordinates entered last, the picked point no longer matters and the increment flag
  // set by the first call must be cleared.
  entry.coordinatesLast = true;
  takeCoordinateEntry(place, entry, Vec3{4, 0, 3});
  EXPECT_EQ(place.point, (Vec3{10, 0, 10}));
  EXPECT_FALSE(place.UseIncrements);
}

}  // namespace
}  // namespace tarvo
