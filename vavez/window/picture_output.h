#pragma once
// The model drawing put out off the screen: a colour BMP or black-and-white
// PCX file, a bitmap on the clipboard, or one figure on a printer page of up
// to four. Each draws through RedrawModel with the output target, pixels per
// millimetre and paper offset set, and puts the screen's output state and
// view back afterwards, whether the output worked or not.

#include <QImage>
#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/state/editor_state.h"
#include "common/ui/printer_link.h"

namespace tarvo {

// Nothing here is owned.
struct PictureOutput {
  EditorState& state;
  const Settings* settings;  // DRUKARKA "XP" and "GrMapa"; none: their defaults
  UserInterface& ui;
  PrinterLink& printer;
  // Takes the picture for the clipboard; empty: the system clipboard.
  std::function<void(const QImage&)> clipboard;
};

// Figure width and height in mm: the job header's, or, while either is 0,
// the size of the header's paper format within the margins; 0 for a custom
// format without a size.
struct FigureSize {
  int width = 0, height = 0;
};
FigureSize figureSizeOf(const TJobHeaderRec& header, const PrinterPageState& printer);
// Figures on one page of the header's format: two on A5, one on A4 to A1,
// as many of a custom height as fit (1 to 4). A vertical figure has a page
// of its own.
int figurePositionsOf(const TJobHeaderRec& header, const PrinterPageState& printer);

// Draws a picture of PictureSettings.Width x Height and sends it to the
// clipboard, or writes <Folder>/<FileName>.PCX or .BMP. A file error names
// the file; nothing half-written is left.
Status WriteBitmapPicture(PictureOutput& out);

// Prints the figure at position FiguresOnPage (1-based) of the open printer
// document. A figure of 20 mm or less in either direction is refused before
// anything is drawn.
Status PrintPicture(PictureOutput& out);

// The small numbered drawing of a printed table: the model with its
// numbers in a box of the page at `offset`; the view and the output state
// are back as they were afterwards, whatever happens.
void DrawNumberedFigure(PictureOutput& out, Canvas& page, ScreenPoint offset, int widthPx, int heightPx);

}  // namespace tarvo
