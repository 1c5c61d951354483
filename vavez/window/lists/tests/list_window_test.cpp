// The list window offscreen: rebuilds, header bytes, clipboard, text file
// and the summary's description, with dialogs answered by the driver.

#include "vavez/window/lists/t_form_listy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QStringListModel>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "jobfiles/bound_files.h"
#include "platform/core/cp1250.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo::test {
namespace {

// The file's text in UTF-8 (it is written in cp1250).
std::string fileText(const std::filesystem::path& path) {
  // Binary mode keeps the line ends as they are on disk, so the comparisons below also check which
  // ones were written.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return cp1250ToUtf8(s.str());
}

// Stands in for the main window and keeps its calls as short texts, in the order they came. The
// caption is stored without a log entry, so a test reads it from the field. onRedraw runs inside
// redraw() and lets a test look at the list window at that very moment.
struct RecordingMain : SelectionWindow {
  std::vector<std::string> calls;
  std::function<void()> onRedraw;
  std::string caption = "Tarvo Vodeza - RAMA  Temat: Stary";
  void redraw() override {
    calls.push_back("redraw");
    if (onRedraw) onRedraw();
  }
  void EnableMainButtons(bool enabled, bool draw) override {
    // The first word is the button state, the second the draw flag: EnableMainButtons(true, false)
    // is kept as "buttons on off".
    calls.push_back(std::string("buttons ") + (enabled ? "on" : "off") + (draw ? " on" : " off"));
  }
  void setDrawButtonEnabled(bool enabled) override { calls.push_back(enabled ? "draw on" : "draw off"); }
  void showPrompterHelp(std::string_view topic) override { calls.push_back("help " + std::string(topic)); }
  std::string mainCaption() const override { return caption; }
  void setMainCaption(const std::string& c) override { caption = c; }
};

// Answers the file dialog that the save opens. The path is captured by value because the answer
// runs later, inside exec(). The cast holds since that dialog is a QFileDialog, and accept() is
// reached through QDialog, where it is public.
DialogAnswer pickFile(const std::filesystem::path& file) {
  return [file](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
    d.accept();
  };
}

// A plane frame job on disk with two nodes, X 1 Z 2,5 and X 3 Z 0, opened as the editor state.
// Tests change the state first and build the form afterwards, because the form's constructor
// already builds the list.
class ListWindow : public ::testing::Test {
 public:
  ListWindow() {
    // The forms are widgets, and Qt needs the application object before the first of them.
    ensureApplication();
    JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.header().listDecimals = 2;
    b.header().title = "Stary";
    b.node(1, 0, 2.5);
    b.node(3, 0, 0);
    EXPECT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = openStore(b.job());
    state->store.replaceGeometry(*b.job().readAll(files::kWEZ), {});
    state->JobName = b.job().base().string();
  }
  // The form works on the fixture's own state, main window and message log, so a test sees its
  // changes directly and can prepare the next form through them.
  ListWindowContext context() { return {*state, main, ui, settings, nullptr, {}, clock, &measurer}; }
  // Reads the model behind the view, that is what the user sees, and not the form's own list(),
  // which may differ until a rebuild is done.
  std::vector<std::string> shownLines(const TFormListy& form) {
    std::vector<std::string> out;
    for (const QString& l : static_cast<QStringListModel*>(form.ListBoxLista->model())->stringList())
      out.push_back(l.toStdString());
    return out;
  }
  // Reads the header file afresh, so a value that was changed only in memory does not pass. The
  // result is dereferenced unchecked: the job must be readable.
  TJobHeaderRec headerOnDisk() { return *readJobHeader(state->store.job.path("OGL")); }
  // Asks for the node list with both nodes picked. Call it before the form is made.
  void nodeList() {
    state->flags.NodeListPending = true;
    state->pick.PickedItems = {1, 2};
  }

  TempFolder folder;
  std::unique_ptr<EditorState> state;
  RecordingMain main;
  ScriptedUserInterface ui;
  MemorySettings settings;
  // A fixed clock lets the whole date line be compared as text; hour 9 and minute 7 also show the
  // padding, as 09:07.
  ListClock clock = [] { return ListDateTime{14, 12, 2026, 9, 7}; };
  FixedPitchMeasurer measurer{8, 1, 96};
};

TEST_F(ListWindow, NoFlagGivesAnEmptyList) {
  TFormListy form(context());
  EXPECT_EQ(form.ListBoxLista->model()->rowCount(), 0);
  EXPECT_FALSE(form.HeaderControlLista->isEnabled());
  EXPECT_FALSE(form.SpeedButtonDruk->isEnabled());  // no printing registered
  EXPECT_EQ(form.SpeedButtonZapisz->toolTip().toStdString(), "Zapisanie listy do pliku dyskowego");
}

// The header byte holds the number of decimals, or 255 when the format is not fixed. Byte 2 shows
// 2.5 as 2,50, byte 255 as 2,5, and byte 1 shows 1 as 1,0.
TEST_F(ListWindow, FixedFormatWritesTheDecimalsAndRebuilds) {
  nodeList();
  TFormListy form(context());
  EXPECT_TRUE(form.CheckBoxFormat->isChecked());
  EXPECT_EQ(form.ComboBoxFormat->currentIndex(), 2);
  EXPECT_EQ(shownLines(form)[0], " 1 1,00 2,50");
  form.CheckBoxFormat->setChecked(false);
  // setChecked does not emit clicked, so the click handler is called by hand, here and in the
  // tests below.
  form.CheckBoxFormatClick();
  EXPECT_EQ(state->store.header.listDecimals, 255);
  EXPECT_EQ(headerOnDisk().listDecimals, 255);
  EXPECT_EQ(shownLines(form)[0], " 1 1 2,5");
  EXPECT_FALSE(form.ComboBoxFormat->isEnabled());
  form.CheckBoxFormat->setChecked(true);
  // The index is set before the handler runs, which then writes the 1 straight away. A disabled
  // combo box still accepts a value set from code.
  form.ComboBoxFormat->setCurrentIndex(1);
  form.CheckBoxFormatClick();
  EXPECT_EQ(headerOnDisk().listDecimals, 1);
  EXPECT_EQ(shownLines(form)[0], " 1 1,0 2,5");
}

TEST_F(ListWindow, NumberChoiceRedrawsBeforeTheRebuild) {
  nodeList();
  // Picked in reverse, so the running number and the node number differ: the first line is node 2
  // under running number 1.
  state->pick.PickedItems = {2, 1};
  TFormListy form(context());
  std::string lineAtRedraw;
  // Copies the first line while the redraw is going on. If the list were rebuilt first, it would
  // already start with 2.
  main.onRedraw = [&] { lineAtRedraw = form.list().lines.at(0); };
  form.CheckBoxNumery->setChecked(true);
  form.CheckBoxNumeryClick();
  EXPECT_EQ(lineAtRedraw, " 1 3,00 0,00");  // still the running numbers
  EXPECT_EQ(shownLines(form)[0], " 2 3,00 0,00");
  EXPECT_EQ(headerOnDisk().showNumbers, 1);
}

TEST_F(ListWindow, ASecondListShowsOnlyItsOwnTitles) {
  nodeList();
  TFormListy form(context());
  EXPECT_EQ(form.HeaderControlLista->model()->columnCount(), 3);
  // The same form builds the second list, so the flag of the first has to be taken down. A title
  // left over from the node list would keep the column count at 3.
  state->flags.NodeListPending = false;
  state->flags.MassListPending = true;
  form.BuildList();
  EXPECT_EQ(form.HeaderControlLista->model()->columnCount(), 2);
  EXPECT_EQ(form.HeaderControlLista->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "[kg]");
}

// The clipboard form differs from the file form: tabs between the fields, no leading blank and
// "\r\n" line ends, where the file has aligned columns and "\n".
TEST_F(ListWindow, ClipboardHoldsCaptionTitlesAndTabbedFields) {
  nodeList();
  TFormListy form(context());
  form.setWindowTitle("Współrzędne węzłów");
  form.SpeedButtonSchowekClick();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Współrzędne węzłów\r\nNr\tX[m]\tZ[m]\r\n1\t1,00\t2,50\r\n2\t3,00\t0,00\r\n");
  EXPECT_FALSE(form.SpeedButtonSchowek->isEnabled());
}

// The name is given without an extension while raport.TXT exists. The question must come all the
// same, since the extension is added before the file is looked for, and a "no" must leave the old
// text.
TEST_F(ListWindow, SavingAsksAboutTheFileThatWillBeWritten) {
  nodeList();
  const auto target = folder.path() / "raport.TXT";
  { std::ofstream(target) << "stary"; }
  TFormListy form(context());
  {
    // The script is set up before the click, because exec() blocks until the dialog is answered.
    // The block ends its life, so the second save gets a script of its own.
    ModalDialogScript script;
    script.then(pickFile(folder.path() / "raport"));
    ui.addAnswer(false);  // "Nie"
    form.SpeedButtonZapiszClick();
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Plik istnieje");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zmienić jego zawartość?");
  EXPECT_EQ(fileText(target), "stary");
  {
    ModalDialogScript script;
    // The extension is typed this time. It is removed and appended again, so the target is the
    // same file and not raport.TXT.TXT.
    script.then(pickFile(folder.path() / "raport.TXT"));
    ui.addAnswer(true);
    form.SpeedButtonZapiszClick();
  }
  const std::string dashes(140, '-');
  EXPECT_EQ(fileText(target), "Tarvo Vodeza  wersja 6.10\n" + dashes + "\nData: 14.12.2026; Czas: 09:07; Zadanie: " +
                                  state->JobName + "; Typ: Rama płaska\n" + dashes +
                                  "\nOpis: Stary\nNr X[m] Z[m]\n 1 1,00 2,50\n 2 3,00 0,00\n");
}

// In a summary the first list line follows the job title directly, with no line of column titles
// between them. opis.TXT does not exist yet, so no question is asked and no answer is prepared.
TEST_F(ListWindow, SummaryFileHasNoTitleLine) {
  state->listFlags.ReportListPending = true;
  TFormListy form(context());
  EXPECT_TRUE(form.HeaderControlLista->isEnabled());
  ModalDialogScript script;
  script.then(pickFile(folder.path() / "opis"));
  form.SpeedButtonZapiszClick();
  const std::string text = fileText(folder.path() / "opis.TXT");
  EXPECT_NE(text.find("\nOpis: Stary\nRodzaj: Rama płaska\nLiczby:\n"), std::string::npos) << text;
}

TEST_F(ListWindow, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  nodeList();
  const auto target = folder.path() / "lista.TXT";
  { std::ofstream(target) << "stary"; }
  TFormListy form(context());
  // Installed only after the job, the old file and the form are in place, so the first rename it
  // counts is the one that ends the save. The text was written under the temporary name by then,
  // and the old file has to survive.
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Rename, 1);
  ScopedFileSystem use(fs);
  ModalDialogScript script;
  script.then(pickFile(target));
  ui.addAnswer(true);
  form.SpeedButtonZapiszClick();
  // The overwrite question comes first, the error second.
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[1].secondLine, target.string());
  EXPECT_EQ(fileText(target), "stary");
}

TEST_F(ListWindow, SummaryHeaderClickChangesTheDescription) {
  state->listFlags.ReportListPending = true;
  std::string offered;
  // Plays the description window: it gets the title by reference, changes it and returns true for
  // accepted. The new text must then reach the column title, the header file and the main caption,
  // where it replaces "Stary" after "Temat: ".
  state->selectionServices.TFormOpis = [&](std::string& title) {
    offered = title;
    title = "Nowy opis";
    return true;
  };
  TFormListy form(context());
  form.HeaderControlListaSectionClick(0);
  EXPECT_EQ(offered, "Stary");
  EXPECT_EQ(form.HeaderControlLista->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Nowy opis");
  EXPECT_EQ(headerOnDisk().title, "Nowy opis");
  EXPECT_EQ(main.caption, "Tarvo Vodeza - RAMA  Temat: Nowy opis");
}

// The block bounds the life of the form: the first call recorded must be "draw off", and after the
// form is destroyed the last one must be "draw on".
TEST_F(ListWindow, OpeningHidesFinishAndOkEmptiesTheWorkingNodes) {
  state->pick.WorkingNodes = {4, 5};
  {
    TFormListy form(context());
    form.ButtonOKClick();
    EXPECT_TRUE(state->pick.WorkingNodes.empty());
    EXPECT_EQ(main.calls.front(), "draw off");
  }
  EXPECT_EQ(main.calls.back(), "draw on");
}

TEST_F(ListWindow, AMissingForeignLabelIsWarnedAfterTheCopy) {
  nodeList();
  // A foreign language is chosen and the two one-line files pair "Lista" with "List". The next
  // caption is in neither of them, so its copy has to bring the warning.
  state->store.header.descriptionLanguage = 1;
  TempFolder install;
  { std::ofstream(install.path() / "OPISY.POL", std::ios::binary) << "Lista\r\n"; }
  { std::ofstream(install.path() / "OPISY.ANG", std::ios::binary) << "List\r\n"; }
  ListWindowContext c = context();
  c.installFolder = install.path();
  TFormListy form(c);
  form.setWindowTitle("Lista");
  form.SpeedButtonSchowekClick();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString().substr(0, 6), "List\r\n");
  EXPECT_TRUE(ui.messages().empty());  // every label copied has its translation

  form.setWindowTitle("Współrzędne węzłów");
  // The handler is called directly, so it runs even though a copy disables the button.
  form.SpeedButtonSchowekClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Brak opisu niektórych haseł");
  EXPECT_EQ(ui.messages()[0].secondLine, "w obcym języku");
}

TEST_F(ListWindow, OpeningSetsTheNumberChoiceFromTheHeader) {
  nodeList();
  state->pick.PickedItems = {2};
  state->store.header.showNumbers = 1;
  std::vector<std::string> shown;
  QString caption;
  ModalDialogScript script;
  // The window is modal and gone when ShowListWindow returns, so the lines and the caption are
  // copied out while it is open, and OK is pressed from here.
  script.then([&](QDialog& d) {
    auto& form = static_cast<TFormListy&>(d);
    shown = shownLines(form);
    caption = form.windowTitle();
    form.ButtonOKClick();
  });
  EXPECT_EQ(ShowListWindow(context(), {"Współrzędne węzłów", false, false}), ModalResult::OK);
  EXPECT_EQ(caption.toStdString(), "Współrzędne węzłów");
  // Only node 2 is picked; the line starts with 2 and not with the running number 1, so the
  // header's choice was in force when the list was built.
  EXPECT_EQ(shown, std::vector<std::string>{" 2 3,00 0,00"});
}

// The subsoil list is captioned by the job's subsoil kind, and its "?"
// explains the list of that caption whatever the kind, none included.
TEST_F(ListWindow, SubsoilListHelpFollowsTheCaptionOfEveryKind) {
  const std::pair<int, const char*> cases[] = {{0, "Podłoże uwarstwione/Lista"}, {1, "Podłoże uwarstwione/Lista"},
                                               {2, "Podłoże jednorodne/Lista"},   {3, "Podłoże Winklera/Lista"},
                                               {4, "Podłoże Winklera/Lista"}};
  for (const auto& [kind, topic] : cases) {
    SCOPED_TRACE(kind);
    state->store.header.subsoilKind = static_cast<std::uint8_t>(kind);
    state->listFlags.SubsoilTypeListPending = true;
    TFormListy form(context());
    // Opening the form already records calls, such as "draw off"; they are dropped so that only
    // the help call is compared.
    main.calls.clear();
    form.SpeedButtonHelp->click();
    EXPECT_EQ(main.calls, std::vector<std::string>{std::string("help ") + topic});
  }
}

}  // namespace
}  // namespace tarvo::test
