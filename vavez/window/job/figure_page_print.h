#pragma once
// The page dialog of a printed figure on the editor's page state: its "OK"
// writes the job header and prints the figure at the position chosen,
// beginning the document in the figure's orientation when none is open and
// ending the page once it is full or when asked.

#include <functional>

#include "common/ui/figure_page_dialog.h"
#include "vavez/window/job/picture_output.h"

namespace tarvo {

// The dialog's page state from the editor's: the printer of DRUKARKA, the
// figures on the page and the projected model.
FigurePageContext figurePageContextOf(PictureOutput& out);

// Prints the figure the dialog confirmed. The header is written first; a
// failed write is reported after the figure is printed. An error names the
// file or the printer.
Status printChosenFigure(PictureOutput& out, const FigurePrintChoice& choice);

}  // namespace tarvo
