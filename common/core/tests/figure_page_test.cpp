#include "common/core/figure_page.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

const FigurePrinter kPrinter{};  // margins 7, paper 210 x 297

TEST(FigurePage, SizeFromFormat) {
  struct Case {
    int format;
    bool vertical;
    FigureMm size;
  };
  // Top margin 15, left 25.
  for (const Case k : {Case{kFormatA4, true, {178, 267}}, Case{kFormatA5, false, {126, 178}},
                       Case{kFormatA1, false, {594 - 22, 840 - 32}}, Case{kFormatOther, true, {178, 267}}})
    EXPECT_EQ(figureSizeFromFormat(k.format, k.vertical, 15, 25, kPrinter), k.size) << k.format;
}

TEST(FigurePage, Positions) {
  using List = std::vector<std::string>;
  EXPECT_EQ(figurePositions(kFormatA5, 15, 126, kPrinter), (List{"Góra", "Dół"}));
  EXPECT_EQ(figurePositions(kFormatA3, 15, 126, kPrinter), (List{"Góra"}));
  // (302 - 15 - 7) div 65 = 4.
  EXPECT_EQ(figurePositions(kFormatOther, 15, 60, kPrinter), (List{"1", "2", "3", "4"}));
  // (302 - 15 - 7) div 105 = 2.
  EXPECT_EQ(figurePositions(kFormatOther, 15, 100, kPrinter), (List{"Góra", "Dół"}));
  // Three of 90 mm need 280 mm, two gaps included; 275 mm are free.
  EXPECT_EQ(figurePositions(kFormatOther, 15, 90, kPrinter), (List{"Góra", "Dół"}));
  EXPECT_EQ(figurePositions(kFormatOther, 7, 90, kPrinter), (List{"Góra", "Środ.", "Dół"}));
  // Too tall for the page, or no height at all: one position, no failure.
  EXPECT_EQ(figurePositions(kFormatOther, 15, 400, kPrinter), (List{"Góra"}));
  EXPECT_EQ(figurePositions(kFormatOther, 15, 0, kPrinter), (List{"1", "2", "3", "4"}));
  // The positions offered never cut the figure: as many as fit keep its
  // height under the limit of that many.
  for (int top : {7, 15, 40})
    for (int height = 21; height <= 283; ++height) {
      const int n = customFigureCount(top, height, kPrinter);
      if (n * height + (n - 1) * 5 <= 297 - top - 7)
        EXPECT_EQ(limitFigureHeight(height, false, top, 0, n, kPrinter), height) << top << " " << height;
      if (n < 4) EXPECT_GT((n + 1) * height + n * 5, 297 - top - 7) << top << " " << height;
    }
}

TEST(FigurePage, SizeLimits) {
  // Two positions: (297 - 15 - 7 - 5) div 2 = 135.
  EXPECT_EQ(limitFigureHeight(200, false, 15, 25, 2, kPrinter), 135);
  EXPECT_EQ(limitFigureHeight(300, false, 15, 25, 0, kPrinter), 275);
  EXPECT_EQ(limitFigureHeight(200, true, 15, 25, 1, kPrinter), 178);
  EXPECT_EQ(limitFigureHeight(20, false, 15, 25, 1, kPrinter), 21);
  EXPECT_EQ(limitFigureHeight(-3, true, 15, 25, 1, kPrinter), 21);
  EXPECT_EQ(limitFigureWidth(300, false, 15, 25, 1, kPrinter), 178);
  EXPECT_EQ(limitFigureWidth(300, true, 15, 25, 1, kPrinter), 275);
  EXPECT_EQ(limitFigureWidth(0, false, 15, 25, 0, kPrinter), 21);
}

TEST(FigurePage, Scales) {
  // 12 000 / 226.95 -> 53; the height alone 3 000 / 151.3 -> 20.
  EXPECT_EQ(minimumFigureScale(12, 3, 267, 178, 0.85), 53);
  EXPECT_EQ(minimumFigureScale(1, 3, 267, 178, 0.85), 20);
  struct Case {
    int minimum, norm;
  };
  for (const Case k : {Case{3, 5}, Case{11, 20}, Case{37, 50}, Case{150, 200}, Case{201, 200}, Case{1001, 1000},
                       Case{20, 20}, Case{1, 1}})
    EXPECT_EQ(normFigureScale(k.minimum), k.norm) << k.minimum;
}

}  // namespace
}  // namespace tarvo
