#include "common/core/page_layout.h"

#include <algorithm>

namespace tarvo {

int lineLimit(int paperHeightMm, int topMarginMm, int printerMarginBottomMm) {
  const int room = paperHeightMm - topMarginMm - printerMarginBottomMm - kFooterAboveBottomMm;
  // Trunc: toward zero, as the integer division does.
  return room / kTableLineMm;
}

int linesPerPageForPrinting(std::int32_t stored) {
  if (stored == 0) return kUnsetLinesPerPage;
  return std::max<int>(stored, kFewestLinesPerPage);
}

int limitLinesPerPage(int lines, int limit) {
  if (limit < kFewestLinesPerPage) return limit;
  return std::clamp(lines, kFewestLinesPerPage, limit);
}

std::uint8_t marginByte(int mm) { return static_cast<std::uint8_t>(std::clamp(mm, 0, 255)); }

std::uint8_t drawingSizeByte(int mm) {
  return static_cast<std::uint8_t>(std::clamp(mm, kSmallestTableDrawingMm, 255));
}

}  // namespace tarvo
