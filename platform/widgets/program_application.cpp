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
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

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

// The teller of caught exceptions, and whether one is being told.
ExceptionTelling* exceptionTeller = nullptr;
bool exceptionBeingTold = false;

void tellCaughtException(const std::string& what) {
  std::fprintf(stderr, "Przechwycony wyjątek: %s\n", what.c_str());
  if (!exceptionTeller || exceptionBeingTold) return;
  exceptionBeingTold = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [what] {
        if (exceptionTeller) {
          try {
            exceptionTeller->tell(what);
          } catch (...) {
            // The message itself failed; the standard error has it.
          }
        }
        exceptionBeingTold = false;
      },
      Qt::QueuedConnection);
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    tellCaughtException(e.what());
  } catch (...) {
    tellCaughtException("nieznany wyjątek");
  }
  return false;
}

ExceptionTelling::ExceptionTelling(std::function<void(const std::string& what)> tell)
    : tell_(std::move(tell)), outer_(exceptionTeller) {
  exceptionTeller = this;
}

ExceptionTelling::~ExceptionTelling() {
  if (exceptionTeller == this) exceptionTeller = outer_;
}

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

namespace {

// The pipe from the signal handler to the event loop.
int terminationPipe[2] = {-1, -1};

void noteTerminationSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // A full pipe already holds a request; nothing is lost.
  (void)!::write(terminationPipe[1], &byte, 1);
  errno = saved;
}

// Reads the requests, runs the last step once and ends the loops. Asked
// again at every tick until the main loop returns: a request read while a
// step of the program handles pending input, before the main loop runs or
// inside a nested loop, would otherwise end nothing.
class TerminationWatch : public QObject {
 public:
  explicit TerminationWatch(QApplication& app) : QObject(&app), notifier_(terminationPipe[0], QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { takeRequest(); });
    connect(&ticks_, &QTimer::timeout, this, [] { QCoreApplication::exit(0); });
    // Once the main loop has returned, a later loop of the same process
    // (a test's next program) runs undisturbed.
    connect(&app, &QCoreApplication::aboutToQuit, this, [this] {
      ticks_.stop();
      ended_ = false;
    });
  }
  std::function<void()> lastStep;

 private:
  void takeRequest() {
    char bytes[16];
    while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (ended_) return;
    ended_ = true;
    if (lastStep) lastStep();
    QCoreApplication::exit(0);
    ticks_.start(20);
  }
  QSocketNotifier notifier_;
  QTimer ticks_;
  bool ended_ = false;
};

TerminationWatch* terminationWatch = nullptr;

}  // namespace

void quitOnTerminationSignals(QApplication& app, std::function<void()> lastStep) {
  if (!terminationWatch) {
    if (terminationPipe[0] < 0 && ::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    terminationWatch = new TerminationWatch(app);
    QObject::connect(terminationWatch, &QObject::destroyed, [] { terminationWatch = nullptr; });
    struct sigaction action {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
  }
  terminationWatch->lastStep = std::move(lastStep);
}

void endWithMainWindow(QWidget& mainWindow) {
  QApplication::setQuitOnLastWindowClosed(true);
  new MainWindowCloseWatch(mainWindow);
}

}  // namespace tarvo
