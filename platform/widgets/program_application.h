#pragma once
// What every program of the suite does with its application object before
// it builds its main window: Qt's own dialogs and buttons (file, printer and
// page-setup dialogs, standard buttons) speak Polish like the programs'
// windows, and the program ends when its main window is closed.

#include <QApplication>
#include <functional>
#include <string>

class QObject;
class QTranslator;
class QWidget;

namespace tarvo {

// The application object of every program of the suite. An exception that
// leaves an event handler (a click, a key, a timer, a close) is caught here,
// before it could unwind through the event loop and end the program: it is
// told through the ExceptionTelling that lives (later, from the event loop,
// so no handler is interrupted by the message), and the program goes on with
// the data it holds.
class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// While it lives, exceptions caught by the ProgramApplication are told
// through `tell`, with what failed; without one they are written to the
// standard error. One told exception at a time: others caught while it is
// being told go to the standard error only, so a handler that fails again
// and again never buries the user under messages.
class ExceptionTelling {
 public:
  explicit ExceptionTelling(std::function<void(const std::string& what)> tell);
  ~ExceptionTelling();
  ExceptionTelling(const ExceptionTelling&) = delete;
  ExceptionTelling& operator=(const ExceptionTelling&) = delete;
  void tell(const std::string& what) const { tell_(what); }

 private:
  std::function<void(const std::string& what)> tell_;
  ExceptionTelling* outer_;  // the one this hides while it lives
};

// Installs Qt's Polish translations (qt_pl of the system's Qt translations
// folder) on `app` and gives the translator, owned by `app`. Nothing when
// they are not installed: Qt's texts stay English and the program runs on.
QTranslator* installPolishQtTexts(QApplication& app);

// Ends the program's event loop once `mainWindow` has been closed, even when
// other top-level windows (lists, help) are still open, and keeps the
// application quitting on its last window. A close the window refuses
// (its close question answered "Nie") ends nothing. `mainWindow` must
// outlive the event loop.
void endWithMainWindow(QWidget& mainWindow);

// Ends the program when the system asks the process to end: SIGTERM (a
// log-out, a shutdown, `kill`) and SIGHUP (its session gone). The signal
// handler only writes to a pipe; the event loop reads it, runs `lastStep`
// once and quits every event loop, open dialogs' included. No question is
// asked and no window is asked to close. Installed once per process; a
// later call replaces `lastStep`.
void quitOnTerminationSignals(QApplication& app, std::function<void()> lastStep = {});

// Every one-line edit of the program (numeric edits with their unit text
// among them) selects its whole text when it gets the focus from the
// keyboard (Tab, Shift+Tab, a shortcut), from a click or with its window
// (the dialog opening, or coming back to the front); one that held the
// focus before the user clicked into it selects it at that first click.
// So what is typed replaces the text. The filter is owned by `app`;
// deleting it ends this.
QObject* selectWholeTextOnFocus(QApplication& app);

}  // namespace tarvo
