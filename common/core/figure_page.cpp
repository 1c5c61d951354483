#include "common/core/figure_page.h"

#include <algorithm>

namespace tarvo {

namespace {

constexpr int kGapBetweenFiguresMm = 5;
constexpr int kMostPositions = 4;

}  // namespace

FigureMm figureSizeFromFormat(int format, bool vertical, int topMargin, int leftMargin, const FigurePrinter& printer) {
  const int f = format >= kFormatA5 && format <= kFormatA1 ? format : kFormatA4;
  if (vertical)
    return {kFormatShortSide[f] - leftMargin - printer.marginRight, kFormatLongSide[f] - 2 * topMargin};
  return {kFormatShortSide[f] - topMargin - printer.marginTop, kFormatLongSide[f] - leftMargin - printer.marginRight};
}

int limitFigureHeight(int height, bool vertical, int topMargin, int leftMargin, int positions,
                      const FigurePrinter& printer) {
  const int n = std::max(positions, 1);
  if (vertical) {
    if (height + leftMargin + printer.marginRight > printer.paperWidth)
      height = printer.paperWidth - printer.marginRight - leftMargin;
  } else {
    const int most = (printer.paperHeight - topMargin - printer.marginBottom - (n - 1) * kGapBetweenFiguresMm) / n;
    if (height > most) height = most;
  }
  return std::max(height, kSmallestFigureSideMm);
}

int limitFigureWidth(int width, bool vertical, int topMargin, int leftMargin, int positions,
                     const FigurePrinter& printer) {
  const int n = std::max(positions, 1);
  if (vertical) {
    if (width + topMargin + printer.marginBottom > printer.paperHeight / n)
      width = printer.paperHeight / n - printer.marginBottom - topMargin;
  } else if (width + leftMargin + printer.marginRight > printer.paperWidth) {
    width = printer.paperWidth - printer.marginRight - leftMargin;
  }
  return std::max(width, kSmallestFigureSideMm);
}

int customFigureCount(int topMargin, int height, const FigurePrinter& printer) {
  const int h = std::max(height, kSmallestFigureSideMm);
  // n figures and n - 1 gaps fit when n (h + gap) <= room + gap.
  const int room = printer.paperHeight - topMargin - printer.marginBottom + kGapBetweenFiguresMm;
  return std::clamp(room / (h + kGapBetweenFiguresMm), 1, kMostPositions);
}

std::vector<std::string> positionNames(int count) {
  switch (count) {
    case 2:
      return {"Góra", "Dół"};
    case 3:
      return {"Góra", "Środ.", "Dół"};
    case 4:
      return {"1", "2", "3", "4"};
    default:
      return {"Góra"};
  }
}

std::vector<std::string> figurePositions(int format, int topMargin, int height, const FigurePrinter& printer) {
  if (format == kFormatA5) return positionNames(2);
  if (format != kFormatOther) return positionNames(1);
  return positionNames(customFigureCount(topMargin, height, printer));
}

int minimumFigureScale(double extentX, double extentY, int width, int height, double fill) {
  const int byWidth = static_cast<int>(extentX * 1000 / (width * fill)) + 1;
  const int byHeight = static_cast<int>(extentY * 1000 / (height * fill)) + 1;
  return std::max(byWidth, byHeight);
}

int normFigureScale(int minimum) {
  long long a = std::max(minimum, 1);
  long long up = 1, down = 1;
  while (a < 20) {
    a *= 10;
    up *= 10;
  }
  while (a > 100) {
    a /= 10;
    down *= 10;
  }
  long long chosen = a <= 20 ? 20 : a <= 25 ? 25 : a <= 50 ? 50 : 100;
  if (up > 1) chosen /= up;
  if (down > 1) chosen *= down;
  return static_cast<int>(chosen);
}

FigureSize figureSizeOf(const TJobHeaderRec& h, const PrinterPageState& printer) {
  if (h.drawingWidth != 0 && h.drawingHeight != 0) return {h.drawingWidth, h.drawingHeight};
  if (h.paperFormat >= kFormatOther) return {};
  const int top = h.topMargin != 0 ? h.topMargin : printer.PrinterMarginTop;
  const int left = h.leftMargin != 0 ? h.leftMargin : printer.PrinterMarginLeft;
  const int shortSide = kFormatShortSide[h.paperFormat], longSide = kFormatLongSide[h.paperFormat];
  if (h.portrait != 0) return {longSide - 2 * top, shortSide - left - printer.PrinterMarginRight};
  return {longSide - left - printer.PrinterMarginRight, shortSide - top - printer.PrinterMarginTop};
}

int figurePositionsOf(const TJobHeaderRec& h, const PrinterPageState& printer) {
  if (printer.VerticalFigure) return 1;
  if (h.paperFormat == kFormatA5) return 2;
  if (h.paperFormat < kFormatOther) return 1;
  const int height = figureSizeOf(h, printer).height;
  if (height <= 0) return 1;
  const int top = h.topMargin != 0 ? h.topMargin : printer.PrinterMarginTop;
  const FigurePrinter paper{printer.PrinterMarginLeft, printer.PrinterMarginRight, printer.PrinterMarginTop,
                            printer.PrinterMarginBottom, printer.PaperWidth,      printer.PaperHeight};
  return customFigureCount(top, height, paper);
}

}  // namespace tarvo
