// "Zamknij": what is saved, what asks, what a failed save leaves.

#include <QStatusBar>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/virtual_screen.h"
#include "tests/support/window_place_check.h"
#include "vavez/app/tests/editor_fixture.h"

namespace tarvo::test {
namespace {

using EditorClose = EditorTest;

// Starts the editor on a portal job written to a temporary folder, presses "Zamknij" and checks
// what closing leaves on disk, on screen and in the settings. Model changes are made straight in
// the store's tables and announced with setModelChanged, so the click alone has to carry them into
// the files. Questions and messages go through the scripted user interface, whose answers are
// queued before the click that needs them. The later tests refuse the close, make one file
// operation fail, or start the editor repeatedly on the same settings.
TEST_F(EditorClose, AChangeRewritesNodesBarsAndHeaderAndWritesTheThumbnail) {
  writePortal();
  ASSERT_TRUE(start({job(), "Stare"}));
  state().store.editableNodes()[2].x = 7;  // the beam's right end moves
  state().store.setModelChanged();
  window().SpeedButtonZamknijClick();
  EXPECT_TRUE(window().closed());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(program->exitStatus(), 0);
  const JobFiles files(folder.path(), "RAMA");
  EXPECT_EQ(files.readAll(files::kWEZ).value()[2].x, 7);
  EXPECT_EQ(files.readAll(files::kBEL).value().size(), 3u);
  EXPECT_EQ(readJobHeader(files.path("OGL")).value().nodeCount, 4);
  EXPECT_TRUE(files.exists("BMP"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EditorClose, AJobWithNodesGetsItsThumbnailWithoutAnyChange) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  const JobFiles files(folder.path(), "RAMA");
  // With no picture in the folder before the click, the one found afterwards can only come from
  // closing.
  ASSERT_FALSE(files.exists("BMP"));
  window().SpeedButtonZamknijClick();
  EXPECT_TRUE(files.exists("BMP"));
}

TEST_F(EditorClose, ZamknijAsksWhenTheSettingSaysSo) {
  writePortal();
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Zamknij", true));
  ASSERT_TRUE(start({job()}));
  // The question is put while the click is being handled, so its answer must already be queued: a
  // refusal first, then a consent for the second click.
  ui.addAnswer(false);
  window().SpeedButtonZamknijClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Zamknąć moduł DANE?");
  EXPECT_FALSE(window().closed());
  ui.addAnswer(true);
  window().SpeedButtonZamknijClick();
  EXPECT_TRUE(window().closed());
}

TEST_F(EditorClose, AFailedSaveKeepsTheEditorOpenWithTheModelAsItIs) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  state().store.editableNodes()[2].x = 7;
  state().store.setModelChanged();
  FaultInjectingFileSystem fs;
  // Just renames that involve a .WEZ path fail; other file operations go through.
  fs.failWhen([](FileOperation op, const std::filesystem::path& p) {
    return op == FileOperation::Rename && p.extension() == ".WEZ";
  });
  {
    // The failing file system is in force for this block alone, so the check of the node file
    // below reads through the usual one.
    ScopedFileSystem use(fs);
    window().SpeedButtonZamknijClick();
  }
  EXPECT_FALSE(window().closed());
  EXPECT_TRUE(window().isVisible());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(state().store.NodeTable()[2].x, 7);
  const JobFiles files(folder.path(), "RAMA");
  // The file still holds the beam's right end at x = 6, while the store keeps the edited 7.
  EXPECT_EQ(files.readAll(files::kWEZ).value()[2].x, 6);
}

// "Top" and "Left" are read back as they were written: start after start the
// window stays where it was, its frame within the screen's available area.
class EditorWindowPlace : protected VirtualScreen, public EditorTest {};

TEST_F(EditorWindowPlace, TheWindowKeepsItsPlaceThroughTenStarts) {
  if (!VirtualScreen::inUse()) GTEST_SKIP() << "the application was made on another screen";
  writePortal();
  expectPlaceKeptThroughTenStarts(
      settings,
      [this] {
        // The previous editor is destroyed before the next one is made, so two never run on the
        // same settings.
        program.reset();
        return start({job()}) ? StartedWindow{&window(), window().StatusBar1} : StartedWindow{};
      },
      [this] { window().SpeedButtonZamknijClick(); });
}

TEST_F(EditorClose, TheRegistryKeepsTheWindowValues) {
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "$$$" : "RAMA");
    settings = MemorySettings();
    program.reset();
    if (unnamed) {
      // "$$$" carries no folder, unlike job(), so the temporary folder becomes the working
      // directory; the fixture's destructor restores the former one.
      std::filesystem::current_path(folder.path());
      ModalDialogScript script;
      // The dialog opens inside start(), so its answer is scripted first.
      script.thenPress("ButtonOK");
      ASSERT_TRUE(start({"$$$", "Rama2D"}));
    } else {
      writePortal();
      ASSERT_TRUE(start({job()}));
    }
    window().SpeedButtonZamknijClick();
    std::string text;
    for (const char* name : {"Top", "Left", "Ostatnie", "Roboczy"}) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(settings.RegReadString(setup_key::kZure, name, text));
    }
    ASSERT_TRUE(settings.RegReadString(setup_key::kZure, "Ostatnie", text));
    EXPECT_EQ(text, unnamed ? "" : job());
    bool flag = true;
    EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "Menu", flag));
    EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "Sufler", flag));
  }
}

}  // namespace
}  // namespace tarvo::test
