// The sections end to end in the running editor: "Przekrój" opens its menu,
// "Parametry.." adds a typed section, a click on a bar assigns it, and the
// section program is waited for without freezing the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <thread>

#include "jobfiles/bound_files.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/stub_program.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/properties/tests/section_fixture.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/section_dialog.h"

namespace tarvo {
namespace {

class SectionsFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  std::vector<int> filedSections() {
    std::vector<int> m;
    auto bars = state().store.job.readAll(files::kBEL);
    EXPECT_TRUE(bars.isOk());
    if (bars)
      for (const TBarRec& b : *bars) m.push_back(b.section);
    return m;
  }
  std::vector<std::string> submenu(const char* name) {
    std::vector<std::string> captions;
    if (QMenu* menu = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>(name))
      for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
    return captions;
  }
  void openMenu() {
    window().mainButton(MainButton::Section)->click();
    window().popupMenu("PopupMenuPrz")->hide();
  }
};

TEST_F(SectionsFlow, TypedSectionAddedAndAssignedByAClick) {
  openMenu();
  EXPECT_TRUE(item("ParametryPrz")->isVisible());
  EXPECT_TRUE(item("ParametryPrz")->isEnabled());
  EXPECT_FALSE(item("ObliczanyNowy")->isVisible());
  EXPECT_EQ(submenu("ObliczanyPrzMenu"), (std::vector<std::string>{"1.IPE", "2.Nowy"}));
  EXPECT_EQ(submenu("MiejscePrzMenu"), std::vector<std::string>{"1.IPE"});

  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormPrzekroj&>(d);
    form.EditOpis->clear();
    QTest::keyClicks(form.EditOpis, "Slup");
    // Nothing was current yet: every constant starts at 0 and is typed.
    for (NumericEdit* e : {form.EditA, form.EditAy, form.EditAz, form.EditJs, form.EditJy, form.EditJz}) {
      e->clear();
      for (char ch : std::string("35")) e->typeKey(ch);
    }
    form.ButtonOKClick();
  });
  item("ParametryPrz")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_EQ(state().store.header.sectionCount, 2);
  ASSERT_TRUE(state().flags.SectionPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Zadawanie przekroju (Slup)");
  auto records = state().store.job.readAll(files::kPRZ);
  ASSERT_TRUE(records.isOk());
  EXPECT_EQ((*records)[1].name, "Slup");
  EXPECT_EQ((*records)[1].area, 35);

  // A click on the first column's midpoint picks it; the bar file follows
  // at once.
  const ScreenPoint mid = state().view.BarMidPoints[0];
  QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(mid.x, mid.y));
  EXPECT_EQ(filedSections(), (std::vector<int>{2, 1, 1}));
  window().RedrawModel();
  window().ZakonczWyborClick();
  EXPECT_FALSE(state().flags.SectionPending);
  EXPECT_EQ(filedSections(), (std::vector<int>{2, 1, 1}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SectionsFlow, ProgramEndingWithoutAFlagLeavesTheEditorResponsive) {
  const std::filesystem::path programs = folder.path() / "program";
  const std::filesystem::path control = folder.path() / "control";
  std::filesystem::create_directories(programs);
  std::filesystem::create_directories(control);
  test::writeSectionProgramStub(programs / "deded", folder.path() / "record.txt", control);
  { std::ofstream(control / "wait") << ""; }
  state().ProgramFolder = programs;

  openMenu();
  // While the program runs the window keeps handling events: a timer fires,
  // sees the buttons disabled and lets the program end.
  bool buttonsDisabledMeanwhile = false;
  QTimer::singleShot(300, [&] {
    buttonsDisabledMeanwhile = !window().mainButton(MainButton::Section)->isEnabled();
    std::ofstream(control / "end") << "";
  });
  QMenu* compute = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("ObliczanyPrzMenu");
  ASSERT_TRUE(compute);
  ASSERT_EQ(compute->actions().size(), 2);
  compute->actions()[1]->trigger();
  EXPECT_TRUE(buttonsDisabledMeanwhile);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Program przekrojów zakończył się bez przekroju");
  EXPECT_EQ(state().store.header.sectionCount, 1);
  EXPECT_EQ(state().data.CurrentSection, 0);
  EXPECT_TRUE(window().mainButton(MainButton::Section)->isEnabled());
}

// "Czytany z bazy..": the picture dialog opens in the library folder, the
// chosen sketch's description becomes the next section with its file, and
// the folder is kept in the settings.
TEST_F(SectionsFlow, LibrarySketchChosenInThePictureDialog) {
  const std::filesystem::path library = folder.path() / "baza";
  std::filesystem::create_directories(library);
  ASSERT_TRUE(test::writeRectangleSection(library / "KWADRAT.PRM", "Kwadrat 100", 100, 100));
  { std::ofstream(library / "KWADRAT.bmp") << "BM"; }
  state().ProfileBaseFolder = library;
  openMenu();
  ModalDialogScript script;
  script.then([&library](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()), library);
    dialog.selectFile(QString::fromStdString((library / "KWADRAT.bmp").string()));
    static_cast<QDialog&>(dialog).accept();
  });
  item("CzytanyPrz")->trigger();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state().store.header.sectionCount, 2);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "RAMA.002"));
  EXPECT_TRUE(state().flags.SectionPending);
  std::string kept;
  EXPECT_TRUE(settings.RegReadString(setup_key::kZure, "Baza profili", kept));
  EXPECT_EQ(std::filesystem::path(kept), library);
  window().ZakonczWyborClick();
  EXPECT_TRUE(ui.messages().empty());
}

// The real section program, started once before by the test in another
// folder: the editor's start is its second and ends at once with a flag of
// 0, which the editor reads and deletes, changing nothing.
TEST_F(SectionsFlow, SecondStartOfTheSectionProgramDeclines) {
  const std::filesystem::path instance = folder.path() / "instance";
  const std::filesystem::path elsewhere = folder.path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const QByteArray oldInstance = qgetenv("TARVO_INSTANCE_FOLDER"), oldSettings = qgetenv("TARVO_SETTINGS");
  qputenv("TARVO_INSTANCE_FOLDER", QByteArray::fromStdString(instance.string()));
  qputenv("TARVO_SETTINGS", QByteArray::fromStdString((folder.path() / "setup.ini").string()));
  QProcess first;
  first.setWorkingDirectory(QString::fromStdString(elsewhere.string()));
  first.start(TARVO_DEDED_PROGRAM, QStringList{});
  ASSERT_TRUE(first.waitForStarted(10000));
  for (int k = 0; k < 400 && !std::filesystem::exists(instance / "deded.socket"); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(std::filesystem::exists(instance / "deded.socket"));

  state().ProgramFolder = std::filesystem::path(TARVO_DEDED_PROGRAM).parent_path();
  openMenu();
  QMenu* compute = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("ObliczanyPrzMenu");
  ASSERT_TRUE(compute);
  compute->actions()[1]->trigger();  // "2.Nowy"

  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state().store.header.sectionCount, 1);
  EXPECT_EQ(state().data.CurrentSection, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "TNZ"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "RAMA.002"));
  EXPECT_EQ(first.state(), QProcess::Running);
  ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
  first.waitForFinished(10000);
  const auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  };
  restore("TARVO_INSTANCE_FOLDER", oldInstance);
  restore("TARVO_SETTINGS", oldSettings);
}

}  // namespace
}  // namespace tarvo
