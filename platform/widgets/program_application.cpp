#include "platform/widgets/program_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

namespace tarvo {

namespace {

// Watches the main window's close events. Whether a close was accepted is
// only known after the window's own closeEvent has run, so the check waits
// for the event loop: a window that is no longer visible was closed.
class MainWindowCloseWatch : public QObject {
 public:
  explicit MainWindowCloseWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      QPointer<QWidget> window = qobject_cast<QWidget*>(watched);
      QTimer::singleShot(0, this, [window] {
        if (!window || !window->isVisible()) QCoreApplication::quit();
      });
    }
    return false;
  }
};

}  // namespace

QTranslator* installPolishQtTexts(QApplication& app) {
  // Owned by the application, so it lives as long as the texts are used.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

void endWithMainWindow(QWidget& mainWindow) {
  QApplication::setQuitOnLastWindowClosed(true);
  new MainWindowCloseWatch(mainWindow);
}

}  // namespace tarvo
