// From the section file's fields to the inputs of the section routines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kalkor/engine/model/section_file_adapters.h"

namespace tarvo {
namespace {

double parseNumber(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

TEST(SectionFileAdapters, FamilyFromThePageChoices) {
  struct Case {
    int c1, c2, c3;
    TaperFamily family;
  };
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

TEST(SectionFileAdapters, DimensionsByFamily) {
  SectionFileData f;
  f.dimensions = {100, 200, 8, 6, 3};  // 1352, 1360, 1368, 1376, 1384
  f.choice1 = 2, f.choice2 = 3;
  const auto box = taperSectionData(f, parseNumber);
  EXPECT_EQ(box.dimensions[0], 200);
  EXPECT_EQ(box.dimensions[1], 100);
  EXPECT_EQ(box.dimensions[2], 8);
  f.choice1 = 0;
  const auto plate = taperSectionData(f, parseNumber);
  EXPECT_EQ(plate.dimensions[0], 100);
  EXPECT_EQ(plate.dimensions[2], 6);
  // Three plates from the texts; empty flange 2 and spacing 2 take flange 1 and spacing 1.
  f.choice1 = 4;
  f.parameters = {"300", "8", "150", "0", "12", "0", "40", "0"};
  const auto plates = taperSectionData(f, parseNumber);
  const std::array<double, 9> expected = {0, 300, 8, 150, 150, 12, 12, 40, 40};
  EXPECT_EQ(plates.dimensions, expected);
}

TEST(SectionFileAdapters, OnlyATrueClosingPointIsDropped) {
  SectionFileData f;
  f.figures.resize(1);
  f.figures[0].outline = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  EXPECT_EQ(taperSectionData(f, parseNumber).outline.size(), 3u);
  f.figures[0].outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(taperSectionData(f, parseNumber).outline.size(), 4u);
}

TEST(SectionFileAdapters, TimberPartsInMetresWithSharedWidthsHalved) {
  SectionFileData f;
  f.choice1 = 4;
  f.parameters = {"10", "4", "6", "24", "8", "4", "5", "6"};
  f.timberClasses = {3, 2, 4};
  f.predrilled = {true, false};
  f.fastenerSpacings = {50, 70};
  f.timberDimension = 12;
  const TimberSectionData t = timberSectionData(f, parseNumber);
  EXPECT_EQ(t.kind, 4);
  EXPECT_DOUBLE_EQ(t.b1, 0.05);
  EXPECT_DOUBLE_EQ(t.h1, 0.04);
  EXPECT_DOUBLE_EQ(t.b2, 0.06);
  EXPECT_DOUBLE_EQ(t.h2, 0.24);
  EXPECT_DOUBLE_EQ(t.b3, 0.04);
  EXPECT_DOUBLE_EQ(t.h3, 0.04);
  EXPECT_EQ(t.d1, 5);
  EXPECT_EQ(t.d3, 6);
  EXPECT_DOUBLE_EQ(t.s1, 0.05);
  EXPECT_DOUBLE_EQ(t.s3, 0.07);
  EXPECT_TRUE(t.preDrilled1);
  EXPECT_FALSE(t.preDrilled3);
  EXPECT_EQ(t.class3, 4);
  EXPECT_DOUBLE_EQ(t.further, 0.12);
  f.choice1 = 5;
  EXPECT_DOUBLE_EQ(timberSectionData(f, parseNumber).b2, 0.03);
}

}  // namespace
}  // namespace tarvo
