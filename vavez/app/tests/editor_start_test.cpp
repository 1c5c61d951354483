// The editor's starts: existing, missing, damaged and new jobs.

#include <QLabel>
#include <QStatusBar>
#include <fstream>

#include "jobfiles/bound_files.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/core/timed_backup.h"

namespace tarvo::test {
namespace {

using EditorStart = EditorTest;

TEST_F(EditorStart, TableOfStarts) {
  struct Case {
    const char* name;
    std::function<void(EditorStart&)> prepare;
    std::vector<std::string> arguments;  // RAMA stands for the job's path
    std::vector<bool> answers;
    bool running;
    std::vector<UserMessage> messages;
    std::function<void(EditorStart&)> check;
  };
  const UserMessage noJob{"BŁĄD", "Nie ma takiego zadania", "", "OK", ""};
  const UserMessage destroyed{"BŁĄD", "Zadanie zniszczone", "Trzeba go usunąć", "OK", ""};
  const UserMessage recover{"PYTANIE", "Odzyskać poprzedni model?", "", "Tak", "Nie"};
  const std::vector<Case> cases = {
      {"existing plane frame", [](EditorStart& t) { t.writePortal(); }, {"RAMA", "Stare"}, {}, true, {},
       [](EditorStart& t) {
         EXPECT_EQ(t.window().windowTitle().toStdString(), "Model: ZURE PŁASKA;  Zadanie: RAMA;  Temat: Portal");
         EXPECT_EQ(t.window().statusPanels[0]->text().toStdString(), " Węzłów:4");
         EXPECT_EQ(t.window().statusPanels[1]->text().toStdString(), " Belek:3");
         EXPECT_EQ(t.window().statusPanels[2]->text().toStdString(), "");
         EXPECT_EQ(t.window().statusPanels[3]->text().toStdString(), " Podpór:2");
         EXPECT_EQ(t.window().statusPanels[4]->text().toStdString(), " Obciążeń:1");
         EXPECT_EQ(t.state().store.NodeTable().size(), 4u);
       }},
      {"missing header", [](EditorStart&) {}, {"RAMA", "Stare"}, {}, false, {noJob},
       [](EditorStart& t) {
         EXPECT_NE(t.program->exitStatus(), 0);
         EXPECT_TRUE(t.filesInFolder().empty());
       }},
      {"missing header without a kind word", [](EditorStart&) {}, {"RAMA"}, {}, false, {noJob},
       [](EditorStart& t) { EXPECT_TRUE(t.filesInFolder().empty()); }},
      {"kind word beside a header is ignored", [](EditorStart& t) { t.writePortal(); }, {"RAMA", "Krata3D"}, {},
       true, {}, [](EditorStart& t) {
         EXPECT_EQ(t.state().store.header.modelKind, 4);
         EXPECT_EQ(t.state().store.NodeTable().size(), 4u);
       }},
      {"new unnamed job", [](EditorStart&) {}, {"$$$", "Rama2D"}, {}, true, {},
       [](EditorStart& t) {
         EXPECT_EQ(t.state().JobName, "Bez_nazwy");
         EXPECT_TRUE(t.window().windowTitle().contains("Zadanie: Bez_nazwy"));
       }},
      {"backup answered Nie", [](EditorStart& t) {
         t.writePortal();
         const JobFiles job(t.folder.path(), "RAMA");
         const auto copy = autoPackFolder(job);
         std::filesystem::create_directories(copy);
         std::filesystem::copy_file(job.path("OGL"), copy / "AutoPack.OGL");
         // The copy holds no nodes: reading it would leave the model empty.
         std::ofstream(copy / "AutoPack.WEZ", std::ios::binary);
       }, {"RAMA"}, {false}, true, {recover}, [](EditorStart& t) {
         EXPECT_EQ(t.state().store.NodeTable().size(), 4u);
         EXPECT_FALSE(AutoPackExists(t.state().store.job));
       }},
      {"damaged job", [](EditorStart& t) {
         t.writePortal();
         std::filesystem::remove(t.folder.path() / "RAMA.WEZ");
       }, {"RAMA"}, {}, false, {destroyed}, [](EditorStart& t) { EXPECT_NE(t.program->exitStatus(), 0); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    program.reset();
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    ui = ScriptedUserInterface();
    for (bool a : k.answers) ui.addAnswer(a);
    k.prepare(*this);
    std::vector<std::string> arguments = k.arguments;
    if (arguments[0] == "RAMA") arguments[0] = job();
    if (arguments[0] == "$$$") std::filesystem::current_path(folder.path());
    ModalDialogScript script;  // "Obszar początkowy" of a new job
    script.thenPress("ButtonOK");
    EXPECT_EQ(start(arguments), k.running);
    EXPECT_EQ(ui.messages(), k.messages);
    k.check(*this);
  }
}

TEST_F(EditorStart, FolderThatCannotBeEnteredIsNamed) {
  EXPECT_FALSE(start({(folder.path() / "BRAK" / "RAMA").string()}));
  EXPECT_NE(program->exitStatus(), 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].secondLine.find("BRAK"), std::string::npos);
}

TEST_F(EditorStart, NewJobsTakeTheirKindProjectionAndFirstPick) {
  struct Case {
    const char* word;
    int kind, projection, planeInXZ;
  };
  const Case frames[] = {
      {"Krata2D", 1, 2, 1}, {"Krata3D", 2, 3, 0}, {"Rama2D", 4, 2, 1}, {"Ruszt", 5, 3, 0}, {"Vodeza", 6, 2, 0},
  };
  for (const Case& k : frames) {
    SCOPED_TRACE(k.word);
    program.reset();
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    ASSERT_TRUE(start({job("NOWE"), k.word}));
    EXPECT_EQ(script.answered(), QStringList{"Obszar początkowy"});
    const TJobHeaderRec& h = state().store.header;
    EXPECT_EQ(h.modelKind, k.kind);
    EXPECT_EQ(h.viewProjection, k.projection);
    EXPECT_EQ(h.planeInXZ, k.planeInXZ);
    EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz węzeł początkowy");
    EXPECT_TRUE(state().pick.PickActive && state().pick.PickNodes && state().pending.NewBarsPending);
    EXPECT_TRUE(window().menuItem(MenuItem::OdcinekWybor)->isChecked());
    EXPECT_TRUE(window().menuItem(MenuItem::Skurczone)->isChecked());
    EXPECT_FALSE(window().menuItem(MenuItem::ZapiszJako)->isVisible());  // nothing to copy yet
    bool grid = true;
    EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "Siatka", grid));
    EXPECT_FALSE(grid);
  }
  // The other kinds start a straight beam through its own routine.
  for (const char* word : {"Belka", "Tarcza", "Plyta", "Powloka"}) {
    SCOPED_TRACE(word);
    int started = 0;
    services = [&started](EditorState& s) { s.generalServices.CreateStraightBeamModel = [&started] { return ++started > 0; }; };
    program.reset();
    ASSERT_TRUE(start({job("NOWE"), word}));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(state().pick.PickActive);
  }
}

TEST_F(EditorStart, AHeaderWithoutAViewOpensInThePlaneOfItsModel) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::uint8_t planeInXZ;
    int projection;
    MenuItem checkedItem;
  };
  const Case cases[] = {
      {"plane frame in XZ", ModelKind::PlaneFrame, 1, 2, MenuItem::RzutnaXZ},
      {"plane truss in XZ", ModelKind::PlaneTruss, 1, 2, MenuItem::RzutnaXZ},
      {"grillage", ModelKind::Grillage, 0, 3, MenuItem::RzutnaXY},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    program.reset();
    writePortal();
    TJobHeaderRec h = readJobHeader(folder.path() / "RAMA.OGL").value();
    h.setKind(k.kind);
    h.planeInXZ = k.planeInXZ;
    h.viewProjection = 0;
    h.axonometricView = 0;
    h.viewMatrix.fill(0);
    ASSERT_TRUE(writeJobHeader(folder.path() / "RAMA.OGL", h));
    ASSERT_TRUE(start({job()}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(state().store.header.viewProjection, k.projection);
    window().ShowViewMenu();
    EXPECT_TRUE(window().menuItem(k.checkedItem)->isChecked());
    if (k.projection == 2) {
      EXPECT_EQ(window().menuItem(k.checkedItem)->text(), "Rzut na XZ");
      // The portal's columns stand upright: its feet and eaves lie apart on the screen.
      const auto& points = state().view.NodeScreenPoints;
      EXPECT_NE(points[0].y, points[1].y);
    }
  }
}

TEST_F(EditorStart, CancelledStartClosesAtTheFirstPaintWithNothingWritten) {
  services = [](EditorState& s) {
    s.geometryServices.TFormStartRamy = [] {
      StartFrameChoice choice;
      choice.cancelled = true;
      return choice;
    };
  };
  ASSERT_TRUE(start({job("NOWE"), "Rama2D"}));
  EXPECT_TRUE(state().StartCancelled);
  EXPECT_TRUE(window().isVisible());
  window().grab();
  QApplication::processEvents();
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(filesInFolder().empty());
}

}  // namespace
}  // namespace tarvo::test
