#include "platform/widgets/program_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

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

}  // namespace
}  // namespace tarvo
