#pragma once
// A list printed as a table: the page header with the date line and the
// table's description, an optional numbered drawing of the model, the
// caption, the column titles and the lines on the raster of the printed-lines
// unit, and the end of the table's page. The editor's and the results
// program's list windows print through it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/picture/view_state.h"
#include "common/ui/printed_lines.h"
#include "platform/core/status.h"
#include "platform/widgets/canvas.h"

namespace tarvo {

struct ListTable {
  std::string caption;
  std::vector<std::string> titles;
  std::vector<int> widths;  // characters of the list font
  std::vector<std::string> lines;
  // The minima of a table that shows both extremes, printed as a block of
  // their own under "  Minimum"; empty: no such block.
  std::vector<std::string> lowerLines;
  bool lowerShown = false;
};

// The model drawn into the page at `offset` (pixels of the page canvas) in
// a box of the given pixels; the drawer restores whatever it changes.
using NumberedDrawing = std::function<void(Canvas& page, ScreenPoint offset, int widthPx, int heightPx)>;

struct ListPrintOptions {
  std::string description;  // "Opis: …"
  std::string dateLine;     // BuildDateLine
  NumberedDrawing drawing;  // none: the drawing is left out
  // Whether the drawing goes with this table; none: the job's "Rysunek z
  // numerami" (+418) decides.
  std::optional<bool> drawingChosen;
};

// The title line: each non-empty title right-aligned to its column, "Opis"
// after one blank, the first column one character shorter. `translate` is
// applied to each title when given.
std::string tableTitleLine(const std::vector<std::string>& titles, const std::vector<int>& widths,
                           const std::function<std::string(std::string_view)>& translate = {});

// Steps 4 to 10 of "Drukuj": the page the figures left is ended first, the
// table begins with its page header when it starts a page, and it ends its
// page unless the job asks tables to continue on it. A table that fails
// midway ends its page and its document all the same, so the next printout
// starts afresh. The job header is not written here. An error names the
// printer.
Status printListTable(PrintedLines& out, const ListTable& table, const ListPrintOptions& options);

// "Drukuj z bufora": the page the earlier tables left ends with its footer
// when pages are numbered, and the document with it.
void endBufferedTablePage(PrintedLines& out, std::int32_t& pageNumber);

// The numbered drawing at the current line; a drawing that does not fit in
// what is left of the page goes under the header of a new page.
Status PrintNumberedDrawing(PrintedLines& out, const NumberedDrawing& drawing, int& pageNumber);

}  // namespace tarvo
