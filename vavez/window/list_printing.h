#pragma once
// A list of the list window printed as a table: the page header with the
// date line and the table's description, an optional numbered drawing of
// the model, the caption, the column titles and the lines on the raster of
// the printed-lines unit, and the end of the table's page.

#include <functional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/printed_lines.h"

namespace tarvo {

struct ListTable {
  std::string caption;
  std::vector<std::string> titles;
  std::vector<int> widths;  // characters of the list font
  std::vector<std::string> lines;
};

// The model drawn into the page at `offset` (pixels of the page canvas) in
// a box of the given pixels; the drawer restores whatever it changes.
using NumberedDrawing = std::function<void(Canvas& page, ScreenPoint offset, int widthPx, int heightPx)>;

struct ListPrintOptions {
  std::string description;  // "Opis: …"
  std::string dateLine;     // BuildDateLine
  NumberedDrawing drawing;  // none: the drawing is left out
};

// The title line: each non-empty title right-aligned to its column, "Opis"
// after one blank, the first column one character shorter. `translate` is
// applied to each title when given.
std::string tableTitleLine(const std::vector<std::string>& titles, const std::vector<int>& widths,
                           const std::function<std::string(std::string_view)>& translate = {});

// Steps 4 to 10 of "Drukuj": the page the figures left is ended first, the
// table begins with its page header when it starts a page, and it ends its
// page unless the job asks tables to continue on it. The job header is not
// written here. An error names the printer.
Status printListTable(PrintedLines& out, const ListTable& table, const ListPrintOptions& options);

// The numbered drawing at the current line; a drawing that does not fit in
// what is left of the page goes under the header of a new page.
Status PrintNumberedDrawing(PrintedLines& out, const NumberedDrawing& drawing, int& pageNumber);

// "Drukuj" of the list window as a whole: the table dialog, then the table
// or the buffered page, then the job header written and the warning when
// a label had no translation. Nothing is owned.
struct ListPrintCommand {
  EditorState& state;
  PrinterLink& printer;
  UserInterface& ui;
  DialogPlace& place;  // DialogPosition
  QWidget* owner = nullptr;
  // Labels of the printout; each one that has no translation in the job's
  // description language sets the state's MissingTranslation.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;
  // BuildDateLine, called while printing so its labels are the printout's.
  std::function<std::string()> dateLine;
  NumberedDrawing drawing;
  // The page layout, true on "OK"; none: "Ustaw stronę" is disabled.
  std::function<bool(DialogPlace& where, bool numberedDrawing)> pageLayout;
  std::function<void()> choosePrinter;
  std::function<void(int mode)> showPrompter;
};
Status LabelDrukujClick(ListPrintCommand& command, const ListTable& table);

}  // namespace tarvo
