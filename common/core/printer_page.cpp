#include "common/core/printer_page.h"

#include "platform/core/settings_values.h"

namespace tarvo {

void readPrinterSettings(const Settings& settings, PrinterPageState& printer) {
  const SharedSettings v = readSharedSettings(settings);
  printer.ContinuousPrintJob = v.printerException;
  printer.PrinterMarginLeft = v.marginLeft;
  printer.PrinterMarginRight = v.marginRight;
  printer.PrinterMarginTop = v.marginTop;
  printer.PrinterMarginBottom = v.marginBottom;
  printer.PaperWidth = v.paperWidth;
  printer.PaperHeight = v.paperHeight;
  // The scale divides by it, so a zero or negative value keeps the default.
  printer.PrintableWidth = v.printScale > 0 ? v.printScale : 197;
  printer.ColourPrinter = v.colourPrinter;
}

}  // namespace tarvo
