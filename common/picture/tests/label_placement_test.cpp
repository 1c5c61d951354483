#include "common/picture/label_placement.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(LabelPlacement, BoxMeetsLine) {
  const ScreenRect box{10, 10, 20, 20};
  struct Case {
    ScreenLine line;
    bool meets;
  };
  const Case cases[] = {
      {{{0, 0}, {30, 30}}, true},    // across the diagonal
      {{{0, 15}, {9, 15}}, false},   // stops short of the left side
      {{{0, 15}, {10, 15}}, true},   // ends on the left side
      {{{21, 0}, {21, 30}}, false},  // beside the right side
      {{{0, 21}, {21, 0}}, true},    // cuts the top left corner through (10, 11)
      {{{0, 19}, {19, 0}}, false},   // passes the corner (10,10) outside: x + y = 19 < 20
      {{{15, 15}, {15, 15}}, true},  // a point inside
      {{{40, 40}, {40, 40}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(boxMeetsLine(box, c.line), c.meets)
        << c.line.a.x << "," << c.line.a.y << " " << c.line.b.x << "," << c.line.b.y;
}

// A node at (100, 100); numbers 8 × 10 pixels, 3 pixels off it.
class Placement : public ::testing::Test {
 protected:
  ScreenRect place() { return placeLabelBesideNode({100, 100}, 8, 10, 3, obstacles); }
  void bar(int dx, int dy) { obstacles.lines.push_back({{100, 100}, {100 + dx, 100 + dy}}); }
  LabelObstacles obstacles;
};

TEST_F(Placement, AboveRightWhenNothingIsThere) { EXPECT_EQ(place(), (ScreenRect{103, 87, 110, 96})); }

TEST_F(Placement, ChordsAndAPostLeaveTheFirstCornerFree) {
  bar(-50, 0), bar(50, 0), bar(0, -50), bar(0, 50);
  EXPECT_EQ(place(), (ScreenRect{103, 87, 110, 96}));
}

TEST_F(Placement, EachDiagonalSendsTheNumberToTheNextCorner) {
  bar(40, -40);  // up right
  EXPECT_EQ(place(), (ScreenRect{89, 87, 96, 96}));
  bar(-40, -40);  // and up left: a bottom chord node of a truss
  EXPECT_EQ(place(), (ScreenRect{103, 103, 110, 112}));
  bar(40, 40);
  EXPECT_EQ(place(), (ScreenRect{89, 103, 96, 112}));
}

TEST_F(Placement, ASymbolOverTheNodeMovesTheNumberOut) {
  obstacles.boxes.push_back({94, 94, 106, 106});  // a cross of half size 6
  const ScreenRect r = place();
  EXPECT_EQ(r, (ScreenRect{108, 82, 115, 91})) << "one ring out: 3 + 5";
  EXPECT_EQ(obstaclesMet(r, obstacles), 0);
}

TEST_F(Placement, NoFreeCornerTakesTheOneMeetingFewest) {
  // Long diagonals through all four corners, and a second line through
  // three of them.
  bar(400, -400), bar(-400, -400), bar(400, 400), bar(-400, 400);
  obstacles.lines.push_back({{0, 92}, {200, 92}});    // above, both sides
  obstacles.lines.push_back({{80, 108}, {100, 108}});  // below left
  EXPECT_EQ(place(), (ScreenRect{103, 103, 110, 112}));
}

// A column from (100, 0) to (100, 200) hatched by its diagram: ordinates
// every 4 pixels, 20 long, to one side. Its number, 8 × 10 pixels, takes the
// first place along the column that neither the column nor an ordinate
// meets.
TEST(BarLabelPlacement, TheNumberFindsTheSideItsDiagramLeavesFree) {
  const ScreenLine column{{100, 0}, {100, 200}};
  struct Case {
    const char* what;
    int upperSide, lowerSide;  // +1 right of the column, -1 left, 0 none, 2 both
  };
  const Case cases[] = {
      {"no diagram: above right of the middle", 0, 0},
      {"hatched right all along: left of the middle", 1, 1},
      {"hatched left above the middle, right below", -1, 1},
      {"hatched on both sides all along: the fewest met", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelObstacles o;
    o.lines.push_back(column);
    for (int y = 0; y <= 200; y += 4) {
      const int side = y < 100 ? c.upperSide : c.lowerSide;
      for (int s : {-1, 1})
        if (side == s || side == 2) o.lines.push_back({{100, y}, {100 + 20 * s, y}});
    }
    const ScreenRect box = placeLabelBesideBar(column, 8, 10, 3, o);
    const bool bothSides = c.upperSide == 2;
    EXPECT_EQ(obstaclesMet(box, o) == 0, !bothSides) << box.left << "," << box.top;
    if (c.upperSide == 0) EXPECT_EQ(box, (ScreenRect{103, 87, 110, 96}));
    if (c.upperSide == 1 && c.lowerSide == 1) EXPECT_LT(box.right, 100);
  }
}

}  // namespace
}  // namespace tarvo
