#include "common/core/timber_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

TEST(TimberClasses, EveryNameHasItsFileNumberAndBack) {
  const char* names[] = {"C14",   "C16",   "C18",   "C20",   "C22",   "C24",   "C27",   "C30",  "C35",
                         "C40",   "C45",   "C50",   "D30",   "D35",   "D40",   "D50",   "D60",  "D70",
                         "GL24h", "GL28h", "GL32h", "GL36h", "GL24c", "GL28c", "GL32c", "GL36c"};
  int number = 0;
  for (const char* name : names) {
    ++number;
    EXPECT_EQ(timberClassNumber(name), number) << name;
    ASSERT_TRUE(timberClassOfNumber(number));
    EXPECT_EQ(timberClassOfNumber(number)->name, name);
  }
  EXPECT_EQ(number, kTimberClassCount);
}

TEST(TimberClasses, ValuesOfTheStandardsTables) {
  struct Case {
    const char* name;
    int density;
    double eMean, e005;
  };
  const Case cases[] = {{"C14", 290, 7.0, 4.7},     {"C20", 330, 9.5, 6.4},    {"C27", 370, 11.5, 7.7},
                        {"D30", 530, 10.0, 8.0},    {"D70", 900, 20.0, 16.8},  {"GL24h", 380, 11.6, 9.4},
                        {"GL36h", 450, 14.7, 11.9}, {"GL24c", 350, 11.6, 9.4}, {"GL36c", 430, 14.7, 11.9}};
  for (const Case& c : cases) {
    const auto number = timberClassNumber(c.name);
    ASSERT_TRUE(number) << c.name;
    const TimberClass tc = *timberClassOfNumber(*number);
    EXPECT_EQ(tc.densityK, c.density) << c.name;
    EXPECT_DOUBLE_EQ(tc.eMean, c.eMean) << c.name;
    EXPECT_DOUBLE_EQ(tc.e005, c.e005) << c.name;
  }
}

TEST(TimberClasses, OtherNamesAndNumbersAreNoClass) {
  for (const char* text : {"", "c24", "C24 ", "GL24", "Beton", "K27"}) EXPECT_FALSE(timberClassNumber(text)) << text;
  for (int number : {0, -1, 27}) EXPECT_FALSE(timberClassOfNumber(number)) << number;
}

}  // namespace
}  // namespace tarvo
