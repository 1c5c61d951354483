#include "common/ui/list_printing.h"

#include <algorithm>
#include <cmath>

#include "common/core/page_layout.h"
#include "jobfiles/job_header.h"
#include "common/picture/view_state.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"

namespace tarvo {

namespace {

constexpr int kDashCount = 140;
constexpr int kDefaultDrawingWidthMm = 170;
constexpr int kDefaultDrawingHeightMm = 100;
// The drawing stands this far below the top margin.
constexpr int kDrawingBelowTopMm = 5;
// A fresh page holds the product line and the dashes before anything else.
constexpr int kPageHeaderLines = 2;

std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Banker's rounding, as the printed layout counts.
int rnd(double v) { return static_cast<int>(std::nearbyint(v)); }

int leftMargin(const PrintedLines& out) { return std::max<int>(out.header.leftMargin, out.page.PrinterMarginLeft); }
int topMargin(const PrintedLines& out) { return std::max<int>(out.header.topMargin, out.page.PrinterMarginTop); }

}  // namespace

std::string tableTitleLine(const std::vector<std::string>& titles, const std::vector<int>& widths,
                           const std::function<std::string(std::string_view)>& translate) {
  std::string line;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].empty()) continue;
    const std::string title = translate ? translate(titles[i]) : titles[i];
    std::string piece;
    if (titles[i] == "Opis") {
      piece = " " + title;
    } else {
      const int width = i < widths.size() ? widths[i] : 0;
      const std::size_t length = characters(title);
      if (width > 0 && length < static_cast<std::size_t>(width)) piece.assign(width - length, ' ');
      piece += title;
    }
    if (i == 0 && !piece.empty()) piece.erase(0, 1);
    line += piece;
  }
  return line;
}

Status PrintNumberedDrawing(PrintedLines& out, const NumberedDrawing& drawing, int& pageNumber) {
  const TJobHeaderRec& h = out.header;
  const int widthMm = h.tableDrawingWidth ? h.tableDrawingWidth : kDefaultDrawingWidthMm;
  const int heightMm = h.tableDrawingHeight ? h.tableDrawingHeight : kDefaultDrawingHeightMm;
  const int lines = rnd((heightMm + 10) / 4.0);
  const int room = linesPerPageForPrinting(h.linesPerPage) - (pageNumber >= 0 ? 1 : 0);
  // Drawn where the raster stands, it would run off the bottom of a page
  // that already holds more than its header.
  if (out.page.PrintedLinesOnPage > kPageHeaderLines && out.page.PrintedLinesOnPage + lines > room) {
    if (pageNumber >= 0) {
      PrintPageFooter(out, pageNumber);
    } else {
      endTextPage(out);
    }
    if (Status header = PrintPageHeader(out, false, pageNumber); !header) return header;
  }
  if (!out.printer.active()) return Status::ioError("Dokument drukarki nie jest otwarty");
  Canvas& page = out.printer.canvas();
  const double p = printerPixelsPerMm(out);
  const ScreenPoint offset{
      rnd((leftMargin(out) - out.page.PrinterMarginLeft) * p),
      page.textHeight("1") * out.page.PrintedLinesOnPage +
          rnd((topMargin(out) - out.page.PrinterMarginTop + kDrawingBelowTopMm) * p)};
  if (drawing) drawing(page, offset, rnd(widthMm * p), rnd(heightMm * p));
  out.page.PrintedLinesOnPage += lines;
  return Status::ok();
}

Status printListTable(PrintedLines& out, const ListTable& table, const ListPrintOptions& options) {
  TJobHeaderRec& h = out.header;
  PrinterPageState& page = out.page;
  endFiguresPage(out);
  // A closed document holds no buffered lines.
  if (page.PrintJobClosed || !out.printer.active()) page.PrintedLinesOnPage = 0;
  out.columnTitles = tableTitleLine(table.titles, table.widths, [&out](std::string_view title) {
    return out.translateLabel ? out.translateLabel(title, "") : std::string(title);
  });
  std::int32_t& pageNumber = h.firstPageNumber;
  int number = pageNumber;
  auto line = [&](std::string_view text) { return PrintLine(out, text, number); };
  Status status = Status::ok();
  auto run = [&](auto&& step) {
    if (status) status = step();
  };
  if (h.noNewPage == 0 || page.PrintedLinesOnPage == 0) {
    run([&] { return PrintPageHeader(out, false, number); });
    run([&] {
      setPrintedFont(out, "Times New Roman", false);
      return Status::ok();
    });
    if (h.noPageHeader == 0) {
      run([&] { return line(options.dateLine); });
      run([&] { return line(std::string(kDashCount, '-')); });
    }
    run([&] { return line("Opis: " + options.description); });
  }
  const bool drawn = options.drawingChosen ? *options.drawingChosen : h.tablesWithDrawing == 1;
  if (drawn && options.drawing)
    run([&] { return PrintNumberedDrawing(out, options.drawing, number); });
  run([&] { return line(""); });
  run([&] {
    setPrintedFont(out, "Times New Roman", false);
    return line(table.caption);
  });
  run([&] { return line(""); });
  // The heads in bold over rows in the regular fixed-pitch font.
  auto rows = [&](const std::vector<std::string>& lines) {
    run([&] {
      setPrintedFont(out, "Courier New", true);
      return line(tableTitleLine(table.titles, table.widths));
    });
    run([&] {
      setPrintedFont(out, "Courier New", false);
      return Status::ok();
    });
    for (const std::string& text : lines) run([&] { return line(text); });
  };
  rows(table.lines);
  if (table.lowerShown) {
    run([&] {
      setPrintedFont(out, "Times New Roman", false);
      return line("");
    });
    run([&] { return line("  Minimum"); });
    run([&] { return line(""); });
    rows(table.lowerLines);
  }
  // A table that ends its page is a printout of its own; one that leaves
  // its page to the next table keeps the document open for it, unless the
  // document failed under it.
  if (!status || h.noNewPage == 0) {
    if (number >= 0) PrintPageFooter(out, number);
    endTextPrintout(out);
  }
  pageNumber = number;
  return status;
}

void endBufferedTablePage(PrintedLines& out, std::int32_t& pageNumber) {
  if (pageNumber >= 0) {
    int number = pageNumber;
    PrintPageFooter(out, number);
    pageNumber = number;
  }
  endTextPrintout(out);
}

}  // namespace tarvo
