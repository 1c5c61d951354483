#include "vavez/window/printed_lines.h"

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
int leftMargin(const EditorState& s) { return std::max<int>(s.store.header.leftMargin, s.printer.PrinterMarginLeft); }
int topMargin(const EditorState& s) { return std::max<int>(s.store.header.topMargin, s.printer.PrinterMarginTop); }


// A printout is one document from its first page to its last: a document
// begun anew for each page would overwrite a file with its last page.
void endPage(PrintedLines& out) { out.printer.newPage(); }

}  // namespace

void setPrintedFont(PrintedLines& out, const char* name, bool bold) {
  CanvasFont font;
  font.name = name;
  font.pointSize = 10;
  font.bold = bold;
  out.printer.canvas().setFont(font);
  out.printer.canvas().setFontColour(clBlack);
}

Status PrintPageHeader(PrintedLines& out, bool continuation, int& pageNumber) {
  EditorState& s = out.state;
  if (s.printer.PrintJobClosed) {
    if (Status begun = out.printer.beginDocument(PageOrientation::Portrait, s.printer); !begun) return begun;
    s.output.OutputPixelsPerMm = static_cast<double>(out.printer.pageSize().width()) / s.printer.PrintableWidth;
    s.printer.PrintJobClosed = false;
  }
  setPrintedFont(out, "Times New Roman", true);
  const std::string product = std::string(productName(s.store.header.kind())) + " " +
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
  EditorState& s = out.state;
  if (!out.printer.active()) return Status::ioError("Dokument drukarki nie jest otwarty");
  const double p = s.output.OutputPixelsPerMm;
  const int x = roundToScreen((leftMargin(s) - s.printer.PrinterMarginLeft) * p);
  const int y = roundToScreen((topMargin(s) + kLineRasterMm * s.printer.PrintedLinesOnPage - s.printer.PrinterMarginTop) * p);
  if (!text.empty()) out.printer.canvas().text(x, y, text);
  ++s.printer.PrintedLinesOnPage;
  const int perPage = linesPerPageForPrinting(s.store.header.linesPerPage);
  if (pageNumber >= 0 && s.printer.PrintedLinesOnPage >= perPage - 1) {
    PrintPageFooter(out, pageNumber);
    return PrintPageHeader(out, true, pageNumber);
  }
  if (s.printer.PrintedLinesOnPage >= perPage) {
    s.printer.PrintedLinesOnPage = 0;
    endPage(out);
    return PrintPageHeader(out, true, pageNumber);
  }
  return Status::ok();
}

void PrintPageFooter(PrintedLines& out, int& pageNumber) {
  EditorState& s = out.state;
  if (!out.printer.active()) return;
  Canvas& canvas = out.printer.canvas();
  setPrintedFont(out, "Times New Roman", false);
  const double wanted =
      std::round((180 - leftMargin(s)) * static_cast<double>(out.printer.pageSize().width()) / s.printer.PrintableWidth);
  std::string dashes = "-";
  while (canvas.textWidth(dashes) < wanted) dashes += '-';
  const double p = s.output.OutputPixelsPerMm;
  const int x = roundToScreen((leftMargin(s) - s.printer.PrinterMarginLeft) * p);
  const int y = roundToScreen(
      p * (s.printer.PaperHeight - s.printer.PrinterMarginBottom - s.printer.PrinterMarginTop - 5));
  canvas.text(x, y, dashes + " " + std::to_string(pageNumber));
  ++pageNumber;
  endPage(out);
  s.printer.PrintedLinesOnPage = 0;
}

void endTextPage(PrintedLines& out) {
  endPage(out);
  out.state.printer.PrintedLinesOnPage = 0;
}

void endTextPrintout(PrintedLines& out) {
  endPrintout(out.state.printer, out.printer);
  out.state.printer.PrintedLinesOnPage = 0;
}

}  // namespace tarvo
