// The end of the editor: "Zamknij" saves what changed, the thumbnail is
// written, the window closes and the registry keeps the window's values.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QToolButton>
#include <filesystem>

#include "jobfiles/bound_files.h"
#include "platform/widgets/window_geometry.h"
#include "vavez/core/close_saving.h"
#include "vavez/window/main_window.h"
#include "common/ui/printer_link.h"

namespace tarvo {

void TFormDane::SpeedButtonZamknijClick() {
  bool ask = false;
  (void)settings_.RegReadBool(setup_key::kClose, "Zamknij", ask);
  saveAndClose(ask ? CloseQuestion::Ask : CloseQuestion::Skip);
}

void TFormDane::closeOnRequest() {
  if (!askQuestion(ui_, "Zamknąć moduł DANE?")) return;
  if (!endRunningWork()) return;
  SpeedButtonZamknijClick();
}

bool TFormDane::endRunningWork() {
  if (state.pick.PickActive) ZakonczWyborClick();
  if (PanelObc->isVisibleTo(this) && state.loadServices.EndLoadEditing) {
    state.loadServices.EndLoadEditing();
    // A scheme that could not be saved keeps the panel open, and the editor.
    if (PanelObc->isVisibleTo(this)) return false;
  }
  return true;
}

void TFormDane::saveAndClose(CloseQuestion question) {
  CloseServices services;
  services.showProgress = [this](std::string_view text) {
    state.pick.CurrentPrompt = std::string(text);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  services.writeThumbnail = writeThumbnail;
  services.deleteAutoPack = [](ModelStore& s) { return DeleteAutoPack(s.job); };
  services.saveCopyAs = state.generalServices.ZapiszJakoClick;
  services.deleteUndoFiles = state.generalServices.DeleteUndoFiles;
  services.flushStructureLists = state.propertyServices.FlushStructureLists;
  const Result<CloseOutcome> outcome = SaveModelOnClose(store, ui_, question, services);
  if (services.showProgress && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (!outcome) {
    // The model stays as it is in memory, so the user can try again.
    showError(ui_, outcome.message());
    return;
  }
  if (*outcome == CloseOutcome::Cancelled) return;
  endEditor();
}

void TFormDane::endEditor() {
  closed_ = true;
  if (ZakonczDane)
    ZakonczDane();
  else
    close();
}

void TFormDane::closeEvent(QCloseEvent* event) {
  // The window's close box is not an end of its own: it asks and saves as
  // Esc does, so a running command or an open scheme is never lost.
  if (!closed_ && activated_) {
    closeOnRequest();
    if (!closed_) {
      event->ignore();
      return;
    }
  }
  // A figure series printed page by page keeps its document open until
  // it is ended; the last page goes out with the editor.
  if (printerLink_) endPrintout(state.printer, *printerLink_);
  FormDestroy();
  QMainWindow::closeEvent(event);
}

TFormDane::~TFormDane() = default;

void TFormDane::FormDestroy() {
  if (destroyed_ || !activated_) return;
  destroyed_ = true;
  // Every kind keeps its window values under ZURE, as the kinds below 7 do.
  Settings& s = settings_;
  const auto key = setup_key::kZure;
  (void)s.RegWriteBool(key, "Menu", mainButton(MainButton::Menu)->isChecked());
  if (store.job.exists("MAT")) {
    const auto first = store.job.readFirst(files::kMAT, 1);
    if (first && !first->empty() && first->front().materialKind == static_cast<std::uint8_t>(MaterialKind::ConcretePN2002))
      (void)s.RegWriteString(key, "Beton", std::to_string(first->front().strengthClass));
  }
  (void)s.RegWriteBool(key, "Sufler", menuItem(MenuItem::PokazSuflera)->isChecked());
  (void)s.RegWriteString(key, "Ostatnie", state.firstArgument == "$$$" ? std::string() : state.firstArgument);
  std::error_code ec;
  (void)s.RegWriteString(key, "Roboczy", std::filesystem::current_path(ec).string());
  const QPoint place = framePosition(*this);
  (void)s.RegWriteString(key, "Top", std::to_string(place.y()));
  (void)s.RegWriteString(key, "Left", std::to_string(place.x()));
  std::filesystem::current_path(store.job.folder(), ec);
}

}  // namespace tarvo
