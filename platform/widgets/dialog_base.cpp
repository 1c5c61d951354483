#include "dialog_base.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>

#include "colours.h"
#include "opened_dialog.h"
#include "title_width.h"
#include "window_geometry.h"

namespace tarvo {

namespace {

QPointer<QDialog>& lastShown() {
  static QPointer<QDialog> dialog;
  return dialog;
}

// Notes each dialog of the suite as it is shown, before its own showing
// runs (which may show its topic). A help window is no such dialog.
class ShownDialogWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = dynamic_cast<TarvoDialog*>(watched);
          dialog && dialog->isWindow() && !dialog->property(kTopicWindowProperty).toBool())
        lastShown() = dialog;
    return false;
  }
};

void watchShownDialogs() {
  static ShownDialogWatch* watch = [] {
    auto* w = new ShownDialogWatch;
    QCoreApplication::instance()->installEventFilter(w);
    return w;
  }();
  (void)watch;
}

}  // namespace

QDialog* lastOpenedDialog() {
  QDialog* dialog = lastShown();
  return dialog && dialog->isVisible() ? dialog : nullptr;
}

QColor dialogColourOf(const DialogColourSetting& setting) {
  if (setting.systemFace) return clBtnFace;
  return QColor(setting.red, setting.green, setting.blue);
}

TarvoDialog::TarvoDialog(QWidget* owner) : QDialog(owner) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setModal(true);
  setFormColour(clBtnFace);  // the system face colour until the form colours itself
  watchShownDialogs();
}

void TarvoDialog::applyDialogColour(const Settings& settings, std::string_view key) {
  setFormColour(dialogColourOf(readDialogColour(settings, key)));
}

void TarvoDialog::setFormColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
}

QColor TarvoDialog::formColour() const { return palette().color(QPalette::Window); }

void TarvoDialog::setClientSize(int width, int height) { setFixedSize(width, height); }

void TarvoDialog::connectHelpButton(QAbstractButton* button) {
  connect(button, &QAbstractButton::clicked, this, [this] { showHelp(); });
}

void TarvoDialog::showHelp() {
  if (helpHandler_) helpHandler_();
}

void TarvoDialog::placeAt(const DialogPlace& place) {
  // A place kept from another screen layout still opens the dialog whole on
  // a screen, its frame included.
  placeWindow(*this, {QPoint(place.left, place.top), size()});
}

DialogPlace TarvoDialog::place() const { return {pos().x(), pos().y()}; }

void TarvoDialog::centreOn(const QWidget* owner) {
  if (!owner) return;
  // An owner partly off the screen still has its dialog whole on it.
  const QRect frame = owner->frameGeometry();
  placeWindow(*this, {frame.center() - QPoint(width() / 2, height() / 2), size()});
}

void TarvoDialog::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

int titleBarWidth(const QWidget& window) {
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

ModalResult TarvoDialog::showModal() {
  modalResult_ = ModalResult::None;
  // The fixed layouts were drawn for a narrower font: a title cut in the
  // title bar widens the dialog to the right, its controls staying put.
  if (const int needed = titleBarWidth(*this); needed > width()) setFixedWidth(needed);
  exec();
  if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
  return modalResult_;
}

ModalResult TarvoDialog::showModalAt(DialogPlace& place) {
  placeAt(place);
  closingPlace_.reset();
  const ModalResult result = showModal();
  place = closingPlace_.value_or(this->place());
  return result;
}

void TarvoDialog::done(int result) {
  // Taken while the window still stands framed on the screen: once hidden
  // its place may be told without the frame.
  closingPlace_ = place();
  QDialog::done(result);
}

void TarvoDialog::closeWith(ModalResult result) {
  modalResult_ = result;
  done(result == ModalResult::OK ? QDialog::Accepted : QDialog::Rejected);
}

void TarvoDialog::reject() {
  if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
  QDialog::reject();
}

}  // namespace tarvo
