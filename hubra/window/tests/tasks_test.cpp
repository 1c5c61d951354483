// The tasks of the main window: web and mail, the archive-extension dialog,
// archiving with its wait window, and the start choice.

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "hubra/window/archiw_dialog.h"
#include "hubra/window/tests/window_fixture.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {
namespace {

using test::WindowTest;
using test::writeBytes;

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
  Q_INVOKABLE void open(const QUrl& url) { urls << url; }
};

TEST_F(WindowTest, WebAndMailHandOverTheirAddresses) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QDesktopServices::setUrlHandler("mailto", &catcher, "open");
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  window->SpeedButtonWWWClick();
  window->SpeedButtonUwagiClick();
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("mailto");
  ASSERT_EQ(catcher.urls.size(), 2);
  EXPECT_EQ(catcher.urls[0], QUrl(kWebAddress));
  EXPECT_EQ(catcher.urls[1], QUrl(kMailAddress));
  EXPECT_EQ(catcher.urls[0].scheme(), "https");
  EXPECT_EQ(catcher.urls[1].scheme(), "mailto");
}

TEST_F(WindowTest, TheArchiveExtensionDialog) {
  ensureApplication();
  TFormArchiw dialog(ui_, nullptr, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Pakowanie");
  EXPECT_EQ(dialog.size(), QSize(314, 84));
  bool movedToOk = false;
  ModalDialogScript script;
  script.then([&](QDialog&) {
    dialog.EditExt->setFocus();
    dialog.EditExt->setText(".OGL");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.EditExt, &enter);
    movedToOk = dialog.focusWidget() == dialog.ButtonOK;
    dialog.ButtonOK->click();  // refused: the dialog stays open
    dialog.EditExt->setText(".ARJ");
    dialog.ButtonOK->click();
  });
  EXPECT_EQ(dialog.showModal(), ModalResult::OK);
  EXPECT_TRUE(movedToOk);
  EXPECT_EQ(dialog.extension(), ".ARJ");
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Niedozwolone rozszerzenie archiwów");
  EXPECT_EQ(ui_.messages()[0].secondLine, "Wywołaj konfigurację");
}

TEST_F(WindowTest, ArchivingFromTheWindowAndItsCancel) {
  (void)settings_.RegWriteBool(setup_key::kZure, "Pelne", true);
  (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
  JobBuilder b(work_.path(), "Rama");
  b.portalFrame(6.0, 4.0);
  ASSERT_TRUE(b.write());
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  const auto pick = [&](QDialog& d) {
    auto& files = dynamic_cast<QFileDialog&>(d);
    files.selectFile("Rama.OGL");
    QMetaObject::invokeMethod(&files, "accept");
  };
  {
    ModalDialogScript script;
    script.then(pick);
    window->SpeedButtonArchiw->click();
    EXPECT_TRUE(script.unanswered().isEmpty());
    EXPECT_TRUE(std::filesystem::exists(work_ / "Rama.ZIP"));
    EXPECT_EQ(window->state().LastJob, "Rama");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "Zadanie zarchiwizowane");
    EXPECT_EQ(ui_.messages()[0].secondLine, "(Rama.ZIP)");
  }
  std::filesystem::remove(work_ / "Rama.ZIP");
  // A sleeping archiver is stopped with "Przerwij" in the wait window.
  const auto sleeper = install_ / "sleeper";
  writeBytes(sleeper,
             {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 's', 'l', 'e', 'e', 'p', ' ', '3', '0', '\n'});
  std::filesystem::permissions(sleeper, std::filesystem::perms::owner_all);
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", sleeper.string());
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "ExtPak", ".ZIP");
  waitDelayMs_ = 0;
  window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  QString waitText;
  ModalDialogScript script;
  script.then(pick).then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Archiwizer");
    waitText = d.findChild<QLabel*>("LabelTekst")->text();
    pressButton(d, "Przerwij");
  });
  window->SpeedButtonArchiw->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(waitText, "Pakowanie zadania Rama");
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.messages()[1].title, "UWAGA");
  EXPECT_EQ(ui_.messages()[1].text, "Przerwano pracę archiwizera");
  EXPECT_FALSE(std::filesystem::exists(work_ / "Rama.ZIP"));
}

// A job kept as its thumbnail and archive is unpacked before the results
// program gets it; when the unpacking fails nothing starts.
TEST_F(WindowTest, AnArchivedJobIsUnpackedBeforeItsResultsAreShown) {
  (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
  JobBuilder b(work_.path(), "Rama");
  b.portalFrame(6.0, 4.0);
  ASSERT_TRUE(b.write());
  writeBytes(work_ / "Rama.BMP", {1, 2, 3});
  writeBytes(work_ / "Rama.PRS", {4, 5, 6});
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  ASSERT_TRUE(packJob(window->archiveContext(), work_.path(), "Rama"));
  const auto header = tarvo::test::readBytes(work_ / "Rama.OGL");
  for (const auto& name : filesToPack(work_.path(), "Rama", ".ZIP")) std::filesystem::remove(work_ / name);
  state_.LastJob = "Rama";
  state_.KindWord = "Stare";

  (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", "zip");
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaUnPak", "");
  window->StartResultsProgram(true);
  EXPECT_TRUE(starts_.empty());
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie ma dostępu do rozzuzadozoa");

  (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaUnPak", "unzip");
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "ParamUnPak", "-o");
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "ExtPak", ".ZIP");
  window->StartResultsProgram(true);
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].arguments, (std::vector<std::string>{"Rama.PRS"}));
  EXPECT_EQ(tarvo::test::readBytes(work_ / "Rama.OGL"), header);
}

TEST_F(WindowTest, TheStartChoiceOverTheResultsAJobHas) {
  (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
  const struct {
    std::vector<const char*> files;
    bool popup, statics, dynamics;
  } cases[] = {
      {{}, false, false, false},
      {{"Rama.PRS"}, true, true, false},
      {{"Rama.PRD"}, true, false, true},
      {{"Rama.PRS", "Rama.PRD"}, true, true, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(work_.path());
    std::filesystem::create_directories(work_.path());
    writeBytes(work_ / "Rama.OGL", {1});
    for (const char* f : c.files) writeBytes(work_ / f, {1});
    TarvoServices s = services();
    bool popped = false, statics = false, dynamics = false;
    QString first;
    int item = 0;  // 0 dismissed, 1 the first item
    s.popup = [&](QMenu& menu) -> QAction* {
      popped = true;
      first = menu.actions()[0]->text();
      statics = menu.findChild<QAction*>("WynikiStatyki")->isVisible();
      dynamics = menu.findChild<QAction*>("WynikiDynamiki")->isVisible();
      return item == 1 ? menu.actions()[0] : nullptr;
    };
    TFormTarvo window(state_, settings_, s);
    ASSERT_TRUE(window.FormActivate());
    state_.LastJob = "Rama";
    state_.KindWord = "Stare";
    starts_.clear();
    window.startChoice();
    EXPECT_EQ(popped, c.popup);
    if (!c.popup) {
      ASSERT_EQ(starts_.size(), 1u);  // the editor at once
      EXPECT_EQ(starts_[0].program.filename(), "vavez");
      continue;
    }
    EXPECT_EQ(first, "Rama");
    EXPECT_EQ(statics, c.statics);
    EXPECT_EQ(dynamics, c.dynamics);
    EXPECT_TRUE(starts_.empty());  // dismissed
    item = 1;
    window.startChoice();
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program.filename(), "vavez");
    EXPECT_EQ(starts_[0].arguments, (std::vector<std::string>{"Rama", "Stare"}));
    EXPECT_EQ(window.SpeedButtonOstatnie->toolTip(), "Rama");
    EXPECT_TRUE(window.SpeedButtonOstatnie->isEnabled());
  }
}

}  // namespace
}  // namespace tarvo::hubra

#include "tasks_test.moc"
