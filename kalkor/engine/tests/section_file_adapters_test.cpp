// From the section file's fields to the inputs of the section routines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kalkor/engine/model/section_file_adapters.h"

namespace tarvo {
namespace {

// Fills one timber section record with text and numeric fields, converts it through the adapter
// with strtod as the number reader, and checks scaling, halving and order.
double parseNumber(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

TEST(SectionFileAdapters, TimberPartsInMetresWithSharedWidthsHalved) {
  SectionFileData f;
  f.choice1 = 4;
  // Read in order as b1, h1, b2, h2, b3, h3, d1, d3; for kind 4 the outer widths are halved, so 10
  // gives 0.05.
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
  // Spacings divide by 1000, not 100: 50 gives 0.05.
  EXPECT_DOUBLE_EQ(t.s1, 0.05);
  EXPECT_DOUBLE_EQ(t.s3, 0.07);
  EXPECT_TRUE(t.preDrilled1);
  EXPECT_FALSE(t.preDrilled3);
  EXPECT_EQ(t.class3, 4);
  EXPECT_DOUBLE_EQ(t.further, 0.12);
  // Kind 5 halves the middle width too: 6 gives 0.03.
  f.choice1 = 5;
  EXPECT_DOUBLE_EQ(timberSectionData(f, parseNumber).b2, 0.03);
}

}  // namespace
}  // namespace tarvo
