#pragma once
// The arithmetic of a printed figure's page: its size from the paper format
// and the margins, the limits of a size typed by hand, the positions on the
// page, and the scale at which the model fits.

#include <string>
#include <vector>

#include "common/core/printer_page.h"
#include "jobfiles/job_header.h"

namespace tarvo {

enum FigureFormat { kFormatA5 = 0, kFormatA4, kFormatA3, kFormatA2, kFormatA1, kFormatOther };

inline constexpr int kFormatShortSide[] = {148, 210, 297, 420, 594};
// A1's long side is 840 mm.
inline constexpr int kFormatLongSide[] = {210, 297, 420, 594, 840};
// The picture output refuses figures of 20 mm or less.
inline constexpr int kSmallestFigureSideMm = 21;

// DRUKARKA, mm.
struct FigurePrinter {
  int marginLeft = 7, marginRight = 7, marginTop = 7, marginBottom = 7;
  int paperWidth = 210, paperHeight = 297;
};

struct FigureMm {
  int height = 0, width = 0;
  bool operator==(const FigureMm&) const = default;
};

// For A5..A1; "Inny" (and anything else) gives A4's size, as it has no
// table entry of its own.
FigureMm figureSizeFromFormat(int format, bool vertical, int topMargin, int leftMargin, const FigurePrinter& printer);
// A typed height or width cut to what `positions` figures leave on the paper;
// never below 21 mm. No positions count as one.
int limitFigureHeight(int height, bool vertical, int topMargin, int leftMargin, int positions,
                      const FigurePrinter& printer);
int limitFigureWidth(int width, bool vertical, int topMargin, int leftMargin, int positions,
                     const FigurePrinter& printer);
// How many figures of `height` mm fit one under the other, 5 mm apart,
// from the top margin to the printer's bottom margin: 1 to 4 (one for a
// figure too tall for the page).
int customFigureCount(int topMargin, int height, const FigurePrinter& printer);
// The names of `count` positions down a page.
std::vector<std::string> positionNames(int count);
// The positions of a page: two on A5, one on A4 to A1, as many as fit of a
// custom height, so a figure is never cut to make room for one more.
std::vector<std::string> figurePositions(int format, int topMargin, int height, const FigurePrinter& printer);
// The smallest denominator at which the model (extents in m) fits the figure
// (mm) at the fill factor.
int minimumFigureScale(double extentX, double extentY, int width, int height, double fill);
// The norm scale at or above the minimum: 1, 2, 5, 10 below 20, else 20,
// 25, 50, 100 times a power of ten, chosen on the two leading digits.
int normFigureScale(int minimum);

// Figure width and height in mm: the job header's, or, while either is 0,
// the size of the header's paper format within the margins; 0 for a custom
// format without a size.
struct FigureSize {
  int width = 0, height = 0;
};
FigureSize figureSizeOf(const TJobHeaderRec& header, const PrinterPageState& printer);
// Figures on one page of the header's format: two on A5, one on A4 to A1,
// as many of a custom height as fit (customFigureCount). A vertical figure
// has a page of its own.
int figurePositionsOf(const TJobHeaderRec& header, const PrinterPageState& printer);

}  // namespace tarvo
