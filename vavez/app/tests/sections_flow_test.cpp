// The sections end to end in the running editor: "Przekrój" opens its menu,
// "Parametry.." adds a typed section, a click on a bar assigns it, and the
// section program is waited for without freezing the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <stdexcept>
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

// The stand-in section program of a test: it waits until the test lets it
// end, and tells whether it ended by itself or was asked or made to end.
class StayingSectionProgram {
 public:
  explicit StayingSectionProgram(const std::filesystem::path& folder)
      : programs_(folder / "program"), control_(folder / "control") {
    std::filesystem::create_directories(programs_);
    std::filesystem::create_directories(control_);
    test::writeSectionProgramStub(programs_ / "deded", folder / "record.txt", control_);
    { std::ofstream(control_ / "wait") << ""; }
    // Its close hands back a flag of 0: the section was not accepted.
    std::ofstream(control_ / "TNZ", std::ios::binary) << std::string(2048, '\0');
  }
  const std::filesystem::path& folder() const { return programs_; }
  bool running() const { return !std::filesystem::exists(control_ / "ended"); }
  bool signalled() const { return std::filesystem::exists(control_ / "signalled"); }
  void letEnd() const { std::ofstream(control_ / "end") << ""; }
  // True once it has ended by its own close, within five seconds.
  bool endedByItself() const {
    for (int k = 0; k < 250 && running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !running();
  }

 private:
  std::filesystem::path programs_, control_;
};

// While the editor waits for the section program, no click, key or close
// reaches it: its close box, Esc and Alt+F4 (which would ask "Zamknąć moduł
// DANE?") and the zoom's button (whose "Klikiem" and "Koniec kliku" would
// turn the buttons back on) do nothing, the buttons stay off, and the
// section program, never asked or made to end, ends by its own close.
TEST_F(SectionsFlow, WhileTheSectionProgramRunsTheEditorTakesNoCommandAndDoesNotEnd) {
  StayingSectionProgram deded(folder.path());
  state().ProgramFolder = deded.folder();
  ui.addAnswer(true);  // "Tak" to "Zamknąć moduł DANE?", were it asked
  QToolButton* zoom = window().mainButton(MainButton::Zoom);
  openMenu();
  struct Seen {
    bool buttonsOff = false, closed = true, visible = false, zoomKept = false, buttonsStillOff = false;
    bool running = false;
  } seen;
  QTimer::singleShot(300, [&] {
    seen.buttonsOff = !window().mainButton(MainButton::Section)->isEnabled() &&
                      !window().mainButton(MainButton::Nodes)->isEnabled();
    seen.closed = window().close();
    QTest::keyClick(&window(), Qt::Key_Escape);
    QTest::keyClick(window().PaintBoxSzkic, Qt::Key_F4, Qt::AltModifier);
    // "Powiększ" opens no menu, so neither "Klikiem" nor its "Koniec kliku"
    // can turn the buttons back on.
    QTest::mouseClick(zoom, Qt::LeftButton);
    seen.zoomKept = !window().PopupMenuZoom->isVisible();
    QTest::mouseClick(zoom, Qt::LeftButton);
    QTest::mouseClick(window().mainButton(MainButton::Section), Qt::LeftButton);
    QApplication::processEvents();
    seen.visible = window().isVisible();
    seen.zoomKept = seen.zoomKept && !window().PopupMenuZoom->isVisible() && zoom->text() == QString::fromUtf8("Powiększ");
    seen.buttonsStillOff = !window().mainButton(MainButton::Section)->isEnabled() &&
                           !window().mainButton(MainButton::Nodes)->isEnabled();
    seen.running = deded.running();
    deded.letEnd();
  });
  QMenu* compute = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("ObliczanyPrzMenu");
  ASSERT_TRUE(compute);
  ASSERT_EQ(compute->actions().size(), 2);
  compute->actions()[1]->trigger();  // "2.Nowy"

  EXPECT_TRUE(seen.buttonsOff);
  EXPECT_FALSE(seen.closed);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.zoomKept);
  EXPECT_TRUE(seen.buttonsStillOff);
  EXPECT_TRUE(seen.running);
  EXPECT_EQ(ui.answersLeft(), 1u) << "no question was asked";
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(deded.endedByItself());
  EXPECT_FALSE(deded.signalled());
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(window().mainButton(MainButton::Section)->isEnabled());
  EXPECT_EQ(state().store.header.sectionCount, 1);
}

// The editor told by the system to end while it waits (every event loop
// told to quit) gives the wait up and leaves the section program running:
// it ends later by its own close.
TEST_F(SectionsFlow, AnEditorEndedWhileWaitingLeavesTheSectionProgramRunning) {
  StayingSectionProgram deded(folder.path());
  state().ProgramFolder = deded.folder();
  openMenu();
  QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
  QMenu* compute = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("ObliczanyPrzMenu");
  ASSERT_TRUE(compute);
  ASSERT_EQ(compute->actions().size(), 2);
  compute->actions()[1]->trigger();
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state().data.CurrentSection, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(deded.running());
  EXPECT_FALSE(deded.signalled());
  deded.letEnd();
  EXPECT_TRUE(deded.endedByItself());
  EXPECT_FALSE(deded.signalled());
  // The application's loop runs once, as the program's would, so the quit
  // is over for the tests that follow.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// An exception that leaves a handler of the editor's window is told as
// "BŁĄD" with what failed, and the editor goes on with its model.
TEST_F(SectionsFlow, AnExceptionInACommandIsToldAndTheEditorGoesOn) {
  const auto menu = state().propertyServices.BuildSectionsMenu;
  state().propertyServices.BuildSectionsMenu = [] { throw std::runtime_error("odczyt pliku RAMA.PRZ"); };
  QTest::mouseClick(window().mainButton(MainButton::Section), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Polecenie nie zostało wykonane");
  EXPECT_EQ(ui.messages()[0].secondLine, "odczyt pliku RAMA.PRZ");
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(state().store.header.sectionCount, 1);
  // The next command runs as usual.
  state().propertyServices.BuildSectionsMenu = menu;
  QTest::mouseClick(window().mainButton(MainButton::Section), Qt::LeftButton);
  EXPECT_TRUE(window().popupMenu("PopupMenuPrz")->isVisible());
  window().popupMenu("PopupMenuPrz")->hide();
  EXPECT_EQ(ui.messages().size(), 1u);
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
