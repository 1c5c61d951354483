#include "hubra/window/archiver_wait_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

bool ArchiverWaitWindow::waitUntil(const std::function<bool()>& ended) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < delayMs_) {
    if (ended()) return true;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (ended()) return true;

  TarvoDialog window(owner_);
  window.setWindowTitle("Archiwizer");
  window.setClientSize(300, 90);
  auto* label = named(new QLabel(text_, &window), "LabelTekst", QRect(12, 12, 276, 24));
  label->setAlignment(Qt::AlignCenter);
  auto* stop = namedButton(&window, "ButtonPrzerwij", "Przerwij", QRect(110, 50, 80, 26));
  QObject::connect(stop, &QPushButton::clicked, &window, [&window] { window.closeWith(ModalResult::Abort); });
  bool sawEnd = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &window, [&] {
    if (ended()) {
      sawEnd = true;
      window.closeWith(ModalResult::OK);
    }
  });
  poll.start(0);
  if (owner_) window.centreOn(owner_); else window.centreOnScreen();
  window.showModal();
  poll.stop();
  return sawEnd;
}

ArchiverWaitFactory archiverWaitWindows(int delayMs, QWidget* owner) {
  return [delayMs, owner](const std::string& text) {
    return std::make_unique<ArchiverWaitWindow>(text, delayMs, owner);
  };
}

}  // namespace tarvo::hubra
