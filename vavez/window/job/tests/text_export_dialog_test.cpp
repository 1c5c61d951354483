/*
 * Runs the text export dialog on a small job saved in a temporary folder, then compares the
 * written files byte for byte. frame() has to run first, because source() dereferences the store
 * it loads. The dialog's questions are answered from the queue in ui, which also records each
 * message, so a test can tell what was asked as well as what was written.
 */
#include "vavez/window/job/text_export_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo::test {
namespace {

// Binary mode keeps line ends and cp1250 bytes as they are on disk. A missing file reads as an
// empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TextExport : public ::testing::Test {
 public:
  TextExport() { ensureApplication(); }
  // A plane frame from (0, 0, 0) to (2.5, 0, 0); without bars when `bars` is false.
  ModelStore& frame(bool bars) {
    JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
    b.header().title = "Rama";
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(2.5, 0, 0);
    if (bars) b.bar(1, 2);
    // EXPECT is used because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(b.write().isOk());
    store = std::make_unique<ModelStore>(openStore(b.job()));
    // Loading gets its own interface, so its messages do not mix with those the tests count in ui.
    ScriptedUserInterface loading;
    EXPECT_TRUE(LoadJobModel(*store, loading));
    return *store;
  }
  TextExportSource source() { return {*store, "RAMA", folder.path(), false}; }

  TempFolder folder;
  std::unique_ptr<ModelStore> store;
  TOstatniZapis last;
  ScriptedUserInterface ui;
};

TEST_F(TextExport, OkWritesTheNodeAndBarFiles) {
  frame(true);
  TFormPliki dialog(source(), last, ui);
  // The heading takes the job's title, Rama, while the file name takes the job name, RAMA.
  EXPECT_EQ(dialog.EditWezly->text().toStdString(), "Węzły - Rama");
  EXPECT_EQ(dialog.EditPlikBelki->text().toStdString(), (folder.path() / "Belki-RAMA.txt").string());
  EXPECT_TRUE(dialog.RadioButtonRama->isChecked());
  // The dialog is never shown, so isVisible() would be false for any control; isVisibleTo() tells
  // whether it would appear with its parent.
  EXPECT_FALSE(dialog.RadioButtonTarcza->isVisibleTo(&dialog));
  dialog.ButtonOKClick();
  EXPECT_EQ(dialog.modalResult(), ModalResult::OK);
  EXPECT_TRUE(ui.messages().empty());
  // Numbers are right-aligned in six columns and coordinates have a decimal comma, so 2.5 becomes
  // 2,500. A hex escape runs on through hex digits; here z and y end it.
  EXPECT_EQ(fileText(folder.path() / "Wezly-RAMA.txt"),
            "W\xEAz\xB3y - Rama\n     1 0,000 0,000 0,000\n     2 2,500 0,000 0,000\n");  // cp1250
  EXPECT_EQ(fileText(folder.path() / "Belki-RAMA.txt"),
            "Belki - Rama\n     1     1     2     0   0   0     1\n");
}

TEST_F(TextExport, WithoutBarsThereIsNoBarRowAndNoQuestionAboutIt) {
  frame(false);
  { std::ofstream(folder.path() / "Wezly-RAMA.txt") << "stary\n"; }
  { std::ofstream(folder.path() / "Belki-RAMA.txt") << "stary\n"; }
  TFormPliki dialog(source(), last, ui);
  EXPECT_FALSE(dialog.EditPlikBelki->isVisibleTo(&dialog));
  ui.addAnswer(false);  // "Nie": nothing written, closed with OK
  dialog.ButtonOKClick();
  EXPECT_EQ(dialog.modalResult(), ModalResult::OK);
  // An old bar file exists too, yet only the node file is asked about.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Plik z węzłami już jest");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zmienić?");
  EXPECT_EQ(fileText(folder.path() / "Wezly-RAMA.txt"), "stary\n");
}

TEST_F(TextExport, NieToTheBarQuestionWritesNothingAtAll) {
  frame(true);
  { std::ofstream(folder.path() / "Wezly-RAMA.txt") << "stary\n"; }
  { std::ofstream(folder.path() / "Belki-RAMA.txt") << "stary\n"; }
  TFormPliki dialog(source(), last, ui);
  // Yes for the nodes, no for the bars. The node file must stay old as well, so both answers are
  // needed before the first write.
  ui.addAnswer(true);
  ui.addAnswer(false);
  dialog.ButtonOKClick();
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(fileText(folder.path() / "Wezly-RAMA.txt"), "stary\n");
}

TEST_F(TextExport, FailedWriteNamesTheFileAndKeepsTheDialogOpen) {
  frame(true);
  TFormPliki dialog(source(), last, ui);
  FaultInjectingFileSystem fs;
  // Each file is put in place by a rename, nodes first, so the second rename belongs to the bars.
  fs.failNth(FileOperation::Rename, 2);  // the bar file
  ScopedFileSystem use(fs);
  dialog.ButtonOKClick();
  EXPECT_EQ(dialog.modalResult(), ModalResult::None);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].text.find("Belki-RAMA.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Belki-RAMA.txt"));
}

TEST_F(TextExport, ANameTypedWithTxtGetsASecondOne) {
  frame(true);
  TFormPliki dialog(source(), last, ui);
  ModalDialogScript script;
  const std::string chosen = (folder.path() / "moje.txt").string();
  // Queued before the click, because click() does not return until the file dialog has closed.
  script.then([chosen](QDialog& d) {
    auto* files = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(files, nullptr);
    files->selectFile(QString::fromStdString(chosen));
    // accept() is protected in QFileDialog but public in QDialog, hence the cast.
    static_cast<QDialog*>(files)->accept();
  });
  dialog.SpeedButtonWezly->click();
  EXPECT_EQ(dialog.EditPlikWezly->text().toStdString(), chosen + ".txt");
}

}  // namespace
}  // namespace tarvo::test
