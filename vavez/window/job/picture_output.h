#pragma once
// The model drawing put out off the screen: a colour BMP or black-and-white
// PCX file, a bitmap on the clipboard, or one figure on a printer page of up
// to four. Each draws through RedrawModel with the output target, pixels per
// millimetre and paper offset set, and puts the screen's output state and
// view back afterwards, whether the output worked or not.

#include <QImage>
#include <functional>

#include "common/core/figure_page.h"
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
