// "Rysuj": the caption dialog, then the drawing as a picture file, on the
// clipboard or as one figure of a printer page, with the page bookkeeping.

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "common/ui/caption_dialog.h"
#include "common/ui/page_layout_dialog.h"
#include "vavez/window/job/figure_page_print.h"
#include "vavez/window/job/picture_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/job/picture_output.h"
#include "common/core/list_text.h"
#include "vavez/window/job/list_printing.h"
#include "common/ui/printer_link.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

// The page layout's prompter topic, on opening and on "?".
std::function<void(int)> pageLayoutPrompter(TFormDane& w) {
  // The window is captured by reference, so the returned function must not outlive it. Mode 1
  // shows the topic as an automatic one; any other value counts as asked for by the user.
  return [&w](int mode) {
    w.showPrompterTopic(mode == 1 ? PrompterMode::Automatic : PrompterMode::OnRequest, "Strona z tabelami");
  };
}

}  // namespace

// Each slot calls `window()` afresh when it runs and uses the result directly, so the function
// must return a live window by the time a slot is called. Nothing is drawn or opened here.
void registerPictureServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui) {
  // The slots are stored in the state and run long after this call has returned, so they copy
  // these pointers instead of capturing the parameters by reference.
  EditorState* s = &state;
  Settings* config = &settings;
  UserInterface* user = &ui;
  // "Rysuj" of the button column and of the group manager.
  state.generalServices.SavePicture = [window] { window()->SavePicture(); };
  // The page dialog prints the figure it confirms at the position it chose.
  state.generalServices.PrintPicture = [s, window, config, user] {
    // Opens no page itself: the printer document must already be active and FiguresOnPage must
    // hold the chosen position, otherwise PrintPicture returns an error that is shown here.
    PictureOutput out{*s, config, *user, window()->printerLink(), {}};
    if (Status st = tarvo::PrintPicture(out); !st) showError(*user, st.message());
  };
  // The page dialog of a printed figure, which prints what it confirms.
  state.generalServices.TFormDrukuj = [s, window, config, user] {
    TFormDane& w = *window();
    PictureOutput out{*s, config, *user, w.printerLink(), {}};
    FigurePageContext context = figurePageContextOf(out);
    context.choosePrinter = [&w] { return w.printerLink().choosePrinter(&w); };
    // The job's own path with the extension PDF is handed over both when switching on and when
    // switching off.
    context.setPrintToFile = [&w, s](bool on) {
      w.printerLink().setPrintToFile(on, QString::fromStdString(s->store.job.path("PDF").string()));
    };
    // `out` is a local of this slot. Capturing it by reference holds because showModalAt returns
    // only after the dialog has closed.
    context.print = [user, &out](const FigurePrintChoice& choice) {
      if (Status st = printChosenFigure(out, choice); !st) showError(*user, st.message());
    };
    // A window without this menu item counts as having the prompter off.
    const QAction* prompterItem = w.menuItem(MenuItem::PokazSuflera);
    context.prompterOn = prompterItem && prompterItem->isChecked();
    context.showPrompter = [&w](int mode) {
      w.showPrompterTopic(mode == 1 ? PrompterMode::Automatic : PrompterMode::OnRequest, kFigurePageTopic);
    };
    TFormDrukuj form(context, &w);
    // SavePicture reads false as a cancelled print and then leaves without redrawing.
    return form.showModalAt(w.dialogPlace) == ModalResult::OK;
  };
  // The page layout of the help window's print, which writes the header.
  state.generalServices.TFormStrona = [s, window] {
    TFormDane& w = *window();
    const PrinterPageState& p = s->printer;
    // The nullopt takes the place of the numbered-drawing flag that the list window's layout
    // passes below. Unlike that one, this slot does not write the job header to disk; it returns
    // just the dialog's result.
    const PageLayoutContext layout{s->store.header,      p.PaperHeight,      p.PrinterMarginTop,
                                   p.PrinterMarginBottom, p.PrinterMarginLeft, std::nullopt, pageLayoutPrompter(w)};
    return showPageLayout(&w, w.dialogPlace, layout);
  };
  // "Drukuj" of the list window: the table dialog, then the table.
  state.generalServices.LabelDrukujClick = [s, window, config, user](const std::string& caption,
                                                                      const std::vector<std::string>& titles,
                                                                      const std::vector<int>& widths,
                                                                      const std::vector<std::string>& lines) {
    TFormDane& w = *window();
    // The state's translator is looked up at each call, not when the command is built. Without one
    // the label stays in its own language: term "Data" with suffix ":" gives "Data:".
    const LabelTranslator translate = [s](std::string_view term, std::string_view suffix) {
      return s->translateLabel ? s->translateLabel(term, suffix) : std::string(term) + std::string(suffix);
    };
    // Initialised by position, so the values must follow the field order of ListPrintCommand. The
    // five empty ones, from dateLine to showPrompterTopic, are filled in below.
    ListPrintCommand command{*s, w.printerLink(), *user, w.dialogPlace, &w, translate, {}, {}, {}, {}, {}};
    command.showPrompterTopic = [&w](std::string_view topic, int mode) {
      w.showPrompterTopic(mode == 1 ? PrompterMode::Automatic : PrompterMode::OnRequest, topic);
    };
    const QAction* prompterItem = w.menuItem(MenuItem::PokazSuflera);
    command.prompterOn = prompterItem && prompterItem->isChecked();
    // The clock is read when the line is built, so the printout carries the time of printing and
    // not the time the dialog was opened.
    command.dateLine = [s, translate] {
      return BuildDateLine(localDateTime(), s->store.job.name(), s->store.header.kind(), translate);
    };
    // The table print chooses the box, so this drawing is not counted in FiguresOnPage and takes
    // no figure position.
    command.drawing = [s, &w, config, user](Canvas& page, ScreenPoint at, int width, int height) {
      PictureOutput out{*s, config, *user, w.printerLink(), {}};
      DrawNumberedFigure(out, page, at, width, height);
    };
    command.choosePrinter = [&w] { (void)w.printerLink().choosePrinter(&w); };
    command.pageLayout = [s, &w, user](DialogPlace& where, bool numberedDrawing) {
      const PrinterPageState& p = s->printer;
      const PageLayoutContext layout{s->store.header, p.PaperHeight, p.PrinterMarginTop, p.PrinterMarginBottom,
                                     p.PrinterMarginLeft, numberedDrawing, pageLayoutPrompter(w)};
      if (!showPageLayout(&w, where, layout)) return false;
      // The header goes to disk as soon as the layout is confirmed. A write error is shown, but
      // the result is still true, because the layout in memory is already the new one.
      if (Status st = writeJobHeader(s->store.job.path("OGL"), s->store.header); !st) showError(*user, st.message());
      return true;
    };
    if (Status st = tarvo::LabelDrukujClick(command, {caption, titles, widths, lines}); !st)
      showError(*user, st.message());
  };
}

// Caption first, then one of three ways out: a picture file or the clipboard, the page dialog that
// prints by itself, or a figure printed directly. A cancelled dialog puts the buttons back and
// returns at once; a failed output is shown and still runs on to the redraw at the end.
void TFormDane::SavePicture() {
  PictureSettings& p = state.picture;
  PrinterPageState& page = state.printer;
  // Remembered so that these two buttons end as they were before the command, whatever
  // EnableMainButtons does to them.
  const bool axesEnabled = mainButton(MainButton::Axes)->isEnabled();
  const bool zoomEnabled = mainButton(MainButton::Zoom)->isEnabled();
  auto reenable = [&] {
    EnableMainButtons(true, true);
    mainButton(MainButton::Axes)->setEnabled(axesEnabled);
    mainButton(MainButton::Zoom)->setEnabled(zoomEnabled);
  };
  // `p` refers to the state, so these defaults stay there for the next picture, even when the
  // dialog is cancelled.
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
    // takeChoices runs only after OK, and its refusal is handled like a cancel.
    if (dialog.showModal() != ModalResult::OK || !dialog.takeChoices(p)) {
      reenable();
      return;
    }
  } else if (p.NumberOn) {
    // Without the dialog the number moves on by itself: after figure 4 the caption is rebuilt with
    // 5. With PrefixOn off the number still advances but the caption text stays.
    ++p.FigureNumber;
    if (p.PrefixOn)
      p.Caption = rebuildFigureCaption(p.Caption, p.CaptionPrefix, p.CaptionPrefix, std::to_string(p.FigureNumber));
  }

  PictureOutput out{state, &settings_, ui_, printerLink(), {}};
  // This branch serves the clipboard as well: WriteBitmapPicture sends the image there instead of
  // to a file when Clipboard is set.
  if (p.ToFile) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status written = WriteBitmapPicture(out);
    // Each override cursor needs its own restore. It is lifted before the error is shown, so the
    // message does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written) showError(ui_, written.message());
  } else {
    // The dialog is offered for an empty page and while more than one position is free. With four
    // positions it comes up at 0, 1 and 2 figures; at 3 the test 3 < 3 fails and the last figure
    // is printed without asking.
    const bool offerPageDialog = page.ShowPageSetup && !p.NoCaptionDialog &&
                                 (page.FiguresOnPage == 0 || page.FiguresOnPage < page.FigurePositionCount - 1);
    if (offerPageDialog && state.generalServices.TFormDrukuj) {
      // The dialog prints the figure through its own `print` callback, so nothing more is printed
      // here after OK.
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
      // With a count of 0 raised to 1, the first figure already fills the page and closes it
      // below.
      page.FigurePositionCount = std::max(page.FigurePositionCount, 1);
      const FigureSize figure = figureSizeOf(store.header, page);
      Status printed = Status::ok();
      // The same bound as in PrintPicture, tested before the page is opened so that a figure too
      // small to draw does not start a printer document.
      if (figure.width <= 20 || figure.height <= 20) {
        showWarning(ui_, "Za mały rysunek");
      } else if (!(printed = openPrinterPage(page, printerLink(),
                                             page.VerticalFigure ? PageOrientation::Landscape
                                                                 : PageOrientation::Portrait))) {
        showError(ui_, printed.message());
      } else {
        // Counted before printing, because PrintPicture reads FiguresOnPage as the 1-based
        // position. When figures are stacked down the page, the first gets no extra offset, and
        // the second, with figures 120 mm high, starts 125 mm lower: the height plus a 5 mm gap.
        ++page.FiguresOnPage;
        printed = tarvo::PrintPicture(out);
        if (!printed) showError(ui_, printed.message());
        // Until the last position is used the page stays open, and the next figure joins it.
        if (page.FiguresOnPage >= page.FigurePositionCount) endPrinterPage(page, printerLink());
      }
    }
  }
  // While a pick is active the buttons are left as they are.
  if (!state.pick.PickActive) reenable();
  PaintBoxSzkic->unsetCursor();
  RedrawModel();
}

}  // namespace tarvo
