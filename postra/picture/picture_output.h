#pragma once
// The results picture put out off the screen: into a picture in memory of
// the caption record's raster size (for a BMP or PCX file or the clipboard)
// or as one figure of a printer page at a scale 1:n. The routines here make
// the decisions of the output command (the caption of a series, the fit
// scale, the printed scale, the page counter, the figure's place on the
// page) and draw on the canvas the window hands them. Whatever happens, the
// screen's view (scale, zoom, screen points) is back as it was when they
// return.

#include <functional>
#include <string>

#include "common/core/figure_page.h"
#include "common/core/list_text.h"
#include "common/core/picture_settings.h"
#include "common/core/printer_page.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "postra/core/state/results_state.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

class Canvas;

// What an output works with; nothing is owned.
struct ResultsPictureOutput {
  ResultsState& state;
  UserInterface& ui;
  const Settings* settings = nullptr;  // DRUKARKA; none: the defaults
  // The labels in the job's description language; empty: as given. It sets
  // missingDescription when a label has no text there.
  LabelTranslator translate;
  bool missingDescription = false;
  std::string date;  // the date of the title block
  // The chart window's chart, drawn in place of the results picture when
  // the chart is what is printed.
  std::function<void(ResultsDrawContext&)> drawChart;
};

// A series ("Nie pokazuj więcej" with numbering): the next figure number,
// and with the leading text the caption's head made anew ("Rys.7. Rama"
// gives "Rys.8. Rama"; a "." of the title is kept). Without the leading
// text the number, "." and the caption less its first two "."-ended parts
// are appended to the caption, as the command always did. Nothing outside
// a series.
void advanceFigureSeries(PictureSettings& picture);

// The scale (pixels per metre) that fits a projection of extentX x extentY
// metres into a picture of width x height at the fill factor. A direction
// without extent gives 1e20 and leaves the other to decide.
double bitmapFitScale(int width, int height, double fill, double extentX, double extentY);

// The n of the printed scale 1:n at which the projection keeps 10 mm free
// on every side of the figure (mm). The figure must be larger than 20 mm.
int printedScaleOf(double extentX, double extentY, FigureSize figure);

// The figure's top-left corner on the printer page, in printer pixels at
// `pixelsPerMm`: the header's margins less the printer's own; figures of one
// page stand one below the other 5 mm apart (slot FiguresOnPage, 1-based);
// a vertical figure turns the margins with the page.
ScreenPoint figureOffsetOf(const PrinterPageState& page, const TJobHeaderRec& header, double pixelsPerMm,
                           int figureHeightMm);

// Whether the page dialog comes before a printed figure: while it has not
// been turned off, outside a series, on an empty page or before its last
// two positions. A chart, which has no series, asks only the page.
bool pageSetupOffered(const PrinterPageState& page, const PictureSettings& picture);
bool pageSetupOffered(const PrinterPageState& page);

// Draws the picture into a picture in memory of PictureCaption's width x
// height (its canvas): white, in colour for a BMP file, black and white for
// a PCX file, as "Kolor" says on the clipboard. Labels missing in the
// description language are reported after it.
void SavePictureBitmap(ResultsPictureOutput& out, Canvas& canvas);

// The printer page a figure is printed on.
struct PrinterPageCanvas {
  Canvas& canvas;
  int width = 0, height = 0;  // the page in pixels
};

// Prints the figure at slot FiguresOnPage of the program's printer page
// state (state.lists.printerPage) on `paper` and gives the n of the printed
// scale 1:n. A figure of 20 mm or less either way is refused before
// anything is drawn.
Result<int> PrintPicture(ResultsPictureOutput& out, PrinterPageCanvas paper);

}  // namespace tarvo
