// "Rysuj": the caption dialog, then the drawing as a picture file, on the
// clipboard or as one figure of a printer page, with the page bookkeeping.

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "common/ui/caption_dialog.h"
#include "common/ui/page_layout_dialog.h"
#include "vavez/window/figure_page_print.h"
#include "vavez/window/main_window.h"
#include "vavez/window/picture_output.h"
#include "common/core/list_text.h"
#include "vavez/window/list_printing.h"
#include "vavez/window/printer_link.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

PrinterLink& TFormDane::printerLink() {
  if (!printerLink_) printerLink_ = std::make_shared<PrinterLink>();
  return *printerLink_;
}

void TFormDane::connectPictureCommands() {
  // "Rysuj" of the button column and of the group manager.
  state.generalServices.SavePicture = [this] { SavePicture(); };
  // The page dialog prints the figure it confirms at the position it chose.
  state.generalServices.PrintPicture = [this] {
    PictureOutput out{state, &settings_, ui_, printerLink(), {}};
    if (Status s = tarvo::PrintPicture(out); !s) showError(ui_, s.message());
  };
  // The page dialog of a printed figure, which prints what it confirms.
  state.generalServices.TFormDrukuj = [this] {
    PictureOutput out{state, &settings_, ui_, printerLink(), {}};
    FigurePageContext context = figurePageContextOf(out);
    context.choosePrinter = [this] { return printerLink().choosePrinter(this); };
    context.setPrintToFile = [this](bool on) {
      printerLink().setPrintToFile(on, QString::fromStdString(state.store.job.path("PDF").string()));
    };
    context.print = [this, &out](const FigurePrintChoice& choice) {
      if (Status s = printChosenFigure(out, choice); !s) showError(ui_, s.message());
    };
    const QAction* prompterItem = menuItem(MenuItem::PokazSuflera);
    context.prompterOn = prompterItem && prompterItem->isChecked();
    context.showPrompter = [this](int mode) {
      showPrompterTopic(mode == 1 ? PrompterMode::Automatic : PrompterMode::OnRequest, "Strona z rysunkami");
    };
    TFormDrukuj form(context, this);
    return form.showModalAt(dialogPlace) == ModalResult::OK;
  };
  // The page layout of the help window's print, which writes the header.
  state.generalServices.TFormStrona = [this] {
    const PrinterPageState& p = state.printer;
    const PageLayoutContext layout{state.store.header, p.PaperHeight,       p.PrinterMarginTop,
                                   p.PrinterMarginBottom, p.PrinterMarginLeft, std::nullopt};
    return showPageLayout(this, dialogPlace, layout);
  };
  // "Drukuj" of the list window: the table dialog, then the table.
  state.generalServices.LabelDrukujClick = [this](const std::string& caption, const std::vector<std::string>& titles,
                                           const std::vector<int>& widths, const std::vector<std::string>& lines) {
    const LabelTranslator translate = [this](std::string_view term, std::string_view suffix) {
      return state.translateLabel ? state.translateLabel(term, suffix) : std::string(term) + std::string(suffix);
    };
    ListPrintCommand command{state, printerLink(), ui_, dialogPlace, this, translate, {}, {}, {}, {}, {}};
    command.dateLine = [this, translate] {
      return BuildDateLine(localDateTime(), state.store.job.name(), state.store.header.modelKind, translate);
    };
    command.drawing = [this](Canvas& page, ScreenPoint at, int w, int h) {
      PictureOutput out{state, &settings_, ui_, printerLink(), {}};
      DrawNumberedFigure(out, page, at, w, h);
    };
    command.choosePrinter = [this] { (void)printerLink().choosePrinter(this); };
    command.pageLayout = [this](DialogPlace& where, bool numberedDrawing) {
      const PrinterPageState& p = state.printer;
      const PageLayoutContext layout{state.store.header, p.PaperHeight, p.PrinterMarginTop, p.PrinterMarginBottom,
                                     p.PrinterMarginLeft, numberedDrawing};
      if (!showPageLayout(this, where, layout)) return false;
      if (Status s = writeJobHeader(state.store.job.path("OGL"), state.store.header); !s) showError(ui_, s.message());
      return true;
    };
    if (Status s = tarvo::LabelDrukujClick(command, {caption, titles, widths, lines}); !s) showError(ui_, s.message());
  };
}

void TFormDane::SavePicture() {
  PictureSettings& p = state.picture;
  PrinterPageState& page = state.printer;
  const bool axesEnabled = mainButton(MainButton::Axes)->isEnabled();
  const bool zoomEnabled = mainButton(MainButton::Zoom)->isEnabled();
  auto reenable = [&] {
    EnableMainButtons(true, true);
    mainButton(MainButton::Axes)->setEnabled(axesEnabled);
    mainButton(MainButton::Zoom)->setEnabled(zoomEnabled);
  };
  if (p.Caption.empty()) p.Caption = store.header.title;
  if (p.CaptionPrefix.empty()) p.CaptionPrefix = "Rys.";

  if (!p.NoCaptionDialog) {
    EnableMainButtons(false, false);
    showPrompterTopic(PrompterMode::Automatic, "Rysunki");
    CaptionDialogContext context{p, settings_, ui_, store.job.folderOrCurrent()};
    context.legendShown = false;
    context.place = &dialogPlace;
    context.help = [this] { showPrompterTopic(PrompterMode::OnRequest, "Podpis rysunku"); };
    TFormPodpis dialog(this, context);
    if (dialog.showModal() != ModalResult::OK || !dialog.takeChoices(p)) {
      reenable();
      return;
    }
  } else if (p.NumberOn) {
    ++p.FigureNumber;
    if (p.PrefixOn)
      p.Caption = rebuildFigureCaption(p.Caption, p.CaptionPrefix, p.CaptionPrefix, std::to_string(p.FigureNumber));
  }

  PictureOutput out{state, &settings_, ui_, printerLink(), {}};
  if (p.ToFile) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status written = WriteBitmapPicture(out);
    QApplication::restoreOverrideCursor();
    if (!written) showError(ui_, written.message());
  } else {
    const bool offerPageDialog = page.ShowPageSetup && !p.NoCaptionDialog &&
                                 (page.FiguresOnPage == 0 || page.FiguresOnPage < page.FigurePositionCount - 1);
    if (offerPageDialog && state.generalServices.TFormDrukuj) {
      if (!state.generalServices.TFormDrukuj()) {
        reenable();
        return;
      }
    } else {
      // A page the dialog never laid out takes the header's figure size and
      // positions, so its end still comes by the count.
      if (page.FiguresOnPage == 0 && page.FigurePositionCount == 0) {
        page.VerticalFigure = store.header.portrait != 0;
        page.FigurePositionCount = figurePositionsOf(store.header, page);
      }
      page.FigurePositionCount = std::max(page.FigurePositionCount, 1);
      const FigureSize figure = figureSizeOf(store.header, page);
      Status printed = Status::ok();
      if (figure.width <= 20 || figure.height <= 20) {
        showWarning(ui_, "Za mały rysunek");
      } else if (page.PrintJobClosed &&
                 !(printed = printerLink().beginDocument(
                       page.VerticalFigure ? PageOrientation::Landscape : PageOrientation::Portrait, page))) {
        showError(ui_, printed.message());
      } else {
        page.PrintJobClosed = false;
        ++page.FiguresOnPage;
        printed = tarvo::PrintPicture(out);
        if (!printed) showError(ui_, printed.message());
        if (page.FiguresOnPage >= page.FigurePositionCount) endPrinterPage(page, printerLink());
      }
    }
  }
  if (!state.pick.PickActive) reenable();
  PaintBoxSzkic->unsetCursor();
  RedrawModel();
}

}  // namespace tarvo
