#pragma once
// The printer page that printed figures, the help text and the lists share:
// whether a document is open, how full its page is, and the printer's
// margins and paper of DRUKARKA, read at start.

#include <cstdint>
#include <string>

#include "platform/core/settings.h"

namespace tarvo {

struct PrinterPageState {
  bool ShowPageSetup = true;   // the page dialog before a printed figure
  bool PrintJobClosed = true;  // no printer document is open
  bool ContinuousPrintJob = false;  // "HP4L": a full page starts the next one of the same document
  std::int32_t FiguresOnPage = 0;   // figures on the current page, 1-based while one prints
  std::int32_t FigurePositionCount = 0;
  bool VerticalFigure = false;      // the figure lies along the paper's long side
  std::int32_t PrintedLinesOnPage = 0;
  // DRUKARKA, mm: the edges of the printable area, the paper and the width
  // the drawing scale is computed on.
  int PrinterMarginLeft = 7, PrinterMarginRight = 7, PrinterMarginTop = 7, PrinterMarginBottom = 7;
  int PaperWidth = 210, PaperHeight = 297;
  int PrintableWidth = 197;
  bool ColourPrinter = false;
  std::string TableDescription;  // the last "Opis tabeli", offered again
};

// The printer values of DRUKARKA over the defaults.
void readPrinterSettings(const Settings& settings, PrinterPageState& printer);

}  // namespace tarvo
