#include "common/ui/printer_link.h"

#include <QPageLayout>
#include <QPrintDialog>

#include "common/core/user_interface.h"
#include "common/ui/message_box_user_interface.h"
#include "platform/widgets/file_dialog.h"

namespace tarvo {

std::filesystem::path freeFileName(const std::filesystem::path& file) {
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return file;
  std::string stem = file.stem().string();
  const std::string extension = file.extension().string();
  const std::size_t digits = stem.find_last_not_of("0123456789");
  if (digits != std::string::npos) stem.erase(digits + 1);
  for (int n = 1;; ++n) {
    const std::filesystem::path candidate = file.parent_path() / (stem + std::to_string(n) + extension);
    if (!std::filesystem::exists(candidate, ignored)) return candidate;
  }
}

std::optional<std::filesystem::path> askPrintFile(const std::filesystem::path& proposal, const PrintFileAsker& asker) {
  OpenFileRequest request;
  request.title = QString::fromUtf8("Wydruk do pliku");
  request.filter = "Dokumenty PDF (*.pdf *.PDF)";
  request.folder = proposal.parent_path();
  request.fileName = QString::fromStdString(proposal.filename().string());
  request.owner = asker.owner;
  request.picked = PickedName::MayBeMissing;
  request.accept = AcceptButton::Save;
  for (;;) {
    const auto picked = pickFileToOpen(request);
    if (!picked) return std::nullopt;
    std::error_code ignored;
    if (!std::filesystem::exists(*picked, ignored)) return picked;
    MessageBoxUserInterface ownQuestion(MessageBoxContext{asker.program, nullptr, asker.owner});
    UserInterface& ui = asker.ui ? *asker.ui : ownQuestion;
    if (askQuestion(ui, "Plik " + picked->filename().string() + " istnieje", "Zastąpić?")) return picked;
    request.folder = picked->parent_path();
    request.fileName = QString::fromStdString(freeFileName(*picked).filename().string());
  }
}

std::optional<std::filesystem::path> PrinterLink::chooseOutputFile(const std::filesystem::path& proposal) {
  if (askOutputFile) return askOutputFile(proposal);
  return askPrintFile(proposal, {SuiteProgram::Vavez, owner, ui});
}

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
  // A file takes the place of the printer chosen; it is named for each
  // document, so a printout never cuts an earlier one's file unasked.
  std::optional<std::filesystem::path> file;
  if (printToFile_) {
    file = chooseOutputFile(freeFileName(outputFile_.toStdString()));
    if (!file) return Status::invalid("Nie wybrano pliku wydruku");
    outputFile_ = QString::fromStdString(file->string());
  }
  printer_ = makePrinter ? makePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (file) {
    // A name without ".pdf" (typed in either dialog) would leave the printer
    // on the system's spooler, which may not exist: a file is always PDF.
    printer_->setOutputFileName(outputFile_);
    printer_->setOutputFormat(QPrinter::PdfFormat);
  }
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

void PrinterLink::turnNextPage(PageOrientation orientation) {
  if (!active() || !pagePending_ || !printer_) return;
  printer_->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

void PrinterLink::endDocument() {
  if (surface_) surface_->end();
  pagePending_ = false;
  surface_.reset();
  printer_.reset();
}

bool PrinterLink::choosePrinter(QWidget* owner) {
  QPrinter printer(QPrinter::HighResolution);
  if (printToFile_) {
    printer.setOutputFileName(outputFile_);
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else if (!chosenPrinter_.isEmpty())
    printer.setPrinterName(chosenPrinter_);
  const bool confirmed = printDialog ? printDialog(printer, owner)
                                     : QPrintDialog(&printer, owner).exec() == QDialog::Accepted;
  if (confirmed) {
    chosenPrinter_ = printer.printerName();
    printToFile_ = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    if (printToFile_) outputFile_ = printer.outputFileName();
  }
  return printToFile_;
}

void PrinterLink::setPrintToFile(bool on, const QString& fallbackFile) {
  printToFile_ = on;
  if (on && outputFile_.isEmpty()) outputFile_ = fallbackFile;
}

Status openPrinterPage(PrinterPageState& page, PrinterLink& printer, PageOrientation orientation) {
  if (!page.PrintJobClosed && printer.active()) {
    printer.turnNextPage(orientation);
    return Status::ok();
  }
  if (Status begun = printer.beginDocument(orientation, page); !begun) return begun;
  page.PrintJobClosed = false;
  return Status::ok();
}

void endPrinterPage(PrinterPageState& page, PrinterLink& printer) {
  if (page.ContinuousPrintJob) {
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
