// What leaves the list window: "Zapisz" (the text file, and for reaction
// lists the file with forces), "Schowek" and "Drukuj".

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include "common/core/page_layout.h"
#include "common/ui/printer_link.h"
#include "common/ui/page_layout_dialog.h"
#include "common/ui/table_dialog.h"
#include "platform/core/file_system.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/lists/list_outputs.h"
#include "postra/core/results/reader_support.h"
#include "postra/window/list_picture.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_opis_pliku.h"

namespace tarvo {

namespace {

constexpr std::string_view kPageLayoutTopic = "Strona z tabelami";

std::filesystem::path runSaveDialog(QWidget* owner) {
  QFileDialog dialog(owner, "Zapisz", QDir::currentPath(), "*.TXT");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // Qt's own overwrite question is switched off because outputFile asks it later, about the path
  // that listOutputPath makes of the choice. Leaving it on could ask twice, and about another
  // name. An empty path returned from here means cancel.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

// The caller owns the missing flag and must keep it alive as long as the translator. It reads the
// flag after its texts are built, to decide on the warning. Without a context the term and the
// suffix are joined untranslated and the flag stays as it was.
LabelTranslator TFormListy::outputTranslator(bool& missing) const {
  if (!context_)
    return [](std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); };
  return resultsOutputTranslator(state_, *context_, missing);
}

std::filesystem::path TFormListy::outputFile() {
  const std::filesystem::path chosen = chooseSaveFile ? chooseSaveFile() : runSaveDialog(this);
  if (chosen.empty()) return {};
  // The question is about the file that will be written.
  const std::filesystem::path path = listOutputPath(chosen);
  // context_ is used here without a test, so a caller must have checked it first, as both save
  // commands do. A "no" gives the same empty path as a cancelled dialog.
  if (fileSystem().isFile(path) && !askQuestion(context_->ui, "Plik istnieje", "Zmienić jego zawartość?")) return {};
  return path;
}

void TFormListy::LabelZapiszClick() {
  if (!context_) return;
  const bool together = envelopeShown(state_) && state_.options.envelopeExtent == EnvelopeExtent::Together;
  // A reaction list can leave as plain text or as a file with forces, so the menu offers the
  // choice. popup() returns at once and nothing is written in this call. With the envelope shown
  // as Together, or with another table, the text file is written directly.
  if (state_.lists.flag(ListKind::Reactions) && !together) {
    PopupMenuListaRea->popup(QCursor::pos());
    return;
  }
  ZapiszListeDoPliku();
}

void TFormListy::ZapiszListeDoPliku() {
  if (!context_) return;
  const std::filesystem::path path = outputFile();
  if (path.empty()) return;
  // The file is settled before the first term is translated, so a cancelled save cannot end in a
  // warning about missing terms.
  bool missing = false;
  const LabelTranslator translate = outputTranslator(missing);
  const std::string date =
      BuildDateLine(clock(), state_.JobPath.string(), state_.JobHeader.kind(), translate);
  const auto lines = resultListFileLines(state_, table_, caption(), date, translate);
  if (Status s = writeListTextFile(path, lines); !s) {
    showError(context_->ui, s.message());
    return;
  }
  if (missing) showWarning(context_->ui, "Brak opisu niektórych haseł", "w obcym języku");
}

void TFormListy::ZapiszPlikSilowy() {
  if (!context_) return;
  const auto& panels = state_.dialogs.statusLine.panels;
  // The proposed description comes from the status line: panel 0 while an envelope is shown, panel
  // 1 otherwise.
  const std::string preset = envelopeShown(state_) ? panels[0] : panels[1];
  std::optional<std::string> description;
  if (askForceFileDescription) {
    description = askForceFileDescription(preset);
  } else {
    TFormOpisPliku form(this);
    form.applyDialogColour(context_->settings);
    form.EditOpis->setText(utf8(preset));
    // The window opens 50 to the right of and below the stored place: {100, 80} gives {150, 130}.
    // Where the user moves it is not written back to the state.
    DialogPlace place{state_.DialogPlace[0] + 50, state_.DialogPlace[1] + 50};
    if (form.showModalAt(place) == ModalResult::OK) description = form.EditOpis->text().toStdString();
  }
  // Cancel leaves the optional without a value and ends the command. An empty text confirmed with
  // OK is a value and goes on to the file.
  if (!description) return;
  const std::filesystem::path path = outputFile();
  if (path.empty()) return;
  if (Status s = writeListTextFile(path, forceFileLines(state_, *description)); !s) showError(context_->ui, s.message());
}

void TFormListy::SpeedButtonSchowekClick() {
  if (!context_) return;
  bool missing = false;
  const LabelTranslator translate = outputTranslator(missing);
  QApplication::clipboard()->setText(utf8(resultListClipboardText(table_, caption(), translate)));
  // Once per opening of the window.
  SpeedButtonSchowek->setEnabled(false);
  if (missing) showWarning(context_->ui, "Brak opisu niektórych haseł", "w obcym języku");
}

void TFormListy::DrukujListeClick() {
  if (!context_ || !printer) return;
  ListState& l = state_.lists;
  TJobHeaderRec& h = state_.JobHeader;
  PrinterPageState& page = l.printerPage;
  // The page state is refreshed from the settings before the dialog and the output take references
  // to it. Both work on the same header and page, so what the page layout dialog changes there is
  // seen by the printing.
  readPrinterSettings(context_->settings, page);
  // The default is put into the header before the dialog reads it, and stays there in memory even
  // when the dialog is cancelled.
  if (h.linesPerPage == 0) h.linesPerPage = kResultsUnsetLinesPerPage;
  bool missing = false;
  const LabelTranslator translate = outputTranslator(missing);
  // The product line is translated only for a table that is printed, so a
  // dialog cancelled in a foreign language asks for no missing term.
  PrintedLines out{h, page, *printer, l.printerPixelsPerMm, translate, {}, {}};
  // Called from the buffered page and again after OK; the emptiness test keeps a line that is
  // already there.
  auto nameTheProduct = [&] {
    if (out.productLine.empty()) out.productLine = resultsProductLine(h.kind(), translate);
  };
  // A list printed into a file asks for its name over this window.
  const PrinterLinkOwner owner(*printer, context_->ui, this);

  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  // The lower table adds its rows and 4 more lines: 40 upper and 10 lower rows count as 40 + 10 +
  // 4 = 54, and 40 when the lower table is not shown.
  const int rows = ListBoxMax->count() + (table_.lowerShown ? ListBoxMin->count() + 4 : 0);
  TableDialogContext dialog{h, page.PrintedLinesOnPage, rows, context_->ui, place, {}, {}, {}, {}, false};
  dialog.picture.emplace(TableDialogContext::PictureChoice{l.PrintPictureWithList, l.PrintModelOnly});
  dialog.choosePrinter = [this] { printer->choosePrinter(this); };
  dialog.showPrompter = [this](int mode) { context_->view.showPrompterTopic(kTableDialogTopic, mode == 2); };
  dialog.prompterOn = true;
  dialog.openPageLayout = [this, &h, &page](DialogPlace& where, bool numberedDrawing) {
    TFormStrona layout({h, page.PaperHeight, page.PrinterMarginTop, page.PrinterMarginBottom, page.PrinterMarginLeft,
                        numberedDrawing,
                        [this](int mode) { context_->view.showPrompterTopic(kPageLayoutTopic, mode == 2); }},
                       this);
    layout.applyDialogColour(context_->settings);
    if (layout.showModalAt(where) != ModalResult::OK) return false;
    // An accepted page layout is written with the header at once, so it stays even if the print
    // dialog is cancelled afterwards.
    WriteJobHeader(state_, *context_);
    return true;
  };
  // Captures locals by reference, which holds because the form that calls it ends within this
  // function.
  dialog.endBufferedPage = [&] {
    nameTheProduct();
    endBufferedTablePage(out, h.firstPageNumber);
  };
  TFormNumerStr form(dialog, this);
  form.applyDialogColour(context_->settings);
  form.prepare(l.PrintDescription.empty() ? h.title : l.PrintDescription);
  const bool ok = form.showModalAt(place) == ModalResult::OK;
  // Stored before the result is tested, so a cancelled dialog keeps its place too.
  state_.DialogPlace = {place.left, place.top};
  if (!ok) return;
  nameTheProduct();
  l.PrintDescription = form.EditOpis->text().toStdString();
  // isHidden tells whether the field itself was hidden. isVisible would be false for a field of a
  // dialog that has already closed, and the page number would be lost.
  if (!form.EditNumer->isHidden()) h.firstPageNumber = form.pageNumber();
  Status printed = Status::ok();
  // When the dialog has already printed the buffered page, the table is not printed, the status
  // stays ok and the picture choices are kept.
  if (!form.bufferPrinted()) {
    ListTable t;
    t.caption = printedListTitleLine(state_, caption(), translate);
    // Widths are read with the index of the titles, so the table must have at least as many widths
    // as titles.
    for (std::size_t k = 0; k < table_.table.titles.size(); ++k) {
      t.titles.push_back(table_.table.titles[k]);
      t.widths.push_back(table_.table.widths[k]);
    }
    t.lines = table_.table.lines;
    t.lowerShown = table_.lowerShown;
    if (t.lowerShown) t.lowerLines = table_.lowerLines;
    const std::string date = BuildDateLine(clock(), state_.JobPath.string(), h.kind(), translate);
    printed = printListTable(out, t, {l.PrintDescription, date, drawing, l.PrintPictureWithList});
    // "Rysunek" and "Tylko model" hold for one table, also one that failed.
    l.PrintPictureWithList = false;
    l.PrintModelOnly = false;
  }
  // Written after a failed print as well, so the page number and the other header values are kept
  // before the error is shown.
  WriteJobHeader(state_, *context_);
  if (!printed) showError(context_->ui, printed.message());
  if (missing) showWarning(context_->ui, "Brak opisu niektórych haseł", "w obcym języku");
}

}  // namespace tarvo
