#pragma once
// Text printed line by line on the 4 mm raster from the job's page margins:
// the page header with the product line, the lines themselves with the page
// end, and the numbered page footer. The editor's and the results program's
// help texts and lists print with it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/printer_page.h"
#include "common/ui/printer_link.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr int kLineRasterMm = 4;

// Nothing here is owned.
struct PrintedLines {
  // The job's margins, lines per page, page numbering and model kind.
  TJobHeaderRec& header;
  PrinterPageState& page;
  PrinterLink& printer;
  // Printer pixels per mm of paper while a document is open.
  double& pixelsPerMm;
  // A label of the description language with its suffix; empty: the Polish
  // label as it is.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;
  // The column titles a continuation page repeats; empty for plain text.
  std::string columnTitles;
  // The page header's first line as the program prints it; empty: the
  // product name, "wersja: " and the version.
  std::string productLine;
};

// The open document's pixels per mm, put back into `out.pixelsPerMm`: a
// figure or a picture drawn in between sets the program-wide value for
// itself while the document stays open, and text laid out by it would
// overprint. Without an open document the value is left as it is.
double printerPixelsPerMm(PrintedLines& out);

// The printed text's font: `name` at 10 points, black, bold when asked.
void setPrintedFont(PrintedLines& out, const char* name, bool bold);

// Opens the printer document when none is open, then prints the product
// line and the dashes, and on a continuation page the column titles. An
// error names the printer; nothing is printed then.
Status PrintPageHeader(PrintedLines& out, bool continuation, int& pageNumber);
// One line at the next raster position; an empty text only advances. A page
// that is full (or fuller, after a longer page left lines in the buffer) is
// ended and the next one begins with its header.
Status PrintLine(PrintedLines& out, std::string_view text, int& pageNumber);
// The dashes and the page number at the page's foot; ends the page.
void PrintPageFooter(PrintedLines& out, int& pageNumber);
// The end of a page of text inside a printout: the next page of the same
// document.
void endTextPage(PrintedLines& out);
// A page begun with figures ends before text: the text then opens a page of
// its own, header first, whatever the buffer held before the figures.
void endFiguresPage(PrintedLines& out);
// The last page of a printout is done: the document ends, whatever
// ContinuousPrintJob says, and the next printout begins a new one.
void endTextPrintout(PrintedLines& out);

inline constexpr int kHelpLinesPerPage = 65;

// "Drukuj" of a help window: the page header, the caption in bold and the
// topic's lines, on pages 65 lines long, and the last page ended.
// `pageNumber` is the printout's own page count (-1: pages without
// numbers). The job's lines per page are back as they were afterwards,
// also when the printout fails; an error names the printer.
Status printHelpTopic(PrintedLines& out, std::string_view caption, const std::vector<std::string>& lines,
                      int pageNumber);

}  // namespace tarvo
