#include "common/ui/printer_link.h"

#include <QPageLayout>
#include <QPrintDialog>

namespace tarvo {

Status PrinterLink::beginDocument(PageOrientation orientation, const PrinterPageState& margins) {
  if (active()) return Status::ok();
  surface_.reset();
  if (makeSurface) {
    surface_ = makeSurface();
    if (surface_->begin()) return Status::ok();
    const std::string name = surface_->printerName();
    surface_.reset();
    return Status::ioError("Nie można rozpocząć wydruku na drukarce " + name);
  }
  printer_ = makePrinter ? makePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
  // A file takes the place of the printer chosen.
  if (printToFile_)
    printer_->setOutputFileName(outputFile_);
  else if (!chosenPrinter_.isEmpty())
    printer_->setPrinterName(chosenPrinter_);
  printer_->setFullPage(false);
  printer_->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
  // The page canvas starts where the printer starts printing.
  printer_->setPageMargins(QMarginsF(margins.PrinterMarginLeft, margins.PrinterMarginTop, margins.PrinterMarginRight,
                                     margins.PrinterMarginBottom),
                           QPageLayout::Millimeter);
  surface_ = std::make_unique<QtPrintSurface>(*printer_);
  if (surface_->begin()) return Status::ok();
  const std::string name = surface_->printerName();
  surface_.reset();
  printer_.reset();
  return Status::ioError("Nie można rozpocząć wydruku na drukarce " + name);
}

Canvas& PrinterLink::canvas() {
  if (pagePending_) surface_->newPage();
  pagePending_ = false;
  return surface_->canvas();
}

void PrinterLink::newPage() {
  if (active()) pagePending_ = true;
}

void PrinterLink::endDocument() {
  if (surface_) surface_->end();
  pagePending_ = false;
  surface_.reset();
  printer_.reset();
}

bool PrinterLink::choosePrinter(QWidget* owner) {
  QPrinter printer(QPrinter::HighResolution);
  if (printToFile_)
    printer.setOutputFileName(outputFile_);
  else if (!chosenPrinter_.isEmpty())
    printer.setPrinterName(chosenPrinter_);
  const bool confirmed = printDialog ? printDialog(printer, owner)
                                     : QPrintDialog(&printer, owner).exec() == QDialog::Accepted;
  if (confirmed) {
    chosenPrinter_ = printer.printerName();
    printToFile_ = !printer.outputFileName().isEmpty();
    if (printToFile_) outputFile_ = printer.outputFileName();
  }
  return printToFile_;
}

void PrinterLink::setPrintToFile(bool on, const QString& fallbackFile) {
  printToFile_ = on;
  if (on && outputFile_.isEmpty()) outputFile_ = fallbackFile;
}

bool PrinterLink::printsToFile() const {
  return printer_ && printer_->outputFormat() == QPrinter::PdfFormat;
}

void endPrinterPage(PrinterPageState& page, PrinterLink& printer) {
  if (page.ContinuousPrintJob || printer.printsToFile()) {
    printer.newPage();
    page.FiguresOnPage = 0;
  } else {
    endPrintout(page, printer);
  }
}

void endPrintout(PrinterPageState& page, PrinterLink& printer) {
  printer.endDocument();
  page.PrintJobClosed = true;
  page.FiguresOnPage = 0;
}

}  // namespace tarvo
