// Every help text of the editor's dialogs true to its dialog: each command of
// the menus and each panel button run on a model of every kind, every dialog
// met walked in every state its choices reach (pages, options, check boxes,
// lists of kinds), its buttons pressed so the dialogs they open are met too,
// and the commands run again with each dialog confirmed so the dialogs that
// follow are met; the dialogs that open once bars are picked are met by
// picking them. The topic its "?" or the prompter opens then quotes only
// captions one of its dialogs shows and names every group, option, check box
// and button they show.

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <map>
#include <cstdlib>
#include <functional>
#include <set>

#include "vavez/app/tests/installed_prompter_fixture.h"
#include "vavez/properties/tests/section_fixture.h"

namespace tarvo::test {
namespace {

class EditorHelpCaptions : public InstalledPrompterEditor {
 protected:
  // A small model of that kind with a force and a line load, written
  // afresh under a new name in a folder of its own, so no command sees what
  // another left, and the folder the editor searches for the job's files
  // holds that job alone however many commands the walk runs.
  std::string writeModel(ModelKind kind, const std::function<void(JobBuilder&)>& more = {}) {
    const std::string name = "M" + std::to_string(++written_);
    std::filesystem::create_directories(folder.path() / name);
    JobBuilder b(folder.path() / name, name, kind);
    b.header().title = "Model";
    b.header().planeInXZ = kind == ModelKind::Grillage ? 0 : 1;
    b.header().viewProjection = 2;
    if (kind == ModelKind::StraightBeam) {
      b.node(0, 0, 0), b.node(4, 0, 0), b.node(10, 0, 0);
      b.bar(1, 2), b.bar(2, 3);
    } else if (kind == ModelKind::Grillage) {
      b.node(0, 0, 0), b.node(0, 4, 0), b.node(6, 4, 0), b.node(6, 0, 0);
      b.bar(1, 2), b.bar(2, 3), b.bar(3, 4);
    } else {
      b.portalFrame(6, 4);
    }
    b.material();
    b.section("IPE", 50, 3000);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(kind == ModelKind::StraightBeam ? 3 : 4, {1, 1, 1, 1, 1, 1});
    const int scheme = b.scheme("Stałe");
    b.nodalForce(scheme, 2, 10, 0, -20);
    b.barLineLoad(scheme, 1, b.lineLoadType("Ciężar", 0, 0, -5));
    if (more) more(b);
    EXPECT_TRUE(b.write());
    return (folder.path() / name / name).string();
  }
  // The editor started on the model with its full menus and the prompter
  // on; program starts are not run.
  void startOn(const std::string& job) {
    ASSERT_TRUE(start({job}));
    window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    QAction* prompter = window().menuItem(MenuItem::PokazSuflera);
    if (!prompter->isChecked()) prompter->trigger();
  }
  // Every command and panel button of the editor on a model of that kind,
  // each in a fresh editor on a fresh model; ticked items too, for some
  // open a dialog (the fragment's kinds).
  void walkEveryCommand(ModelKind kind, HelpWalker& walker) {
    startOn(writeModel(kind));
    std::set<QString> commands, buttons;
    for (QAction* a : window().findChildren<QAction*>())
      if (!a->menu() && !a->isSeparator() && a->isVisible() && !a->objectName().isEmpty())
        commands.insert(a->objectName());
    for (QAbstractButton* b : window().findChildren<QAbstractButton*>())
      if (!b->objectName().isEmpty() && b->objectName() != "SpeedButtonZamknij") buttons.insert(b->objectName());
    for (const QString& name : commands) {
      startOn(writeModel(kind));
      walker.forget();
      if (QAction* a = window().findChild<QAction*>(name); a && a->isEnabled()) a->trigger();
      QApplication::processEvents();
      gatherTopics(walker.dialogHelps, topics);
    }
    for (const QString& name : buttons) {
      startOn(writeModel(kind));
      walker.forget();
      if (QAbstractButton* b = window().findChild<QAbstractButton*>(name); b && b->isEnabled() && b->isVisible())
        b->click();
      QApplication::processEvents();
      gatherTopics(walker.dialogHelps, topics);
    }
  }

  // What a pick the command started asks for given and the pick ended,
  // twice, so a pick of bars that goes on to their nodes, or to the dialog
  // of what was picked, is taken to its end: first a window over the whole
  // sketch (or, `windowFirst` off, a click on the first bar and one on the
  // second node, as a pick of points wants), then those clicks.
  void pickAndEnd(bool windowFirst) {
    QWidget* sketch = window().PaintBoxSzkic;
    const QPoint from(2, 2), to(sketch->width() - 3, sketch->height() - 3);
    if (windowFirst) {
      QTest::mousePress(sketch, Qt::LeftButton, {}, from);
      QMouseEvent drag(QEvent::MouseMove, to, sketch->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(sketch, &drag);
      QTest::mouseRelease(sketch, Qt::LeftButton, {}, to);
      QApplication::processEvents();
    } else if (!state().view.BarMidPoints.empty() && state().view.NodeScreenPoints.size() >= 2) {
      for (ScreenPoint p : {state().view.BarMidPoints[0], state().view.NodeScreenPoints[1]}) {
        QTest::mouseClick(sketch, Qt::LeftButton, {}, QPoint(p.x, p.y));
        QApplication::processEvents();
      }
    }
    window().ZakonczWyborClick();
    QApplication::processEvents();
    if (state().view.BarMidPoints.empty() || state().view.NodeScreenPoints.size() < 2) return;
    for (ScreenPoint p : {state().view.BarMidPoints[0], state().view.NodeScreenPoints[1]}) {
      QTest::mouseClick(sketch, Qt::LeftButton, {}, QPoint(p.x, p.y));
      QApplication::processEvents();
    }
    window().ZakonczWyborClick();
    QApplication::processEvents();
  }

  std::map<QString, TopicDialogs> topics;
  // The last model's job path without its extension.
  std::filesystem::path lastModel() const {
    const std::string name = "M" + std::to_string(written_);
    return folder.path() / name / name;
  }

 private:
  int written_ = 0;
};

// A report of what the walk met, for a look when a text is rewritten.
void reportTopics(const std::map<QString, TopicDialogs>& topics) {
  const char* file = std::getenv("TARVO_HELP_REPORT");
  if (!file) return;
  QFile out(QString::fromUtf8(file));
  if (!out.open(QIODevice::Append)) return;
  QTextStream text(&out);
  for (const auto& [topic, t] : topics)
    text << "#" << topic << "\n D " << t.dialogs.join(" | ") << "\n S " << t.shown.join(" | ") << "\n U "
         << t.usable.join(" | ") << "\n";
}

class EditorHelpCaptionsOfKind : public EditorHelpCaptions, public ::testing::WithParamInterface<ModelKind> {};

TEST_P(EditorHelpCaptionsOfKind, EveryTopicOfADialogNamesItsControlsAndOnlyThem) {
  HelpWalker walker;
  walker.eachState = true;
  walker.pressButtons = true;
  walkEveryCommand(GetParam(), walker);
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  reportTopics(topics);
  // The walk reaches the dialogs of the editor, those it shares among them.
  for (const char* topic : {"Obliczenia", "Podpis rysunku", "Strona z tabelami", "Czytanie z plików",
                            "Przekrój/Parametry", "Podłoże Winklera/Opis", "Kolejowe", "Fragment/Współrzędne",
                            "Drukowanie tabeli"})
    if (GetParam() == ModelKind::PlaneFrame) {
      EXPECT_TRUE(topics.count(QString::fromUtf8(topic))) << topic;
    }
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryModelKind, EditorHelpCaptionsOfKind,
                         ::testing::Values(ModelKind::PlaneFrame, ModelKind::PlaneTruss, ModelKind::SpaceTruss,
                                           ModelKind::StraightBeam, ModelKind::Grillage, ModelKind::SpaceFrame),
                         [](const ::testing::TestParamInfo<ModelKind>& kind) {
                           switch (kind.param) {
                             case ModelKind::PlaneTruss: return std::string("PlaneTruss");
                             case ModelKind::SpaceTruss: return std::string("SpaceTruss");
                             case ModelKind::StraightBeam: return std::string("StraightBeam");
                             case ModelKind::Grillage: return std::string("Grillage");
                             case ModelKind::SpaceFrame: return std::string("SpaceFrame");
                             default: return std::string("PlaneFrame");
                           }
                         });

// The dialogs that follow a confirmed one: every dialog confirmed with its
// "OK", so a command goes on to what comes next (the page of a figure, the
// layout of a printed table).
TEST_F(EditorHelpCaptions, TheDialogsThatFollowAConfirmedOneNameTheirControls) {
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  walkEveryCommand(ModelKind::PlaneFrame, walker);
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  reportTopics(topics);
  // The page of a printed figure follows its confirmed caption.
  EXPECT_TRUE(topics.count(QString::fromUtf8("Strona z rysunkami")));
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}


// The dialogs and lists that open once places are picked: every command
// run again on the frame with each dialog confirmed, so its pick starts
// and is given its places and ended (`pickAndEnd`); the tools of the pick
// chosen in turn on the way. Once with a window over the sketch first and
// once with clicks first, side by side.
class EditorHelpCaptionsOfPicks : public EditorHelpCaptions, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorHelpCaptionsOfPicks, TheDialogsOfPickedPlacesNameTheirControls) {
  const bool windowFirst = GetParam();
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  startOn(writeModel(ModelKind::PlaneFrame));
  std::set<QString> commands;
  for (QAction* a : window().findChildren<QAction*>())
    if (!a->menu() && !a->isSeparator() && !a->isCheckable() && a->isVisible() && !a->objectName().isEmpty())
      commands.insert(a->objectName());
  // Each tool chosen once, in the first pick that offers it, in picks of
  // their own: a tool chosen changes what the pick that follows takes.
  std::set<MenuItem> toolsTried;
  for (const QString& name : commands) {
    if (toolsTried.size() >= 5) break;  // the plane's tool is for space models
    startOn(writeModel(ModelKind::PlaneFrame));
    QAction* a = window().findChild<QAction*>(name);
    if (!a || !a->isEnabled()) continue;
    a->trigger();
    QApplication::processEvents();
    if (!state().pick.PickNodes && !state().pick.PickElements) continue;
    for (MenuItem tool : kSelectionToolItems)
      if (QAction* t = window().menuItem(tool); t && t->isEnabled() && toolsTried.insert(tool).second) {
        t->trigger();
        QApplication::processEvents();
      }
  }
  for (const QString& name : commands) {
    startOn(writeModel(ModelKind::PlaneFrame));
    walker.forget();
    QAction* a = window().findChild<QAction*>(name);
    if (!a || !a->isEnabled()) continue;
    a->trigger();
    QApplication::processEvents();
    pickAndEnd(windowFirst);
    gatherTopics(walker.dialogHelps, topics);
  }
  EXPECT_FALSE(toolsTried.empty());
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  reportTopics(topics);
  // The picks of bars reach their dialogs either way; those of nodes by
  // the window, which the clicks (a bar, then a node) do not give them.
  for (const char* topic : {"Parametry przekroju", "Pokaż/Elementy/Lista", "Grupy elementów", "Elementy/Motyw"})
    EXPECT_TRUE(topics.count(QString::fromUtf8(topic))) << topic;
  if (windowFirst) {
    for (const char* topic : {"Pokaż/Węzły/Lista", "Podpory/Usuń", "Podpory nieliniowe", "Węzły/Połącz"})
      EXPECT_TRUE(topics.count(QString::fromUtf8(topic))) << topic;
  }
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowOrClicksFirst, EditorHelpCaptionsOfPicks, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& first) {
                           return std::string(first.param ? "WindowFirst" : "ClicksFirst");
                         });

// The commands of the loads panel, shown once a scheme is opened: each run
// on the frame's scheme opened afresh, with each dialog confirmed and a bar
// and a node clicked and the pick ended, so the dialogs of the loads put
// on them open.
TEST_F(EditorHelpCaptions, TheDialogsOfTheLoadsPanelNameTheirControls) {
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  const auto openScheme = [&] {
    window().mainButton(MainButton::Loads)->click();
    QApplication::processEvents();
    for (QAction* a : item("StarySchematObc")->menu()->actions())
      if (a->data().toInt() == 1) a->trigger();
    QApplication::processEvents();
  };
  const auto visibleCommands = [&] {
    std::set<QString> names;
    for (QAction* a : window().findChildren<QAction*>())
      if (!a->menu() && !a->isSeparator() && !a->isCheckable() && a->isVisible() && !a->objectName().isEmpty())
        names.insert(a->objectName());
    for (QAbstractButton* b : window().findChildren<QAbstractButton*>())
      if (!b->objectName().isEmpty() && b->isVisible() && b->objectName() != "SpeedButtonZamknij")
        names.insert(b->objectName());
    return names;
  };
  startOn(writeModel(ModelKind::PlaneFrame));
  const std::set<QString> before = visibleCommands();
  openScheme();
  ASSERT_EQ(state().data.CurrentScheme, 1);
  std::set<QString> commands;
  for (const QString& name : visibleCommands())
    if (!before.count(name)) commands.insert(name);
  // The panel's commands stand in the menus of its buttons.
  for (const char* menu : {"PopupMenuObc", "PopupMenuSilyL", "PopupMenuSilyS", "PopupMenuStareObc", "PopupMenuObrot",
                           "PopupMenuTermika", "PopupMenuSkurcz", "PopupMenuMont", "PopupMenuPrzem", "PopupMenuPodpObc",
                           "PopupMenuRuchome", "PopupMenuMasy"})
    if (QMenu* m = window().popupMenu(menu)) {
      std::function<void(QMenu*)> gather = [&](QMenu* from) {
        for (QAction* a : from->actions())
          if (a->menu())
            gather(a->menu());
          else if (!a->isSeparator() && !a->isCheckable() && !a->objectName().isEmpty())
            commands.insert(a->objectName());
      };
      gather(m);
    }
  ASSERT_GT(commands.size(), 20u);
  for (const QString& name : commands) {
    startOn(writeModel(ModelKind::PlaneFrame));
    openScheme();
    walker.forget();
    if (QAction* a = window().findChild<QAction*>(name); a && a->isEnabled())
      a->trigger();
    else if (QAbstractButton* b = window().findChild<QAbstractButton*>(name); b && b->isEnabled() && b->isVisible())
      b->click();
    else
      continue;
    QApplication::processEvents();
    pickAndEnd(true);
    gatherTopics(walker.dialogHelps, topics);
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  reportTopics(topics);
  for (const char* topic : {"Pokaż/Obc.liniowe/Lista", "Pokaż/Siły skupione/Lista", "Przyrost temperatury/Lista",
                            "Zmienny układ podpór"})
    EXPECT_TRUE(topics.count(QString::fromUtf8(topic))) << topic;
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A new job of each kind of bars: the kind's tip, shown by itself the
// first time, and the dialog of the start area, walked and confirmed.
TEST_F(EditorHelpCaptions, TheTipsAndStartAreaOfANewJobNameTheirControls) {
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  for (const char* word : {"Krata2D", "Krata3D", "Rama2D", "Ruszt", "Vodeza"}) {
    walker.forget();
    ASSERT_TRUE(start({(folder.path() / (std::string("N") + word)).string(), std::string(word)}));
    QApplication::processEvents();
    gatherTopics(walker.dialogHelps, topics);
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  reportTopics(topics);
  EXPECT_TRUE(topics.count(QString::fromUtf8("Obszar początkowy")));
  // A kind's tip speaks of the kind, not of the dialog it comes up over.
  for (const char* tip : {"Kratownica płaska", "Kratownica przestrzenna", "Rama płaska", "Ruszt", "Rama przestrzenna"}) {
    EXPECT_TRUE(topics.count(QString::fromUtf8(tip))) << tip;
    topics.erase(QString::fromUtf8(tip));
  }
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The direction of a section, asked when a section is put on picked bars:
// on a space frame with the section's outline (the axis group and the
// scale) and with a timber section, and on a plane frame with a varying
// section, a timber one among them (the length that divides the bars, as
// each names it). And the translations of the descriptions, offered once
// the job's language is another whose files are installed.
TEST_F(EditorHelpCaptions, TheDialogsOfAPutSectionAndOfTheDescriptionsNameTheirControls) {
  HelpWalker walker;
  walker.eachState = true;
  const auto secondSection = [](std::uint8_t outline, std::uint8_t varying, std::uint8_t timber) {
    return [=](JobBuilder& b) {
      TSectionRec r;
      r.name = "Drugi";
      r.area = r.shearAreaY = r.shearAreaZ = 40;
      r.inertiaY = r.inertiaZ = r.torsionConstant = 3000;
      r.hasOutline = outline, r.varying = varying, r.timberKind = timber;
      r.slope = varying ? 10 : 0;
      b.section(r);
    };
  };
  const struct {
    ModelKind kind;
    std::function<void(JobBuilder&)> more;
    bool outline, varying;
  } cases[] = {
      {ModelKind::SpaceFrame, secondSection(1, 0, 0), true, false},
      {ModelKind::PlaneFrame, secondSection(0, 1, 0), false, true},
      {ModelKind::SpaceFrame, secondSection(0, 0, 1), false, false},
      {ModelKind::PlaneFrame, secondSection(0, 1, 1), false, true},
  };
  for (const auto& c : cases) {
    const std::string job = writeModel(c.kind, c.more);
    if (c.outline) {
      ASSERT_TRUE(writeRectangleSection(lastModel().string() + ".002", "Drugi", 180, 400));
    }
    startOn(job);
    walker.forget();
    window().mainButton(MainButton::Section)->click();
    QApplication::processEvents();
    QMenu* put = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("MiejscePrzMenu");
    ASSERT_NE(put, nullptr);
    ASSERT_GE(put->actions().size(), 2);
    put->actions()[1]->trigger();
    QApplication::processEvents();
    // A varying section is put along a segment from its first node to its
    // last, a click away from the nodes asking a point's coordinates;
    // another on the bars picked.
    const auto click = [&](ScreenPoint p) {
      QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y));
      QApplication::processEvents();
    };
    if (c.varying) {
      click(state().view.BarMidPoints[0]);
      click(state().view.NodeScreenPoints[0]);
      click(state().view.NodeScreenPoints[1]);
    } else {
      click(state().view.BarMidPoints[0]);
    }
    gatherTopics(walker.dialogHelps, topics);
  }

  for (const char* file : {"OPISY.POL", "OPISY.ANG"})
    std::filesystem::copy_file(std::filesystem::path(TARVO_DATA_FOLDER) / file, install.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
  startOn(writeModel(ModelKind::PlaneFrame, [](JobBuilder& b) { b.header().descriptionLanguage = 1; }));
  walker.forget();
  QAction* descriptions = window().menuItem(MenuItem::DodajOpis);
  ASSERT_TRUE(descriptions && descriptions->isEnabled());
  descriptions->trigger();
  QApplication::processEvents();
  gatherTopics(walker.dialogHelps, topics);

  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  reportTopics(topics);
  for (const char* topic : {"Przekrój/Kierunek", "Przekrój/Zmienny", "Nowy węzeł/Współrzędne", "Opisy"})
    EXPECT_TRUE(topics.count(QString::fromUtf8(topic))) << topic;
  const QStringList faults = explainingFaults(topics);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace tarvo::test
