// The shape family of a section file and the dimensions read for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "jobfiles/section_shape.h"

namespace tarvo {
namespace {

// Passed to taperSectionData to turn the stored texts into numbers. The view is copied because
// strtod needs a terminated string; a text without a number gives 0.
double parseNumber(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

TEST(SectionShape, FamilyFromThePageChoices) {
  struct Case {
    int c1, c2, c3;
    TaperFamily family;
  };
  // The first choice alone does not settle the family: with 2, {2, 0, 1} is a polygonal tube and
  // {2, 2, 0} a square box, while {2, 1, 0} falls through to Other.
  const Case cases[] = {
      {0, 0, 0, TaperFamily::ThinPlate},      {1, 0, 0, TaperFamily::SolidCircle},
      {1, 0, 1, TaperFamily::PolygonalTube},  {2, 0, 0, TaperFamily::CircularTube},
      {2, 0, 1, TaperFamily::PolygonalTube},  {2, 2, 0, TaperFamily::SquareBox},
      {2, 3, 0, TaperFamily::RectangularBox}, {4, 0, 0, TaperFamily::ThreePlates},
      {5, 0, 0, TaperFamily::TrapezoidalBox}, {3, 0, 0, TaperFamily::Other},
      {2, 1, 0, TaperFamily::Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(taperFamily(c.c1, c.c2, c.c3), c.family) << c.c1 << " " << c.c2 << " " << c.c3;
}

TEST(SectionShape, DimensionsByFamily) {
  SectionFileData f;
  f.dimensions = {100, 200, 8, 6, 3};  // 1352, 1360, 1368, 1376, 1384
  f.choice1 = 2, f.choice2 = 3;
  // A rectangular box swaps the first two stored dimensions: 100, 200 comes out as 200, 100.
  const auto box = taperSectionData(f, parseNumber);
  EXPECT_EQ(box.dimensions[0], 200);
  EXPECT_EQ(box.dimensions[1], 100);
  EXPECT_EQ(box.dimensions[2], 8);
  f.choice1 = 0;
  const auto plate = taperSectionData(f, parseNumber);
  EXPECT_EQ(plate.dimensions[0], 100);
  // The plate keeps the stored order, and its third value is 6 from dimensions[3], not the 8 that
  // the box used.
  EXPECT_EQ(plate.dimensions[2], 6);
  // Three plates from the texts; empty flange 2 and spacing 2 take flange 1 and spacing 1.
  f.choice1 = 4;
  f.parameters = {"300", "8", "150", "0", "12", "0", "40", "0"};
  const auto plates = taperSectionData(f, parseNumber);
  // Slot 0 stays 0. Each "0" text takes the value of its partner before it: 150 gives 150, 150,
  // then 12, 12 and 40, 40.
  const std::array<double, 9> expected = {0, 300, 8, 150, 150, 12, 12, 40, 40};
  EXPECT_EQ(plates.dimensions, expected);
}

TEST(SectionShape, OnlyATrueClosingPointIsDropped) {
  SectionFileData f;
  f.figures.resize(1);
  // The last point equals the first, so 4 points become 3. The open contour below ends elsewhere
  // and keeps its 4.
  f.figures[0].outline = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  EXPECT_EQ(taperSectionData(f, parseNumber).outline.size(), 3u);
  f.figures[0].outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(taperSectionData(f, parseNumber).outline.size(), 4u);
}

TEST(SectionShape, BoxCornerRadiusPointCountAndTorsionValues) {
  SectionFileData f;
  f.choice1 = 2, f.choice2 = 2;
  f.dimensions = {100, 100, 5, 0, 7};
  f.pointCount = 17;
  f.figures.resize(1);
  f.figures[0].torsionDivisor = 3, f.figures[0].torsionFactor = 0.8;
  const auto box = taperSectionData(f, parseNumber);
  EXPECT_EQ(box.cornerRadius, 7);
  // The count is passed on from the header as stored; the outline here is empty, so it cannot have
  // been derived from the points.
  EXPECT_EQ(box.headerPointCount, 17);
  EXPECT_EQ(box.torsionDivisor, 3);
  EXPECT_EQ(box.torsionFactor, 0.8);
  f.choice1 = 0;  // a plate has no corners
  EXPECT_EQ(taperSectionData(f, parseNumber).cornerRadius, 0);
}

}  // namespace
}  // namespace tarvo
