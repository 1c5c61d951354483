/*
 * Drives the text import dialog through its widgets against a plane frame job written to a
 * temporary folder. The fixture writes the job, loads it into an editor state and feeds node and
 * bar files through the accept steps a user would click, with a script answering the bar file's
 * dialog. The tests compare messages, button states, labels and stored records. A dialog works on
 * the fixture's state, so job() has to run before the dialog is built and not again while it
 * lives.
 */
#include "vavez/window/job/text_import_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <fstream>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo::test {
namespace {

class TextImportDialog : public ::testing::Test {
 public:
  TextImportDialog() : cwd_(std::filesystem::current_path()) { ensureApplication(); }
  // The dialog's OK and Anuluj change the process's current folder, so it is put back here. This
  // body runs before the members are destroyed, so the folder is restored by the time `folder`
  // goes.
  ~TextImportDialog() override { std::filesystem::current_path(cwd_); }

  // A plane frame job with `nodes` nodes on X and a bar between each two.
  EditorState& job(int nodes) {
    JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    // Node i stands at x = i, while bars count nodes from 1: job(3) gives x = 0, 1, 2 and the bars
    // 1-2 and 2-3.
    for (int i = 0; i < nodes; ++i) b.node(i, 0, 0);
    for (int i = 1; i < nodes; ++i) b.bar(i, i + 1);
    EXPECT_TRUE(b.write().isOk());
    // Each call replaces the state, so a reference returned by an earlier call is dead after this.
    state = std::make_unique<EditorState>(b.job());
    state->store.header = headerOf(b.job());
    ScriptedUserInterface loading;
    if (nodes > 0) {
      EXPECT_TRUE(LoadJobModel(state->store, loading));
    }
    return *state;
  }
  std::filesystem::path file(const char* name, const char* text) {
    const auto path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Reads the node file in `format` and answers the bar file's open dialog.
  void readFiles(TFormZtxt& dialog, const char* nodes, const char* bars, QRadioButton* format) {
    // The format has to be set before the accept clicks, since parsing happens there and not when
    // a file is loaded.
    format->setChecked(true);
    ASSERT_TRUE(dialog.loadNodeFile(file("w.txt", nodes)));
    const std::string barPath = file("b.txt", bars).string();
    // The script has to be ready before the nodes are accepted: SpeedButtonDobreWClick opens the
    // bar file dialog itself and returns after that dialog is closed.
    ModalDialogScript script;
    script.then([barPath](QDialog& d) {
      auto* files = qobject_cast<QFileDialog*>(&d);
      ASSERT_NE(files, nullptr);
      files->selectFile(QString::fromStdString(barPath));
      // QFileDialog keeps accept() protected; through the base class it is public, and the virtual
      // call still reaches the file dialog's own version.
      static_cast<QDialog*>(files)->accept();
    });
    dialog.SpeedButtonDobreWClick();
    // Refused nodes open no bar dialog, so this button is still disabled and there is nothing to
    // accept.
    if (dialog.SpeedButtonDobreBelki->isEnabled()) dialog.SpeedButtonDobreBelkiClick();
  }

  TempFolder folder;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;

 private:
  std::filesystem::path cwd_;
};

TEST_F(TextImportDialog, NodesAndBarsAreAppendedOnOk) {
  job(10);
  TFormZtxt dialog(*state, ui);
  EXPECT_FALSE(dialog.ButtonOK->isEnabled());
  EXPECT_FALSE(dialog.SpeedButtonY->isVisibleTo(&dialog));  // a plane frame has no "Do Y"
  // The second coordinate of 0,0005 still passes as on the plane, while NodesOffThePlaneAreRefused
  // shows 0,002 turned down.
  readFiles(dialog, "Węzły\n0 0,0005 0\n1 0 0\n", "Belki\n1 2 0 1\n", dialog.RadioButtonTexmod);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(dialog.LabelPrety->text().toStdString(), "Prętów: 1");
  EXPECT_TRUE(dialog.GroupBoxModel->isVisibleTo(&dialog));
  ASSERT_TRUE(dialog.ButtonOK->isEnabled());
  dialog.ButtonOKClick();
  EXPECT_EQ(dialog.modalResult(), ModalResult::OK);
  const auto bars = records<TBarRec>(state->store.job, "BEL");
  ASSERT_EQ(bars.size(), 10u);
  // File node numbers move up by the 10 nodes already in the job: 1 becomes 11 and 2 becomes 12.
  // The new bar lands at index 9, after the 9 bars of job(10).
  EXPECT_EQ(bars[9].firstNode, 11);
  EXPECT_EQ(bars[9].secondNode, 12);
  EXPECT_EQ(bars[9].section, 2);
  EXPECT_EQ(records<TSectionRec>(state->store.job, "PRZ")[1].name, "Nr: 2");
  EXPECT_EQ(headerOf(state->store.job).nodeCount, 12);
}

// A count of four digits with direction points shows whole beside its
// file button and clear of its "Dobre".
TEST_F(TextImportDialog, CountsShowWholeBesideTheirButtons) {
  job(2);
  TFormZtxt dialog(*state, ui);
  const struct {
    QLabel* label;
    QToolButton* file;
    QToolButton* accept;
  } rows[] = {{dialog.LabelWezly, dialog.SpeedButtonWezly, dialog.SpeedButtonDobreW},
              {dialog.LabelPrety, dialog.SpeedButtonBelki, dialog.SpeedButtonDobreBelki},
              {dialog.LabelPlaskie, dialog.SpeedButtonPlaskie, dialog.SpeedButtonDobreP}};
  for (const auto& row : rows) {
    row.label->setText(QString::fromUtf8("Węzłów: 1200/160"));
    const QFontMetrics metrics(row.label->font());
    EXPECT_LE(metrics.horizontalAdvance(row.label->text()), row.label->width());
    // The label and both buttons share one parent, so their rectangles use the same coordinates
    // and can be compared directly.
    EXPECT_FALSE(row.label->geometry().intersects(row.accept->geometry()));
    EXPECT_FALSE(row.label->geometry().intersects(row.file->geometry()));
    EXPECT_LE(row.accept->geometry().right(), row.accept->parentWidget()->width());
    EXPECT_LE(QFontMetrics(row.accept->font()).horizontalAdvance(row.accept->text()), row.accept->width());
    EXPECT_LE(QFontMetrics(row.file->font()).horizontalAdvance(row.file->text()), row.file->width());
  }
}

TEST_F(TextImportDialog, NodesOffThePlaneAreRefused) {
  job(2);
  TFormZtxt dialog(*state, ui);
  dialog.RadioButtonTexmod->setChecked(true);
  ASSERT_TRUE(dialog.loadNodeFile(file("w.txt", "k\n0 0 0\n1 0,002 0\n")));
  dialog.SpeedButtonDobreWClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Węzły muszą być w płaszczyźnie XZ");
  EXPECT_FALSE(dialog.SpeedButtonDobreW->isEnabled());
  EXPECT_FALSE(dialog.SpeedButtonBelki->isEnabled());
}

TEST_F(TextImportDialog, OriginShowsTheExtents) {
  job(2);
  TFormZtxt dialog(*state, ui);
  // The nodes lie at x = 100 and 110. Moving to the origin makes that 0 to 10, and the shift by 2
  // makes it 2 to 12.
  readFiles(dialog, "k\n1 100 0 0\n2 110 0 0\n", "k\n1 1 2 0 0 0 0\n", dialog.RadioButton6x);
  dialog.SpeedButton0_0->click();
  EXPECT_EQ(dialog.LabelX->text().toStdString(), "X - (0 / 10)m");
  dialog.EditX->setText("2 m");
  dialog.SpeedButtonX->click();
  EXPECT_EQ(dialog.LabelX->text().toStdString(), "X - (2 / 12)m");
  EXPECT_EQ(dialog.EditX->text().toStdString(), "0,0 m");
}

TEST_F(TextImportDialog, RefusalsAppendNothing) {
  struct Case {
    const char* name;
    const char* nodes;
    const char* bars;
    std::string message;
    ModalResult closed;
  };
  // The refusals come from three different steps: the check after both files, which aborts the
  // dialog, then the node parser and the bar parser, which leave it open with the result None.
  const std::vector<Case> cases{
      {"too few nodes", "k\n1 0 0 0\n", "k\n1 1 2 0 0 0 1\n", "Za mało węzłów", ModalResult::Abort},
      {"short node line", "k\n1 0 0 0\n2 1\n", "k\n1 1 2 0 0 0 1\n", "w.txt: wiersz 3: za mało pól", ModalResult::None},
      {"node below 1", "k\n1 0 0 0\n2 1 0 0\n", "k\n1 0 2 0 0 0 1\n", "b.txt: wiersz 2: numer węzła mniejszy od 1",
       ModalResult::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    job(3);
    const auto before = folderContents(folder.path());
    ScriptedUserInterface messages;
    TFormZtxt dialog(*state, messages);
    readFiles(dialog, c.nodes, c.bars, dialog.RadioButton6x);
    if (dialog.ButtonOK->isEnabled()) dialog.ButtonOKClick();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages()[0].title, "BŁĄD");
    EXPECT_NE(messages.messages()[0].text.find(c.message), std::string::npos) << messages.messages()[0].text;
    EXPECT_EQ(dialog.modalResult(), c.closed);
    // Later rounds start with the w.txt and b.txt of the round before and the first does not, so
    // both names are dropped from both sides.
    auto after = folderContents(folder.path());
    after.erase("w.txt");
    after.erase("b.txt");
    auto expected = before;
    expected.erase("w.txt");
    expected.erase("b.txt");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(state->store.NodeTable().size(), 3u);
  }
}

TEST_F(TextImportDialog, AnulujOnANewJobCancelsTheStart) {
  // A job without nodes is what makes Anuluj report a cancelled start.
  job(0);
  TFormZtxt dialog(*state, ui);
  dialog.SpeedButtonAnuluj->click();
  EXPECT_EQ(dialog.modalResult(), ModalResult::Abort);
  EXPECT_TRUE(state->StartCancelled);
}

}  // namespace
}  // namespace tarvo::test
