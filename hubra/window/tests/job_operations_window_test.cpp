// The job operations of the main window: a new job, the last and an
// existing job, the change of folder, a new name and the two deletions,
// each driven through its dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "hubra/core/job_list.h"
#include "hubra/window/t_form_nowa_rama.h"
#include "hubra/window/t_form_zmiana.h"
#include "hubra/window/tests/job_fixture.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {
namespace {

using test::JobWindowTest;
using tarvo::test::readBytes;
using test::TempFolder;
using test::writeBytes;
using Starts = std::vector<std::vector<std::string>>;

class JobOperationsWindowTest : public JobWindowTest {
 protected:
  std::string stored(const char* name) {
    std::string value;
    return settings_.RegReadString(setup_key::kZure, name, value) ? value : "(none)";
  }
  // An answer to the new-job dialog: `name` typed and "OK" pressed; a
  // dialog still open after that is noted and cancelled.
  DialogAnswer typeNewJob(const std::string& name, std::function<void(TFormNowaRama&)> before = {}) {
    return [this, name, before](QDialog& d) {
      auto& form = dynamic_cast<TFormNowaRama&>(d);
      if (before) before(form);
      form.EditNazwa->setText(QString::fromStdString(name));
      form.ButtonOk->click();
      editShown_ = form.EditNazwa->text().toStdString();
      stayedOpen_ = form.isVisible();
      if (stayedOpen_) form.ButtonAnuluj->click();
    };
  }
  std::string editShown_;
  bool stayedOpen_ = false;
};

TEST_F(JobOperationsWindowTest, NewJobNamesAndKinds) {
  makeJob(work_.path(), "Rama");
  const struct {
    const char* storedKind;  // nullptr: none stored
    const char* name;
    std::vector<bool> answers;
    Starts starts;
    const char* kindAfter;
    bool open;
    const char* message;
  } cases[] = {
      {nullptr, "", {}, {{"$$$", "Belka"}}, "2", false, nullptr},
      {nullptr, "Rama 2", {}, {{"Rama_2", "Belka"}}, "2", false, nullptr},
      {"4", "Nowa", {}, {{"Nowa", "Rama2D"}}, "4", false, nullptr},
      {"9", "Nowa", {}, {{"Nowa", "Belka"}}, "2", false, nullptr},
      {"x", "Nowa", {}, {{"Nowa", "Belka"}}, "2", false, nullptr},
      {"0", "Rama", {true}, {{"Rama", "Stare"}}, "0", false, "Otworzyć stare zadanie?"},
      {"0", "Rama", {false}, {}, "0", true, "Otworzyć stare zadanie?"},
      {nullptr, "x.y", {}, {}, "(none)", true, "Niedozwolona nazwa zadania"},
      {nullptr, "-x", {}, {}, "(none)", true, "Niedozwolona nazwa zadania"},
      {nullptr, "../x", {}, {}, "(none)", true, "Niedozwolona nazwa zadania"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.storedKind ? c.storedKind : "-") + " " + c.name);
    settings_ = MemorySettings();
    state_ = LauncherState();
    SetUp();
    if (c.storedKind) (void)settings_.RegWriteString(setup_key::kZure, "Typ ramy", c.storedKind);
    ui_ = ScriptedUserInterface();
    for (bool a : c.answers) ui_.addAnswer(a);
    starts_.clear();
    auto window = activeWindow();
    ModalDialogScript script;
    script.then(typeNewJob(c.name));
    window->LabelNoweClick();
    EXPECT_EQ(startedArguments(), c.starts);
    EXPECT_EQ(stored("Typ ramy"), c.kindAfter);
    EXPECT_EQ(stayedOpen_, c.open);
    EXPECT_EQ(stored("Ostatnie"), c.starts.empty() || c.starts[0][0] == "$$$" ? "(none)" : c.starts[0][0]);
    if (c.message) {
      ASSERT_FALSE(ui_.messages().empty());
      EXPECT_EQ(ui_.messages()[0].text, c.message);
    } else {
      EXPECT_TRUE(ui_.messages().empty());
    }
  }
  EXPECT_EQ(editShown_, "../x");
}

TEST_F(JobOperationsWindowTest, NewJobOfAnArchivedNameIsUnpackedFirst) {
  makeJob(work_.path(), "Rama");
  const auto header = readBytes(work_ / "Rama.OGL");
  archive(work_.path(), "Rama");
  auto window = activeWindow();
  setArchiver("zip", "");
  ui_.addAnswer(true);
  {
    ModalDialogScript script;
    script.then(typeNewJob("Rama"));
    window->LabelNoweClick();
    EXPECT_TRUE(stayedOpen_);
    EXPECT_TRUE(starts_.empty());
  }
  setArchiver("zip", "unzip");
  ui_.addAnswer(true);
  ModalDialogScript script;
  script.then(typeNewJob("Rama"));
  window->LabelNoweClick();
  EXPECT_EQ(startedArguments(), (Starts{{"Rama", "Stare"}}));
  EXPECT_EQ(readBytes(work_ / "Rama.OGL"), header);
}

TEST_F(JobOperationsWindowTest, EnterInTheNameRunsOk) {
  auto window = activeWindow();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormNowaRama&>(d);
    EXPECT_EQ(form.size(), QSize(642, 178));
    EXPECT_EQ(form.chosenKind(), 2);
    form.EditNazwa->setText("Most");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.EditNazwa, &enter);
  });
  window->LabelNoweClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(startedArguments(), (Starts{{"Most", "Belka"}}));
}

TEST_F(JobOperationsWindowTest, TheNewJobsFolderIsNeverTheInstallationFolder) {
  makeJob(work_.path(), "Rama");
  TempFolder links;
  std::filesystem::create_directory_symlink(install_.path(), links / "tarvo");
  const struct {
    std::string stored;
    std::filesystem::path picked;
  } cases[] = {
      {install_.path().string(), install_.path()},
      {install_.path().string() + "/", install_.path()},
      {install_.path().string(), links / "tarvo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored + " " + c.picked.string());
    (void)settings_.RegWriteString(setup_key::kZure, "Miejsce", c.stored);
    ui_ = ScriptedUserInterface();
    auto window = activeWindow();
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& form = dynamic_cast<TFormNowaRama&>(d);
      form.LabelZmianaClick();
      form.ButtonAnuluj->click();
    });
    script.then(pick(c.picked, "I"));
    window->LabelNoweClick();
    EXPECT_TRUE(script.unanswered().isEmpty());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Tu nie wolno mieć zadań"}));
    EXPECT_EQ(state_.WorkFolder, work_.path());
  }
}

TEST_F(JobOperationsWindowTest, AThumbnailPickedInTheNewJobsFolderChange) {
  TempFolder other;
  makeJob(other.path(), "Most");
  archive(other.path(), "Most");
  auto window = activeWindow();
  std::string edit;
  {
    ui_.addAnswer(false);
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& form = dynamic_cast<TFormNowaRama&>(d);
      form.LabelZmianaClick();
      edit = form.EditNazwa->text().toStdString();
      form.ButtonAnuluj->click();
    });
    script.then(pick(other.path(), "Most.BMP"));
    window->LabelNoweClick();
    EXPECT_EQ(edit, "Most");
    EXPECT_EQ(state_.WorkFolder, other.path());
    EXPECT_TRUE(starts_.empty());
  }
  ui_.addAnswer(true);
  ModalDialogScript script;
  script.then([&](QDialog& d) { dynamic_cast<TFormNowaRama&>(d).LabelZmianaClick(); });
  script.then(pick(other.path(), "Most.BMP"));
  window->LabelNoweClick();
  ASSERT_GE(ui_.messages().size(), 2u);
  const UserMessage& asked = ui_.messages()[ui_.messages().size() - 2];
  EXPECT_EQ(asked.text, "Otworzyć stare zadanie?");
  EXPECT_EQ(asked.secondLine, "(Most)");
  EXPECT_EQ(ui_.messages().back().text, "Zadanie rozpakowane");
  EXPECT_EQ(startedArguments(), (Starts{{"Most", "Stare"}}));
  EXPECT_TRUE(std::filesystem::exists(other / "Most.OGL"));  // unpacked first
}

TEST_F(JobOperationsWindowTest, TheLastJob) {
  makeJob(work_.path(), "Rama", true);
  (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Rama");
  auto window = activeWindow();
  archive(work_.path(), "Rama");
  QString offered;
  TarvoServices s = services();
  s.popup = [&](QMenu& menu) -> QAction* {
    offered = menu.actions()[0]->text();
    return menu.actions()[0];
  };
  window = std::make_unique<TFormTarvo>(state_, settings_, s);
  ASSERT_TRUE(window->FormActivate());
  window->LabelOstatnieClick();
  EXPECT_EQ(offered, "Rama");
  EXPECT_EQ(startedArguments(), (Starts{{"Rama", "Stare"}}));

  // Gone with "Usuń całe zadanie".
  ui_.addAnswer(true);
  window->CaleZadanieClick();
  window->LabelOstatnieClick();
  EXPECT_EQ(ui_.messages().back().title, "UWAGA");
  EXPECT_EQ(ui_.messages().back().text, "Nie mogę znaleźć ostatniego zadania");
  EXPECT_EQ(ui_.messages().back().secondLine, "(Rama)");
  EXPECT_EQ(starts_.size(), 1u);
}

TEST_F(JobOperationsWindowTest, AnExistingJob) {
  makeJob(work_.path(), "Rama", true);
  makeJob(work_.path(), "Most");
  archive(work_.path(), "Most");
  writePicture(work_ / "Niski.BMP", 150, 149);
  int popups = 0;
  TarvoServices s = services();
  s.popup = [&](QMenu&) -> QAction* {
    ++popups;
    return nullptr;
  };
  TFormTarvo window(state_, settings_, s);
  ASSERT_TRUE(window.FormActivate());
  ModalDialogScript script;
  script.then(pick(work_.path(), "Niski.BMP"))
      .then(pick(work_.path(), "Most.BMP"))
      .then(pick(work_.path(), "Rama.BMP"));
  window.LabelStareClick();
  EXPECT_EQ(texts(), (std::vector<std::string>{"To nie jest zadanie"}));
  window.LabelStareClick();
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(startedArguments(), (Starts{{"Most", "Stare"}}));
  window.LabelStareClick();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(window.windowTitle().toStdString(), "Katalog: " + work_.path().string());
}

TEST_F(JobOperationsWindowTest, TheChangeOfFolder) {
  TempFolder other;
  makeJob(other.path(), "Most");
  writeBytes(other / "Inny.BMP", {1});
  auto window = activeWindow();
  ModalDialogScript script;
  script.then(pick(other.path(), "I")).then(pick(other.path(), "Most.BMP"));
  window->LabelKatalogClick();
  EXPECT_EQ(window->windowTitle().toStdString(), "Katalog: " + other.path().string());
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 2"));
  EXPECT_TRUE(starts_.empty());
  window->LabelKatalogClick();
  EXPECT_EQ(startedArguments(), (Starts{{"Most", "Stare"}}));
}

TEST_F(JobOperationsWindowTest, ANewNameThroughTheRenameDialog) {
  makeJob(work_.path(), "Rama");
  (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Rama");
  auto window = activeWindow();
  std::string proposed;
  bool refusedKeptOpen = false;
  ModalDialogScript script;
  script.then(pick(work_.path(), "Rama.BMP")).then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormZmiana&>(d);
    EXPECT_TRUE(form.EditStare->isReadOnly());
    proposed = form.EditNowe->text().toStdString();
    // Enter in the name confirms it as "OK" does.
    const auto enter = [&] {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(form.EditNowe, &key);
    };
    form.EditNowe->setText("x.y");
    enter();
    refusedKeptOpen = form.isVisible();
    form.EditNowe->setText("Nowa");
    enter();
  });
  window->LabelZmianaClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(proposed, "Rama1");
  EXPECT_TRUE(refusedKeptOpen);
  EXPECT_TRUE(std::filesystem::exists(work_ / "Nowa.OGL"));
  EXPECT_TRUE(std::filesystem::exists(work_ / "Nowa.BMP"));
  EXPECT_EQ(state_.LastJob, "Nowa");
  EXPECT_EQ(window->SpeedButtonOstatnie->toolTip(), "Nowa");
  EXPECT_EQ(stored("Ostatnie"), "Rama");
}

// Each file dialog offers the job's own file, so Enter alone takes the job;
// archiving and unpacking say that they were done.
TEST_F(JobOperationsWindowTest, EnterInTheFileDialogsTakesTheOfferedJob) {
  makeJob(work_.path(), "Rama");
  (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Rama");
  auto window = activeWindow();
  std::vector<QString> offered;
  const DialogAnswer enter = [&](QDialog& d) {
    auto& files = dynamic_cast<QFileDialog&>(d);
    offered.push_back(files.selectedFiles().value(0));
    QMetaObject::invokeMethod(&files, "accept");
  };
  ModalDialogScript script;
  script.then(enter).then(enter);
  window->LabelArchiwClick();
  ASSERT_TRUE(std::filesystem::exists(work_ / "Rama.ZIP"));
  EXPECT_EQ(ui_.messages().back().title, "INFORMACJA");
  EXPECT_EQ(ui_.messages().back().text, "Zadanie zarchiwizowane");
  EXPECT_EQ(ui_.messages().back().secondLine, "(Rama.ZIP)");

  for (const auto& file : filesToPack(work_.path(), "Rama", ".ZIP")) std::filesystem::remove(work_ / file);
  window->LabelStareClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(std::filesystem::path(offered[0].toStdString()).filename(), "Rama.OGL");
  EXPECT_EQ(std::filesystem::path(offered[1].toStdString()).filename(), "Rama.BMP");
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama.OGL"));
  EXPECT_EQ(ui_.messages().back().text, "Zadanie rozpakowane");
  EXPECT_EQ(startedArguments(), (Starts{{"Rama", "Stare"}}));
}

TEST_F(JobOperationsWindowTest, DeletingAJob) {
  makeJob(work_.path(), "Rama");
  makeJob(work_.path(), "Rama1");
  makeJob(work_.path(), "Bez");
  ArchiveContext context{settings_, ui_, patientWaits()};
  ASSERT_TRUE(packJob(context, work_.path(), "Rama"));
  int popups = 0;
  QString caption;
  QAction* choice = nullptr;
  TarvoServices s = services();
  s.popup = [&](QMenu& menu) -> QAction* {
    ++popups;
    caption = menu.actions()[0]->text();
    for (QAction* a : menu.actions())
      if (a->text() == QString::fromUtf8("Usuń bez archiwum")) choice = a;
    return choice;
  };
  TFormTarvo window(state_, settings_, s);
  ASSERT_TRUE(window.FormActivate());
  ModalDialogScript script;
  script.then(pick(work_.path(), "Bez.BMP")).then(pick(work_.path(), "Rama.BMP"));
  ui_.addAnswer(false);  // "Usunąć zadanie?" of the job without archive: "Nie"
  window.LabelUsunClick();
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(ui_.messages().back().text, "Usunąć zadanie?");
  EXPECT_TRUE(std::filesystem::exists(work_ / "Bez.OGL"));

  ui_.addAnswer(true);
  window.LabelUsunClick();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(caption, "Rama");
  EXPECT_EQ(ui_.messages().back().text, "Usunąć pliki zadania bez archiwum?");
  std::vector<std::string> left;
  for (const auto& f : listJobFileSet(JobFiles(work_.path(), "Rama"))) left.push_back(f.filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Rama.BMP"}));
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama.ZIP"));
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama1.OGL"));
  const auto listed = JobEntries(work_.path());
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const JobEntry& e) { return e.job == "Rama"; }));

  // Without its header, or without "ExtPak", the popup is not offered.
  ModalDialogScript again;
  again.then(pick(work_.path(), "Rama.BMP")).then(pick(work_.path(), "Rama1.BMP"));
  ui_.addAnswer(false);
  window.LabelUsunClick();
  EXPECT_EQ(ui_.messages().back().text, "Usunąć zadanie?");
  ASSERT_TRUE(packJob(context, work_.path(), "Rama1"));
  (void)settings_.RegWriteString(setup_key::kZuzadozo, "ExtPak", "");
  ui_.addAnswer(false);
  window.LabelUsunClick();
  EXPECT_EQ(ui_.messages().back().text, "Usunąć zadanie?");
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama1.OGL"));
}

}  // namespace
}  // namespace tarvo::hubra
