#include "common/ui/printed_lines.h"

#include <algorithm>
#include <cmath>

#include "common/core/list_text.h"
#include "common/core/page_layout.h"
#include "common/picture/view_state.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"

namespace tarvo {

namespace {

std::string translated(const PrintedLines& out, std::string_view term, std::string_view suffix) {
  if (out.translateLabel) return out.translateLabel(term, suffix);
  return std::string(term) + std::string(suffix);
}

// The job's margins, raised to the printer's own where they lie inside them.
int leftMargin(const PrintedLines& out) { return std::max<int>(out.header.leftMargin, out.page.PrinterMarginLeft); }
int topMargin(const PrintedLines& out) { return std::max<int>(out.header.topMargin, out.page.PrinterMarginTop); }

class LinesPerPageRestore {
 public:
  LinesPerPageRestore(TJobHeaderRec& header, int during) : header_(header), saved_(header.linesPerPage) {
    header_.linesPerPage = during;
  }
  ~LinesPerPageRestore() { header_.linesPerPage = saved_; }
  LinesPerPageRestore(const LinesPerPageRestore&) = delete;
  LinesPerPageRestore& operator=(const LinesPerPageRestore&) = delete;

 private:
  TJobHeaderRec& header_;
  std::int32_t saved_;
};

// A printout is one document from its first page to its last: a document
// begun anew for each page would overwrite a file with its last page.
void endPage(PrintedLines& out) { out.printer.newPage(); }

}  // namespace

double printerPixelsPerMm(PrintedLines& out) {
  if (out.printer.active() && out.page.PrintableWidth > 0)
    out.pixelsPerMm = static_cast<double>(out.printer.pageSize().width()) / out.page.PrintableWidth;
  return out.pixelsPerMm;
}

void setPrintedFont(PrintedLines& out, const char* name, bool bold) {
  CanvasFont font;
  font.name = name;
  font.pointSize = 10;
  font.bold = bold;
  out.printer.canvas().setFont(font);
  out.printer.canvas().setFontColour(clBlack);
}

Status PrintPageHeader(PrintedLines& out, bool continuation, int& pageNumber) {
  if (Status begun = openPrinterPage(out.page, out.printer, PageOrientation::Portrait); !begun) return begun;
  setPrintedFont(out, "Times New Roman", true);
  const std::string product = !out.productLine.empty() ? out.productLine
                              : std::string(productName(out.header.kind())) + " " +
                                    translated(out, "wersja", ": ") + "6.10";
  if (Status s1 = PrintLine(out, product, pageNumber); !s1) return s1;
  setPrintedFont(out, "Times New Roman", false);
  if (Status s2 = PrintLine(out, std::string(140, '-'), pageNumber); !s2) return s2;
  if (continuation && !out.columnTitles.empty()) {
    setPrintedFont(out, "Courier New", true);
    if (Status s3 = PrintLine(out, out.columnTitles, pageNumber); !s3) return s3;
    setPrintedFont(out, "Courier New", false);
  } else if (!continuation && out.columnTitles.empty()) {
    setPrintedFont(out, "Courier New", false);
  }
  return Status::ok();
}

Status PrintLine(PrintedLines& out, std::string_view text, int& pageNumber) {
  if (!out.printer.active()) return Status::ioError("Dokument drukarki nie jest otwarty");
  const double p = printerPixelsPerMm(out);
  const int x = roundToScreen((leftMargin(out) - out.page.PrinterMarginLeft) * p);
  const int y = roundToScreen((topMargin(out) + kLineRasterMm * out.page.PrintedLinesOnPage - out.page.PrinterMarginTop) * p);
  if (!text.empty()) out.printer.canvas().text(x, y, text);
  ++out.page.PrintedLinesOnPage;
  const int perPage = linesPerPageForPrinting(out.header.linesPerPage);
  if (pageNumber >= 0 && out.page.PrintedLinesOnPage >= perPage - 1) {
    PrintPageFooter(out, pageNumber);
    return PrintPageHeader(out, true, pageNumber);
  }
  if (out.page.PrintedLinesOnPage >= perPage) {
    out.page.PrintedLinesOnPage = 0;
    endPage(out);
    return PrintPageHeader(out, true, pageNumber);
  }
  return Status::ok();
}

void PrintPageFooter(PrintedLines& out, int& pageNumber) {
  if (!out.printer.active()) return;
  Canvas& canvas = out.printer.canvas();
  setPrintedFont(out, "Times New Roman", false);
  const double wanted =
      std::round((180 - leftMargin(out)) * static_cast<double>(out.printer.pageSize().width()) / out.page.PrintableWidth);
  std::string dashes = "-";
  while (canvas.textWidth(dashes) < wanted) dashes += '-';
  const double p = printerPixelsPerMm(out);
  const int x = roundToScreen((leftMargin(out) - out.page.PrinterMarginLeft) * p);
  const int y = roundToScreen(
      p * (out.page.PaperHeight - out.page.PrinterMarginBottom - out.page.PrinterMarginTop - 5));
  canvas.text(x, y, dashes + " " + std::to_string(pageNumber));
  ++pageNumber;
  endPage(out);
  out.page.PrintedLinesOnPage = 0;
}

void endTextPage(PrintedLines& out) {
  endPage(out);
  out.page.PrintedLinesOnPage = 0;
}

void endFiguresPage(PrintedLines& out) {
  if (out.page.FiguresOnPage <= 0) return;
  endPrinterPage(out.page, out.printer);
  out.page.PrintedLinesOnPage = 0;
}

void endTextPrintout(PrintedLines& out) {
  endPrintout(out.page, out.printer);
  out.page.PrintedLinesOnPage = 0;
}

Status printHelpTopic(PrintedLines& out, std::string_view caption, const std::vector<std::string>& lines,
                      int pageNumber) {
  LinesPerPageRestore linesPerPage(out.header, kHelpLinesPerPage);
  out.columnTitles.clear();
  endFiguresPage(out);
  if (Status s = PrintPageHeader(out, false, pageNumber); !s) return s;
  if (Status s = PrintLine(out, "", pageNumber); !s) return s;
  setPrintedFont(out, "Times New Roman", true);
  if (Status s = PrintLine(out, caption, pageNumber); !s) return s;
  setPrintedFont(out, "Times New Roman", false);
  if (Status s = PrintLine(out, "", pageNumber); !s) return s;
  setPrintedFont(out, "Courier New", false);
  for (const std::string& line : lines)
    if (Status s = PrintLine(out, line, pageNumber); !s) return s;
  endTextPrintout(out);
  return Status::ok();
}

}  // namespace tarvo
