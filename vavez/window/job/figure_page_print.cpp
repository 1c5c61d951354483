/*
 * Fills the page dialog's context from the editor's printer page and projection, then prints the
 * confirmed figure by handing PrintPicture as a callback to the shared page routine.
 */
#include "vavez/window/job/figure_page_print.h"

namespace tarvo {

FigurePageContext figurePageContextOf(PictureOutput& out) {
  EditorState& s = out.state;
  PrinterPageState& page = s.printer;
  const FigurePrinter printer{page.PrinterMarginLeft, page.PrinterMarginRight, page.PrinterMarginTop,
                              page.PrinterMarginBottom, page.PaperWidth,      page.PaperHeight};
  FigurePageContext c{s.store.header, printer, page.FiguresOnPage, s.view.projection.du, s.view.projection.dv,
                      page.ShowPageSetup, out.ui};
  c.settings = out.settings;
  c.positionsOnPage = page.FigurePositionCount;
  return c;
}

Status printChosenFigure(PictureOutput& out, const FigurePrintChoice& choice) {
  EditorState& s = out.state;
  // Both steps run whatever the first one gives. If both fail, the caller gets the printing error
  // and not the header's.
  const Status written = writeJobHeader(s.store.job.path("OGL"), s.store.header);
  const Status printed = printConfirmedFigure(s.printer, out.printer, choice, [&out] { return PrintPicture(out); });
  if (!printed) return printed;
  return written;
}

}  // namespace tarvo
