// The start-up of the main window, the "M" switch and the task buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <cstdlib>

#include "hubra/window/tests/window_fixture.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {
namespace {

using test::WindowTest;

TEST_F(WindowTest, AFirstStartShowsTheStartFolderAndTheMainOptions) {
  writePicture(start_ / "Rama.BMP", 150, 150);
  writePicture(start_ / "Szkic.BMP", 150, 149);
  writePicture(start_ / "x.bmp", 20, 20);
  test::writeBytes(start_ / "Rama.OGL", {1});
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  EXPECT_EQ(window->windowTitle(), "Katalog: ");
  EXPECT_EQ(window->LabelDysk->text(), "Dysk : ");
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 3"));
  EXPECT_TRUE(window->LabelWolne->text().endsWith(" MB"));
  EXPECT_TRUE(window->LabelPamiec->text().startsWith(QString::fromUtf8("Pamięć : ")));
  EXPECT_EQ(window->size(), QSize(798, 347));
  // No "Pelne" stored: the main options only.
  EXPECT_FALSE(window->SpeedButtonPelne->isChecked());
  EXPECT_TRUE(window->SpeedButtonLista->isHidden());
  EXPECT_FALSE(window->SpeedButtonNowe->isHidden());
  // No "Ostatnie": "Ostatnie zadanie" is disabled; no help file: "?" hidden.
  EXPECT_FALSE(window->SpeedButtonOstatnie->isEnabled());
  EXPECT_TRUE(window->SpeedButtonHelp->isHidden());
  if (const char* pictures = std::getenv("TARVO_PICTURES")) {
    window->show();
    window->grab().save(QString(pictures) + "/launcher_start.png");
  }
}

// A disabled link is grey, not the blue that invites a click.
TEST_F(WindowTest, ADisabledLinkLooksDisabled) {
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  ASSERT_FALSE(window->SpeedButtonOstatnie->isEnabled());
  EXPECT_NE(window->SpeedButtonOstatnie->textColour(), LinkButton::idleColour());
  EXPECT_EQ(window->SpeedButtonOstatnie->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(window->SpeedButtonNowe->textColour(), LinkButton::idleColour());
  EXPECT_EQ(window->SpeedButtonNowe->cursor().shape(), Qt::PointingHandCursor);
  window->SpeedButtonOstatnie->setEnabled(true);
  EXPECT_EQ(window->SpeedButtonOstatnie->textColour(), LinkButton::idleColour());
}

// Back in the launcher after a program made a job, the count is new.
TEST_F(WindowTest, TheJobCountIsNewWhenTheLauncherIsActiveAgain) {
  (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
  writePicture(work_ / "Rama.BMP", 150, 150);
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  window->show();
  window->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 1"));
  writePicture(work_ / "Nowa.BMP", 150, 150);
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  window->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(window->isActiveWindow());
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 2"));
}

TEST_F(WindowTest, TheWindowStandsCentredOnTheScreen) {
  auto window = makeWindow();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect place(window->pos(), window->size());
  EXPECT_TRUE(area.contains(place));
  EXPECT_LE((place.center() - area.center()).manhattanLength(), 2);
}

TEST_F(WindowTest, AStoredWorkFolderIsShown) {
  (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
  (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Rama");
  writePicture(work_ / "Rama.BMP", 150, 150);
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  EXPECT_EQ(window->windowTitle().toStdString(), "Katalog: " + work_.path().string());
  EXPECT_NE(window->LabelDysk->text(), "Dysk : ");
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 1"));
  EXPECT_TRUE(window->SpeedButtonOstatnie->isEnabled());
}

TEST_F(WindowTest, TheMSwitchOverArchiverAndState) {
  const struct {
    bool pressed;
    const char* archiver;
    bool further;
    bool archive;
    const char* hint;
  } cases[] = {
      {true, "zip", true, true, "Tylko główne opcje"},
      {true, "", true, false, "Tylko główne opcje"},
      {false, "zip", false, false, "Wszystkie opcje"},
      {false, "", false, false, "Wszystkie opcje"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.archiver) + (c.pressed ? " pressed" : " released"));
    (void)settings_.RegWriteBool(setup_key::kZure, "Pelne", c.pressed);
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", c.archiver);
    auto window = makeWindow();
    ASSERT_TRUE(window->FormActivate());
    EXPECT_EQ(window->SpeedButtonPelne->toolTip().toStdString(), c.hint);
    for (QWidget* b : {window->SpeedButtonOstatnie, window->SpeedButtonLista, window->SpeedButtonZmiana,
                       window->SpeedButtonKatalog, window->SpeedButtonUsun, window->SpeedButtonKonfig,
                       window->SpeedButtonUwagi, window->SpeedButtonDeded})
      EXPECT_EQ(!b->isHidden(), c.further) << b->objectName().toStdString();
    EXPECT_EQ(!window->SpeedButtonArchiw->isHidden(), c.archive);
    for (QWidget* b : {window->SpeedButtonNowe, window->SpeedButtonStare, window->SpeedButtonOProgramie})
      EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(window->SpeedButtonPelne->isHidden());
    // Closing stores the state of "M".
    window->SpeedButtonPelne->click();
    window->close();
    bool stored = c.pressed;
    ASSERT_TRUE(settings_.RegReadBool(setup_key::kZure, "Pelne", stored));
    EXPECT_EQ(stored, !c.pressed);
  }
}

TEST_F(WindowTest, AnInstallationWithoutTheLauncherEndsIt) {
  test::TempFolder empty;
  (void)settings_.RegWriteString(setup_key::kZure, "Miejsce", empty.path().string());
  auto window = makeWindow();
  EXPECT_FALSE(window->FormActivate());
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui_.messages()[0].text, "Przeprowadź instalację Tarvo");
}

TEST_F(WindowTest, ATaskButtonIsPurpleWhileItsDialogIsOpen) {
  (void)settings_.RegWriteBool(setup_key::kZure, "Pelne", true);
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  QColor during;
  QString title;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    during = window->SpeedButtonArchiw->textColour();
    title = d.windowTitle();
    d.reject();
  });
  window->SpeedButtonArchiw->click();
  EXPECT_EQ(title, QString::fromUtf8("Wybór zadania do archiwizacji"));
  EXPECT_EQ(during, LinkButton::runningColour());
  EXPECT_EQ(window->SpeedButtonArchiw->textColour(), LinkButton::idleColour());
  EXPECT_TRUE(script.unanswered().isEmpty());
}

}  // namespace
}  // namespace tarvo::hubra
