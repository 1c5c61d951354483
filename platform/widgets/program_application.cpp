#include "platform/widgets/program_application.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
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

// An edit entered by the keyboard, by a click or by its window's opening
// selects its whole text. One that got the focus without a click (its
// dialog opened with it, the window came back from a help window beside
// it, the program moved the focus there) also selects it at the first click
// into it, since no focus change comes with that click; a key typed there
// first, or leaving it, drops that.
class WholeTextOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::MouseButtonPress &&
        type != QEvent::KeyPress)
      return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly()) return false;
    switch (type) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        edit->setProperty(kSelectOnClick, reason != Qt::MouseFocusReason);
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
            reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason)
          selectLater(edit);
        break;
      }
      case QEvent::MouseButtonPress:
        if (edit->hasFocus() && edit->property(kSelectOnClick).toBool() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
          selectLater(edit);
        edit->setProperty(kSelectOnClick, false);
        break;
      default:
        edit->setProperty(kSelectOnClick, false);
        break;
    }
    return false;
  }

 private:
  static constexpr const char* kSelectOnClick = "tarvoSelectOnClick";

  // The press that gave the focus would place the cursor over a selection
  // made now, so the selection waits for the event loop.
  static void selectLater(QLineEdit* edit) {
    QPointer<QLineEdit> target = edit;
    QTimer::singleShot(0, edit, [target] {
      if (target && target->hasFocus()) target->selectAll();
    });
  }
};

}  // namespace

QObject* selectWholeTextOnFocus(QApplication& app) {
  auto* filter = new WholeTextOnFocus(&app);
  app.installEventFilter(filter);
  return filter;
}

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
