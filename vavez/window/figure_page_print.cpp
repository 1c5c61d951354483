#include "vavez/window/figure_page_print.h"

namespace tarvo {

FigurePageContext figurePageContextOf(PictureOutput& out) {
  EditorState& s = out.state;
  PrinterPageState& page = s.printer;
  const FigurePrinter printer{page.PrinterMarginLeft, page.PrinterMarginRight, page.PrinterMarginTop,
                              page.PrinterMarginBottom, page.PaperWidth,      page.PaperHeight};
  FigurePageContext c{s.store.header, printer, page.FiguresOnPage, s.view.projection.du, s.view.projection.dv,
                      page.ShowPageSetup, out.ui};
  c.settings = out.settings;
  return c;
}

Status printChosenFigure(PictureOutput& out, const FigurePrintChoice& choice) {
  EditorState& s = out.state;
  PrinterPageState& page = s.printer;
  const Status written = writeJobHeader(s.store.job.path("OGL"), s.store.header);
  if (page.PrintJobClosed) {
    const PageOrientation orientation = choice.vertical ? PageOrientation::Landscape : PageOrientation::Portrait;
    if (Status begun = out.printer.beginDocument(orientation, page); !begun) return begun;
    page.PrintJobClosed = false;
  }
  page.FiguresOnPage = choice.position + 1;
  page.FigurePositionCount = choice.positionCount;
  page.VerticalFigure = choice.vertical;
  const Status printed = PrintPicture(out);
  // "Drukuj niekompletną stronę" closes the series of figures.
  if (choice.endPage)
    endPrintout(page, out.printer);
  else if (page.FiguresOnPage >= page.FigurePositionCount)
    endPrinterPage(page, out.printer);
  if (!printed) return printed;
  return written;
}

}  // namespace tarvo
