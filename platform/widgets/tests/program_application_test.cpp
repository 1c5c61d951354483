#include "platform/widgets/program_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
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

}  // namespace
}  // namespace tarvo
