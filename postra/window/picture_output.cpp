/*
 * Carries out the draw command of the results window: it settles the caption and then sends the
 * picture to a file, the clipboard or a printer page. A PictureCommand object lives for one run
 * and keeps the drawing settings, while the page counter stays in the state's printerPage, so
 * figures of successive commands share a page. The two free functions handle that page around a
 * printOne callback, which does the drawing, so they need to know nothing about what is drawn.
 */
#include "postra/window/picture_output.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <cstdio>

#include "common/core/figure_page.h"
#include "common/core/list_text.h"
#include "common/ui/caption_dialog.h"
#include "common/ui/figure_page_dialog.h"
#include "common/ui/printer_link.h"
#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/pcx_writer.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/results_zoom.h"
#include "postra/picture/picture_output.h"
#include "postra/window/list_picture.h"
#include "postra/window/results_window.h"

namespace tarvo {

namespace {

class PictureCommand {
 public:
  // Members are initialised in the order of their declaration, not of this list: printer_ must
  // stay declared before owner_, which is built from it.
  PictureCommand(ResultsWindow& form, ResultsState& state, ResultsContext& context, PictureOutputLinks& links)
      : form_(form),
        state_(state),
        context_(context),
        links_(links),
        printer_(links.printer ? *links.printer : listPrinter()),
        owner_(printer_, context.ui, &form.widget()),
        out_{state, context.ui, &context.settings, {}, false, shortDate(localDateTime())} {
    // The translator is given a member of out_, so it is made only after out_ exists.
    out_.translate = resultsOutputTranslator(state, context, out_.missingDescription);
  }
  PictureCommand(const PictureCommand&) = delete;
  PictureCommand& operator=(const PictureCommand&) = delete;

  // Output problems are shown where they occur and the run still finishes normally; a cancelled
  // dialog ends it early, with the main buttons on again and no repaint.
  void run() {
    PictureSettings& p = state_.PictureCaption;
    // The defaults are written into the stored settings, so later runs find them filled in.
    if (p.Caption.empty()) p.Caption = state_.JobHeader.title;
    if (p.CaptionPrefix.empty()) p.CaptionPrefix = "Rys.";
    if (!p.NoCaptionDialog) {
      enableButtons(false);
      prompt("Rysunki");
      if (!captionChosen()) {
        enableButtons(true);
        return;
      }
    } else {
      // With the caption dialog switched off, nothing else in this run moves the figure series on,
      // so it is done here.
      advanceFigureSeries(p);
    }
    if (p.ToFile) {
      saveBitmap();
    } else if (!printFigure()) {
      enableButtons(true);
      return;
    }
    // A pick still in progress keeps the main buttons off.
    if (!pickRunning(state_)) enableButtons(true);
    context_.view.repaint();
  }

 private:
  // The state is changed first because applyPanel shows what the state holds.
  void enableButtons(bool on) {
    state_.panel.enableMainButtons(on, on);
    if (links_.applyPanel) links_.applyPanel();
  }

  void prompt(std::string_view topic) {
    if (links_.prompt) links_.prompt(topic);
  }

  // Choices are taken over only after OK; on cancel takeChoices isn't reached. False also comes
  // back when takeChoices refuses them, and run() treats both alike.
  bool captionChosen() {
    DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
    CaptionDialogContext c{state_.PictureCaption, context_.settings, context_.ui, state_.job.folderOrCurrent()};
    // "Rastry" belongs to the colour maps, whose legend is then shown.
    c.legendShown = form_.PanelLegenda && form_.PanelLegenda->isVisible();
    // The dialog gets a pointer to this local, which therefore has to be declared before the
    // dialog and outlive it.
    c.place = &place;
    c.help = [this] { context_.view.showPrompterTopic(kCaptionTopic, true); };
    c.tallPictureMessage = kResultsTallPictureMessage;
    TFormPodpis dialog(&form_.widget(), c);
    return dialog.showModal() == ModalResult::OK && dialog.takeChoices(state_.PictureCaption);
  }

  void saveBitmap() {
    const PictureSettings& p = state_.PictureCaption;
    WaitCursor wait;
    QImage image(p.Width, p.Height, QImage::Format_RGB32);
    {
      // The inner block destroys the canvas before the image is copied or written, so no drawing
      // is open on it by then.
      ImageCanvas canvas(image);
      SavePictureBitmap(out_, canvas);
    }
    // The clipboard wins over the file: with it set, folder, file name and format go unused.
    if (p.Clipboard) {
      if (links_.clipboard) links_.clipboard(image);
      else QGuiApplication::clipboard()->setImage(image);
      return;
    }
    // A FileName of "plan1" becomes "plan1.PCX" with Pcx set, otherwise "plan1.BMP".
    const std::filesystem::path path = std::filesystem::path(p.Folder) / (p.FileName + (p.Pcx ? ".PCX" : ".BMP"));
    // A file that cannot be written is named; nothing half-written is left
    // under its name.
    if (Status written = p.Pcx ? writePcx(path, image) : writeBmp(path, image); !written)
      showError(context_.ui, written.message());
  }

  // One figure at the slot of the page counter.
  Status printOne() {
    // Canvas and size are asked for at each call, since this runs as a callback after the page has
    // been prepared. The number PrintPicture returns is dropped; just success or the message goes
    // on.
    const QSize size = printer_.pageSize();
    const Result<int> printed = PrintPicture(out_, {printer_.canvas(), size.width(), size.height()});
    return printed ? Status::ok() : Status::invalid(printed.message());
  }

  // False when the page dialog was cancelled.
  bool printFigure() {
    // The printer settings are read before pageSetupOffered, which decides from the same page
    // record.
    PrinterPageState& page = state_.lists.printerPage;
    readPrinterSettings(context_.settings, page);
    if (pageSetupOffered(page, state_.PictureCaption)) return pageDialogConfirmed();
    // This path shows its own errors and has nothing to cancel, hence true even if nothing was
    // printed.
    printFigureOnBegunPage(state_, context_, printer_, [this] { return printOne(); });
    return true;
  }

  bool pageDialogConfirmed() {
    return figurePageConfirmed(state_, context_, form_.widget(), printer_, [this] { return printOne(); });
  }

  ResultsWindow& form_;
  ResultsState& state_;
  ResultsContext& context_;
  PictureOutputLinks& links_;
  PrinterLink& printer_;
  // A document to a file asks for its name while the command runs.
  PrinterLinkOwner owner_;
  ResultsPictureOutput out_;
};

}  // namespace

void printFigureOnBegunPage(ResultsState& state, ResultsContext& context, PrinterLink& printer,
                            const std::function<Status()>& printOne) {
  PrinterPageState& page = state.lists.printerPage;
  // A page the dialog never laid out takes the header's figure and
  // positions, so its end still comes by the count.
  const TJobHeaderRec& h = state.JobHeader;
  if (page.FiguresOnPage == 0 && page.FigurePositionCount == 0) {
    page.VerticalFigure = h.portrait != 0;
    page.FigurePositionCount = figurePositionsOf(h, page);
  }
  // At least one position, so a page without a layout is filled by a single figure.
  page.FigurePositionCount = std::max(page.FigurePositionCount, 1);
  // The size is checked before the page is opened, so a figure that is too small leaves page and
  // counter untouched.
  const FigureSize figure = figureSizeOf(h, page);
  if (figure.width < kSmallestFigureSideMm || figure.height < kSmallestFigureSideMm) {
    showError(context.ui, "Za mały rysunek");
    return;
  }
  const PageOrientation orientation = page.VerticalFigure ? PageOrientation::Landscape : PageOrientation::Portrait;
  if (Status begun = openPrinterPage(page, printer, orientation); !begun) {
    showError(context.ui, begun.message());
    return;
  }
  // Counted before drawing, so a figure that fails still uses up its position. With four positions
  // the first three calls leave the page open and the fourth, at 4 >= 4, ends it.
  ++page.FiguresOnPage;
  if (Status printed = printOne(); !printed) showError(context.ui, printed.message());
  if (page.FiguresOnPage >= page.FigurePositionCount) endPrinterPage(page, printer);
}

bool figurePageConfirmed(ResultsState& state, ResultsContext& context, QWidget& owner, PrinterLink& printer,
                         const std::function<Status()>& printOne) {
  PrinterPageState& page = state.lists.printerPage;
  // Filled by position: left, right, top, bottom, then width and height.
  const FigurePrinter paper{page.PrinterMarginLeft, page.PrinterMarginRight, page.PrinterMarginTop,
                            page.PrinterMarginBottom, page.PaperWidth,      page.PaperHeight};
  const ProjectionExtents& extents = state.picture.view.projection;
  FigurePageContext c{state.JobHeader, paper, page.FiguresOnPage, extents.du, extents.dv, page.ShowPageSetup,
                      context.ui};
  c.settings = &context.settings;
  c.positionsOnPage = page.FigurePositionCount;
  // The callbacks hold references to this function's arguments and locals, which is sound because
  // the dialog is modal and gone before the return.
  c.choosePrinter = [&] { return printer.choosePrinter(&owner); };
  c.setPrintToFile = [&](bool on) { printer.setPrintToFile(on, QString::fromStdString(state.job.path("PDF").string())); };
  c.print = [&](const FigurePrintChoice& choice) {
    // The header is written before printing, so the page choice is kept even when the printing
    // fails.
    WriteJobHeader(state, context);
    if (Status printed = printConfirmedFigure(state.lists.printerPage, printer, choice, printOne); !printed)
      showError(context.ui, printed.message());
  };
  c.prompterOn = state.options.prompterChecked;
  // "?" asks on request: an automatic topic stays silent once it was shown
  // or while "Suflera" is off.
  c.showPrompter = [&context](int mode) { context.view.showPrompterTopic(kFigurePageTopic, mode == 2); };
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  TFormDrukuj dialog(c, &owner);
  const bool confirmed = dialog.showModalAt(place) == ModalResult::OK;
  // The place is remembered after a cancel as well as after OK.
  state.DialogPlace = {place.left, place.top};
  return confirmed;
}

void SavePicture(ResultsWindow& form, ResultsState& state, ResultsContext& context, PictureOutputLinks& links) {
  PictureCommand(form, state, context, links).run();
}

}  // namespace tarvo
