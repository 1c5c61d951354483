#include "platform/widgets/program_application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>

#include "platform/widgets/input_block.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

// A numeric edit keeps its unit text: reached by Tab, by a click or with
// its window, its whole text is selected, so what is typed replaces it.
TEST(ProgramApplication, AnEditReachedByTabOrClickSelectsItsWholeText) {
  QApplication& app = ensureApplication();
  std::unique_ptr<QObject> filter(selectWholeTextOnFocus(app));
  QWidget form;
  auto* first = new QLineEdit("Opis", &form);
  auto* second = new NumericEdit(&form);
  second->setText("0 kN/m");
  second->move(0, 40);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QApplication::processEvents();
  EXPECT_EQ(first->selectedText(), "Opis") << "the window's opening selects the edit with the focus";
  second->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(second->selectedText(), "") << "a focus given by the program selects nothing";
  first->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(first->selectedText(), "Opis");
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_EQ(second->selectedText(), "0 kN/m");
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_EQ(first->selectedText(), "Opis");
  QTest::keyClicks(first, "Nowy");
  EXPECT_EQ(first->text(), "Nowy");
}

// An edit that already held the focus gets no focus change from a click:
// the first click into it selects its whole text all the same, whoever gave
// it the focus; once the user typed there, a click only places the cursor.
TEST(ProgramApplication, TheFirstClickIntoAnEditThatHeldTheFocusSelectsItsWholeText) {
  QApplication& app = ensureApplication();
  std::unique_ptr<QObject> filter(selectWholeTextOnFocus(app));
  QDialog dialog;
  auto* held = new QLineEdit("10 m", &dialog);
  auto* other = new QLineEdit("Opis", &dialog);
  other->move(0, 40);
  held->setFocus();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QApplication::processEvents();
  EXPECT_EQ(held->selectedText(), "10 m") << "the dialog's opening selects it";
  held->deselect();
  QTest::mouseClick(held, Qt::LeftButton, {}, QPoint(held->width() - 4, 5));
  QApplication::processEvents();
  QTest::keyClicks(held, "12");
  EXPECT_EQ(held->text(), "12");
  QTest::mouseClick(held, Qt::LeftButton, {}, QPoint(held->width() - 4, 5));
  QApplication::processEvents();
  EXPECT_EQ(held->selectedText(), "") << "a later click places the cursor";

  other->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(other->selectedText(), "");
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() - 4, 5));
  QApplication::processEvents();
  QTest::keyClicks(other, "Nowy");
  EXPECT_EQ(other->text(), "Nowy");
}

// Qt's own file dialog (not the desktop's) shows Polish captions once the
// program has installed Qt's Polish texts.
TEST(ProgramApplication, QtsFileDialogSpeaksPolish) {
  QApplication& app = ensureApplication();
  QTranslator* polish = installPolishQtTexts(app);
  ASSERT_NE(polish, nullptr) << "Qt's Polish translations (qt6-translations-l10n) are not installed";
  {
    QFileDialog dialog(nullptr, "Wybór zadania");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), "Szukaj w:");
    auto* fileType = dialog.findChild<QLabel*>("fileTypeLabel");
    ASSERT_NE(fileType, nullptr);
    EXPECT_EQ(fileType->text(), "Pliki rodzaju:");
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
    EXPECT_TRUE(buttons.contains("&Otwórz")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains("Anuluj")) << buttons.join(", ").toStdString();
  }
  QCoreApplication::removeTranslator(polish);
  delete polish;
}

class RefusingWindow : public QWidget {
 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The event loop's exit status: 0 when the program ended with its window,
// 7 when it was still running a while after the close.
int statusAfterClosing(QWidget& main) {
  endWithMainWindow(main);
  main.show();
  QTimer::singleShot(0, &main, [&main] { main.close(); });
  QTimer stillRunning;
  stillRunning.setSingleShot(true);
  QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  stillRunning.start(2000);
  return QApplication::exec();
}

TEST(ProgramApplication, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen) {
  ensureApplication();
  QWidget list;  // another top-level window, left open
  list.show();
  QWidget main;
  EXPECT_EQ(statusAfterClosing(main), 0);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

  RefusingWindow refusing;  // its close question answered "Nie"
  EXPECT_EQ(statusAfterClosing(refusing), 7);
  EXPECT_TRUE(refusing.isVisible());
}

// SIGTERM and SIGHUP end the program from anywhere in the event loop, an
// open modal dialog included: the last step runs once and the main loop
// returns at once. A later loop of the same process runs undisturbed.
TEST(ProgramApplication, TerminationSignalsRunTheLastStepAndEndTheLoops) {
  QApplication& app = ensureApplication();
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int lastSteps = 0;
    quitOnTerminationSignals(app, [&lastSteps] { ++lastSteps; });
    QDialog dialog;
    bool dialogEnded = false;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [signal] { std::raise(signal); });
      dialog.exec();  // a question the user has not answered yet
      dialogEnded = true;
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    stillRunning.start(2000);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_TRUE(dialogEnded);
    EXPECT_EQ(lastSteps, 1);
  }
  quitOnTerminationSignals(app);

  QTimer::singleShot(100, [] { QCoreApplication::exit(3); });
  EXPECT_EQ(QApplication::exec(), 3) << "the next loop ends only as its program says";
}

// A window whose click handler fails on its first click and counts the
// others; a timer of it fails too.
class FailingWindow : public QWidget {
 public:
  int clicks = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (++clicks == 1) throw std::runtime_error("odczyt pliku RAMA.WEZ");
  }
};

// An exception that leaves an event handler (a click, a timer) is caught
// by the application, told once the handler is over, and the program goes
// on: the window keeps its data and takes the next click.
TEST(ProgramApplication, AnExceptionFromAnEventHandlerIsToldAndTheProgramGoesOn) {
  ensureApplication();
  std::vector<std::string> told;
  ExceptionTelling telling([&told](const std::string& what) { told.push_back(what); });
  FailingWindow window;
  window.resize(100, 100);
  window.show();
  QTest::mouseClick(&window, Qt::LeftButton);
  EXPECT_TRUE(told.empty()) << "told from the event loop, after the handler";
  QApplication::processEvents();
  EXPECT_EQ(told, std::vector<std::string>{"odczyt pliku RAMA.WEZ"});
  QTest::mouseClick(&window, Qt::LeftButton);
  EXPECT_EQ(window.clicks, 2);
  EXPECT_TRUE(window.isVisible());

  bool timerRan = false;
  QTimer::singleShot(0, &window, [&] {
    timerRan = true;
    throw std::logic_error("zła liczba prętów");
  });
  QTest::qWait(50);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(told, (std::vector<std::string>{"odczyt pliku RAMA.WEZ", "zła liczba prętów"}));
  // Anything else thrown is told too.
  QTimer::singleShot(0, &window, [] { throw 7; });
  QTest::qWait(50);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[2], "nieznany wyjątek");
}

// While a program waits for another, no click, key, shortcut or close of
// the user reaches its windows; painting and timers go on, and everything
// works again once the wait is over.
TEST(ProgramApplication, AnInputBlockLetsNoCommandAndNoCloseThrough) {
  ensureApplication();
  QWidget window;
  auto* button = new QPushButton("Przekrój", &window);
  button->resize(80, 30);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  auto* shortcut = new QAction(&window);
  shortcut->setShortcut(QKeySequence("Ctrl+K"));
  window.addAction(shortcut);
  int shortcuts = 0;
  QObject::connect(shortcut, &QAction::triggered, [&] { ++shortcuts; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  {
    UserInputBlock block;
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(window.close());
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTest::qWait(20);
    EXPECT_TRUE(timerRan);
  }
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(shortcuts, 0);
  EXPECT_TRUE(window.isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(shortcuts, 1);
  EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace tarvo
