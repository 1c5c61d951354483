#pragma once
// The arithmetic of printed tables on paper: the 4 mm lines that fit under a
// top margin above the page footer, the lines a page really takes, and the
// byte-wide header fields the page layout writes.

#include <cstdint>

namespace tarvo {

inline constexpr int kTableLineMm = 4;
// The footer stands this far above the printer's bottom margin.
inline constexpr int kFooterAboveBottomMm = 5;
// A page of fewer lines than this would end inside its own header again
// and again.
inline constexpr int kFewestLinesPerPage = 10;
// What a job that never set its lines per page prints with.
inline constexpr int kUnsetLinesPerPage = 60;
// The results program's lines per page for a job that never set them.
inline constexpr int kResultsUnsetLinesPerPage = 66;
inline constexpr int kSmallestTableDrawingMm = 10;

// L(t): the lines of 4 mm between a top margin t (mm) and the page footer.
int lineLimit(int paperHeightMm, int topMarginMm, int printerMarginBottomMm);
// The lines per page a printout uses for the stored value: 60 for 0 (unset)
// and never fewer than 10.
int linesPerPageForPrinting(std::int32_t stored);
// The stored lines per page: between 10 and the line limit, the limit itself
// when it is below 10.
int limitLinesPerPage(int lines, int limit);
// Header bytes: a margin stays 0..255, a drawing size 10..255, instead of
// wrapping.
std::uint8_t marginByte(int mm);
std::uint8_t drawingSizeByte(int mm);

}  // namespace tarvo
