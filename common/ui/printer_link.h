#pragma once
// The printer document that printed figures, the help text and the lists
// share: a QPrinter behind the print surface, begun in an orientation with
// its page canvas starting at the printer margins of DRUKARKA, a new page,
// the end of the document, and the end of a full page by "HP4L".

#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/status.h"
#include "platform/widgets/print_surface.h"
#include "common/core/printer_page.h"
#include "common/core/suite_program.h"

class QWidget;

namespace tarvo {

class UserInterface;

enum class PageOrientation { Portrait, Landscape };

// `file` itself when no file has its name, else the first of "<stem>1",
// "<stem>2", ... with its extension that is free (the stem without the
// number it may end in): a new document never silently takes the place of
// an earlier printout.
std::filesystem::path freeFileName(const std::filesystem::path& file);

// Who asks for a printout's file: the dialog opens over `owner`, and the
// question about an existing file goes through `ui` (none: the program's
// message box). Not owned.
struct PrintFileAsker {
  SuiteProgram program;
  QWidget* owner = nullptr;
  UserInterface* ui = nullptr;
};
// The file a printout to a file goes into, offered as `proposal`: the
// suite's file dialog, and "Zastąpić?" for a file that exists (a "Nie"
// offers the next free name). None when the user gave up.
std::optional<std::filesystem::path> askPrintFile(const std::filesystem::path& proposal, const PrintFileAsker& asker);

class PrinterLink {
 public:
  // The printer of each new document; the system's printer unless replaced
  // (tests print to PDF files).
  std::function<std::unique_ptr<QPrinter>()> makePrinter;
  // A surface in place of the printer (tests record each page); the
  // orientation and margins are then the surface's own.
  std::function<std::unique_ptr<PrintSurface>()> makeSurface;
  // Runs the print dialog on `printer`, true when confirmed; the system's
  // print dialog unless replaced (none can be shown offscreen).
  std::function<bool(QPrinter& printer, QWidget* owner)> printDialog;

  // The file a new document to a file goes into, asked for each document
  // with `proposal`, a name of no existing file; nothing gives the document
  // up. Unset: the suite's file dialog, and for a file that exists the
  // question "Zastąpić?" through `ui`.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& proposal)> askOutputFile;
  // Questions of the default file choice; none: the suite's message box.
  // Not owned.
  UserInterface* ui = nullptr;
  QWidget* owner = nullptr;

  // "Wybór drukarki": the print dialog on the suite's printer, whose choice
  // every later document takes. Gives whether it now prints into a file.
  bool choosePrinter(QWidget* owner);
  bool printToFile() const { return printToFile_; }
  // "Zapis do pliku": documents go into the file the print dialog named, or
  // `fallbackFile` when it named none.
  void setPrintToFile(bool on, const QString& fallbackFile);

  // Begins a document when none is open; an error names the printer. A
  // document to a file first asks for its file (askOutputFile): the file
  // is written only once the user named it.
  Status beginDocument(PageOrientation orientation, const PrinterPageState& margins);
  bool active() const { return surface_ && surface_->active(); }
  // The current page; valid while active. A page asked for by newPage
  // starts here, when something is drawn on it, so a document never ends
  // with an empty page.
  Canvas& canvas();
  // The page canvas in pixels.
  QSize pageSize() const { return surface_->pageSize(); }
  void newPage();
  // The page asked for by newPage and not yet begun takes `orientation`;
  // a begun page keeps its own, and so does a surface in place of the
  // printer.
  void turnNextPage(PageOrientation orientation);
  void endDocument();

 private:
  std::optional<std::filesystem::path> chooseOutputFile(const std::filesystem::path& proposal);
  std::unique_ptr<QPrinter> printer_;
  QString chosenPrinter_;
  QString outputFile_;
  bool printToFile_ = false;
  std::unique_ptr<PrintSurface> surface_;
  bool pagePending_ = false;
};

// While a command prints: the questions of a document to a file go
// through `ui` and its file dialog opens over `owner`, the window the user
// works in, so it is never hidden behind that window. Restored on leaving.
class PrinterLinkOwner {
 public:
  PrinterLinkOwner(PrinterLink& link, UserInterface& ui, QWidget* owner)
      : link_(link), ui_(link.ui), owner_(link.owner) {
    link.ui = &ui;
    link.owner = owner;
  }
  ~PrinterLinkOwner() {
    link_.ui = ui_;
    link_.owner = owner_;
  }
  PrinterLinkOwner(const PrinterLinkOwner&) = delete;
  PrinterLinkOwner& operator=(const PrinterLinkOwner&) = delete;

 private:
  PrinterLink& link_;
  UserInterface* ui_;
  QWidget* owner_;
};

// The page a printout draws on next, in `orientation`: a new document when
// none is open (PrintJobClosed is then cleared), else the next page of the
// open one turns, so a list after a turned figure, or a turned figure after
// a list, does not run off its page. An error names the printer.
Status openPrinterPage(PrinterPageState& page, PrinterLink& printer, PageOrientation orientation);

// The end of a full page of figures: with ContinuousPrintJob the next page
// of the same document, else the end of the document, which ejects the page
// or closes the file whole; the next printout then begins a document of its
// own at the printer or file chosen by then (a file is named anew, so it
// never replaces this one unasked). No figure is then on the page.
void endPrinterPage(PrinterPageState& page, PrinterLink& printer);

// The last page of a printout is done: the document ends whatever
// ContinuousPrintJob says, so the printer or the file has it whole now.
void endPrintout(PrinterPageState& page, PrinterLink& printer);

}  // namespace tarvo
