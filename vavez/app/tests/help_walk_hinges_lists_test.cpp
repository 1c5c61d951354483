// The help texts of the hinge, support, subsoil, constraint and mass menus
// and of the lists of what a job holds, walked on jobs that hold those
// items: a frame with hinges of several types, masses, removed degrees of
// freedom, dependent nodes and a subsoil, and models of the other kinds.
// Each menu is opened as its button opens it (the menu fills itself then:
// the hinge kinds, the items of each type), each of its items, at every
// depth, is used in a fresh editor, the pick it starts is given the whole
// sketch and ended, and every dialog and list met is walked in each state
// its choices reach.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <vector>

#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

using EditorHelpWalk = InstalledPrompterEditor;

// A model of the kind holding one of each item the lists show: bars with a
// beam, a purlin and a defined hinge, masses, a removed degree of freedom,
// a pair of dependent nodes and a subsoil of that kind (3 Winkler, 2
// homogeneous) under two bars.
void buildHeldItems(JobBuilder& b, ModelKind kind, int subsoilKind) {
  b.header().title = "Model";
  b.header().planeInXZ = kind == ModelKind::PlaneFrame ? 1 : 0;
  b.header().viewProjection = 2;
  b.header().subsoilKind = static_cast<std::uint8_t>(subsoilKind);
  b.node(0, 0, 0), b.node(0, 0, 4), b.node(6, 0, 4), b.node(6, 0, 0);
  const auto bar = [&b](int from, int to, int firstEnd, int secondEnd) {
    TBarRec r;
    r.firstNode = from, r.secondNode = to;
    r.material = 1, r.section = 1;
    r.firstEndCode = static_cast<std::uint8_t>(firstEnd), r.secondEndCode = static_cast<std::uint8_t>(secondEnd);
    b.bar(r);
  };
  bar(1, 2, 0, 1), bar(2, 3, 2, 0), bar(3, 4, 3, 0);
  b.material();
  b.section("IPE", 50, 3000);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  THingeTypeRec beam, purlin, defined;
  beam.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  beam.releases[4] = beam.releases[5] = 1;
  purlin.hingeKind = static_cast<std::uint8_t>(HingeKind::Purlin);
  purlin.releases[4] = 1;
  defined.hingeKind = static_cast<std::uint8_t>(HingeKind::Defined);
  defined.releases[0] = 1;
  defined.distance = 0.5f, defined.stiffnessMultiplier = 2;
  for (const THingeTypeRec& t : {beam, purlin, defined}) b.append("TYG", t);
  const int scheme = b.scheme("Stałe");
  b.nodalForce(scheme, 2, 10, 0, -20);
  b.mass(2, 500), b.mass(3, 800);
  TRemovedDofRec removed;
  removed.node = 3;
  removed.removed[0] = 1;
  b.append("WIE", removed);
  TDependentNodesRec pair;
  pair.nodeA = 2, pair.nodeB = 3;
  pair.common[2] = 1;
  b.append("ZAL", pair);
  if (subsoilKind == 0) return;
  TSubsoilTypeRec type;
  type.description = "Grunt";
  type.typeNumber = 1;
  type.bedding = 40;
  type.tangentialBedding = subsoilKind == 2 ? 0.3f : 0;
  b.append("TGR", type);
  for (int onBar : {1, 3}) {
    TSubsoilElementRec e;
    e.bar = onBar;
    e.subsoilType = 1;
    b.append("EGR", e);
  }
}

class HingesAndListsWalk {
 public:
  explicit HingesAndListsWalk(EditorHelpWalk& test) : t_(test) {}

  // A fresh job of that kind and subsoil, so no command sees what another
  // left, opened with the prompter shown and "M" as asked; in a folder of
  // its own, so the folder the editor searches for its files stays small.
  void startOn(ModelKind kind, int subsoilKind, bool fullMenus) {
    const std::string name = "H" + std::to_string(++written_);
    const std::filesystem::path folder = t_.folder.path() / name;
    std::filesystem::create_directories(folder);
    JobBuilder b(folder, name, kind);
    buildHeldItems(b, kind, subsoilKind);
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(t_.start({(folder / name).string()}));
    t_.window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    t_.window().show();
    QToolButton* menus = t_.window().mainButton(MainButton::Menu);
    if (menus->isChecked() != fullMenus) menus->click();
    QAction* prompter = t_.window().menuItem(MenuItem::PokazSuflera);
    if (!prompter->isChecked()) prompter->trigger();
    QApplication::processEvents();
  }

  // Every item of the button's menu, as the button fills it, used in turn
  // on a fresh job, its pick given the sketch and ended.
  void walkMenu(ModelKind kind, int subsoilKind, bool fullMenus, MainButton button, const char* menu) {
    std::vector<std::vector<int>> paths;
    startOn(kind, subsoilKind, fullMenus);
    if (!openMenu(button)) return;
    collectPaths(t_.window().popupMenu(menu), {}, paths);
    for (const std::vector<int>& path : paths) {
      startOn(kind, subsoilKind, fullMenus);
      walker.forget();
      if (!openMenu(button)) continue;
      QAction* a = actionAt(t_.window().popupMenu(menu), path);
      if (!a || !a->isEnabled()) continue;
      a->trigger();
      QApplication::processEvents();
      pickAndEnd();
      gatherTopics(walker.dialogHelps, topics);
      prompted << walker.helpShown;
    }
  }

  HelpWalker walker;
  std::map<QString, TopicDialogs> topics;
  // The captions of every help window met, the prompter's topics of the
  // menus and picks among them.
  QStringList prompted;

 private:
  // The button clicked as the user clicks it (the walker closes the menu
  // it opens); false when the kind's panel does not show it.
  bool openMenu(MainButton button) {
    QToolButton* b = t_.window().mainButton(button);
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    b->click();
    QApplication::processEvents();
    return true;
  }

  // The items shown in the menu, at every depth, by their places; ticks
  // open no dialog and are left out.
  static void collectPaths(QMenu* menu, std::vector<int> at, std::vector<std::vector<int>>& out) {
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
      QAction* a = actions[i];
      if (a->isSeparator() || !a->isVisible() || a->isCheckable()) continue;
      std::vector<int> here = at;
      here.push_back(i);
      if (a->menu())
        collectPaths(a->menu(), here, out);
      else
        out.push_back(here);
    }
  }
  static QAction* actionAt(QMenu* menu, const std::vector<int>& path) {
    QAction* a = nullptr;
    for (int i : path) {
      if (!menu || i >= menu->actions().size()) return nullptr;
      a = menu->actions()[i];
      menu = a->menu();
    }
    return a;
  }

  // What the pick the command started asks for given: a window over the
  // whole sketch, the pick ended, and once more for a pick that goes on to
  // the nodes of the bars picked.
  void pickAndEnd() {
    QWidget* sketch = t_.window().PaintBoxSzkic;
    const QPoint from(2, 2), to(sketch->width() - 3, sketch->height() - 3);
    for (int round = 0; round < 2; ++round) {
      QTest::mousePress(sketch, Qt::LeftButton, {}, from);
      QMouseEvent drag(QEvent::MouseMove, to, sketch->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(sketch, &drag);
      QTest::mouseRelease(sketch, Qt::LeftButton, {}, to);
      QApplication::processEvents();
      t_.window().ZakonczWyborClick();
      QApplication::processEvents();
    }
  }

  EditorHelpWalk& t_;
  int written_ = 0;
};

TEST_F(EditorHelpWalk, HingeSupportSubsoilConstraintAndMassMenusOnJobsHoldingTheirItems) {
  HingesAndListsWalk walk(*this);
  walk.walker.eachState = true;
  walk.walker.confirmAll = true;
  const struct {
    MainButton button;
    const char* menu;
  } menus[] = {{MainButton::Hinges, "PopupMenuPrzeg"},
               {MainButton::Supports, "PopupMenuPodpory"},
               {MainButton::Subsoil, "PopupMenuGrunt"},
               {MainButton::Constraints, "PopupMenuWiezy"},
               {MainButton::Masses, "PopupMenuMasy"}};
  for (const bool full : {true, false})
    for (const auto& m : menus) walk.walkMenu(ModelKind::PlaneFrame, 3, full, m.button, m.menu);
  for (ModelKind kind : {ModelKind::StraightBeam, ModelKind::Grillage, ModelKind::SpaceFrame, ModelKind::Axisymmetric,
                         ModelKind::Disc, ModelKind::Plate, ModelKind::Solid})
    walk.walkMenu(kind, 3, true, MainButton::Hinges, "PopupMenuPrzeg");
  walk.walkMenu(ModelKind::PlaneFrame, 2, true, MainButton::Subsoil, "PopupMenuGrunt");
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walk.walker.deadHelpButtons, QStringList{});
  // The lists of the items the jobs hold and the dialogs of the hinge
  // kinds and of the stored types ("Pokaż typy"), a purlin's among them.
  for (const char* topic : {"Pokaż/Przeguby/Lista", "Pokaż/Masy skupione/Lista", "Podłoże/Lista elementów",
                            "Elementy na podłożu/Lista", "Podłoże jednorodne/Lista", "Podłoże Winklera/Lista",
                            "Stopnie swobody/Lista", "Węzły zależne/Lista", "Przeguby/Belkowy/Opis",
                            "Przeguby/Kulowy/Opis", "Przeguby/Teleskopowy/Opis", "Przeguby/Płatwiowy/Opis"})
    EXPECT_TRUE(walk.topics.count(QString::fromUtf8(topic))) << topic;
  // The hinge menus of the other model kinds, the beam hinge placed with
  // "M" up, and a type of support or subsoil chosen from its menu.
  for (const char* topic : {"Przeguby w Tarczy", "Przeguby w Płycie", "Przeguby w Obiekcie", "Przeguby/Belkowy",
                            "Podpory/Zadaj"})
    EXPECT_TRUE(walk.prompted.contains("Sufler: " + QString::fromUtf8(topic))) << topic;
  const QStringList faults = explainingFaults(walk.topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace tarvo::test
