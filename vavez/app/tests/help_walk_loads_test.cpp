// The help texts of the loads that a walk over the named commands does not
// reach: the numbered items the loads menu builds from the job (the schemes
// shown, distributed and summed, the groups of a distribution), the items
// of the line-load types, the lists of loads only a scheme holding them
// offers, the pressure of a space frame and the composition of a job
// derived for a nonlinear run. Each is run on a job holding those items,
// every dialog met walked in every state its choices reach and confirmed,
// a pick it starts given the whole sketch and ended; the topics its start,
// its dialogs' opening or their "?" show then quote only captions one of
// their dialogs shows and name every control they show.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "jobfiles/load_type_records.h"
#include "jobfiles/scheme_kind_files.h"
#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

using EditorHelpWalk = InstalledPrompterEditor;

// An item of a menu by its place: the menu's object name and the captions
// down to it, so a fresh editor finds the same item again.
struct MenuPath {
  QString menu;
  QStringList captions;
};

// The editor driven as the walks of the loads want it: a job written
// afresh for each command, the editor started on it with its full menus
// and the prompter on, the loads menu or a scheme opened.
class LoadsWalk {
 public:
  explicit LoadsWalk(EditorTest& t) : t_(t) {}

  std::string write(ModelKind kind, const std::function<void(JobBuilder&)>& more) {
    const std::string name = "L" + std::to_string(++written_);
    JobBuilder b = t_.portalJob(name, "Obciążenia", kind);
    if (more) more(b);
    EXPECT_TRUE(b.write());
    return (t_.folder.path() / name).string();
  }

  void startOn(const std::string& job) {
    ASSERT_TRUE(t_.start({job}));
    t_.window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    t_.window().show();
    if (!t_.window().mainButton(MainButton::Menu)->isChecked()) t_.window().mainButton(MainButton::Menu)->click();
    QAction* prompter = t_.window().menuItem(MenuItem::PokazSuflera);
    if (!prompter->isChecked()) prompter->trigger();
    QApplication::processEvents();
  }

  // The loads menu built as "Obciążenia" builds it (the walker closes it).
  void loadsMenu() {
    t_.window().mainButton(MainButton::Loads)->click();
    QApplication::processEvents();
  }
  void openScheme(int n) {
    loadsMenu();
    for (QAction* a : t_.item("StarySchematObc")->menu()->actions())
      if (a->data().toInt() == n) a->trigger();
    QApplication::processEvents();

  }

  // Every command of the menus named, each by its place, the items of
  // their submenus too (those the job's items make among them).
  std::vector<MenuPath> commandsOf(const std::vector<const char*>& menus) {
    std::vector<MenuPath> out;
    std::function<void(const QString&, QMenu*, QStringList)> gather = [&](const QString& root, QMenu* from,
                                                                           QStringList above) {
      for (QAction* a : from->actions()) {
        if (a->isSeparator() || a->isCheckable()) continue;
        const QStringList here = above + QStringList{a->text()};
        if (a->menu())
          gather(root, a->menu(), here);
        else
          out.push_back({root, here});
      }
    };
    for (const char* name : menus)
      if (QMenu* m = t_.window().popupMenu(name)) gather(QString::fromUtf8(name), m, {});
    return out;
  }

  QAction* find(const MenuPath& path) {
    QMenu* menu = t_.window().popupMenu(path.menu.toUtf8().constData());
    QAction* found = nullptr;
    for (const QString& caption : path.captions) {
      if (!menu) return nullptr;
      found = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == caption) found = a;
      if (!found) return nullptr;
      menu = found->menu();
    }
    return found;
  }

  // A pick the command started given a window over the whole sketch and
  // ended, twice, so a pick that goes on to a second one ends too.
  void pickAndEnd() {
    QWidget* sketch = t_.window().PaintBoxSzkic;
    const QPoint from(2, 2), to(sketch->width() - 3, sketch->height() - 3);
    for (int round = 0; round < 2; ++round) {
      if (!t_.state().pick.PickActive) return;
      QTest::mousePress(sketch, Qt::LeftButton, {}, from);
      QMouseEvent drag(QEvent::MouseMove, to, sketch->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(sketch, &drag);
      QTest::mouseRelease(sketch, Qt::LeftButton, {}, to);
      QApplication::processEvents();
      if (t_.state().pick.PickActive) t_.window().ZakonczWyborClick();
      QApplication::processEvents();
    }
  }

  // A menu of the loads panel as its button opens it: the button prepares
  // the menu's items (the types of the job, the items of its loads).
  void menuOfButton(const char* button) {
    if (!button) return;
    if (auto* b = t_.window().findChild<QAbstractButton*>(button); b && b->isVisible() && b->isEnabled()) b->click();
    QApplication::processEvents();
  }

  // Each command of the menus run in a fresh editor on a job `job`
  // writes, after `opening` and a press of the menu's button; the topics
  // its dialogs show gathered.
  void walk(HelpWalker& walker, const std::function<std::string()>& job, const std::function<void()>& opening,
            const std::vector<std::pair<const char*, const char*>>& menus, std::map<QString, TopicDialogs>& topics) {
    for (const auto& [menu, button] : menus) {
      startOn(job());
      opening();
      menuOfButton(button);
      const std::vector<MenuPath> commands = commandsOf({menu});
      EXPECT_FALSE(commands.empty()) << menu;
      for (const MenuPath& path : commands) {
        startOn(job());
        opening();
        menuOfButton(button);
        walker.forget();
        QAction* a = find(path);
        if (!a || !a->isEnabled()) continue;
        a->trigger();
        QApplication::processEvents();
        pickAndEnd();
        gatherTopics(walker.dialogHelps, topics);
      }
    }
  }

 private:
  EditorTest& t_;
  int written_ = 0;
};

// The topics met over the run of this test, from its first line on.
QStringList topicsMetSince(std::size_t from) {
  QStringList met;
  const auto& all = helpTopicsMetInRun();
  for (std::size_t i = from; i < all.size(); ++i) met << all[i].second;
  return met;
}

// A frame on three supports with a scheme holding every load the panel
// lists but moving forces, two schemes of a distribution (group 2) after
// it, and a scheme of a moving force last.
void everyLoad(JobBuilder& b) {
  // A third support, so the ground deformations of three supports are
  // offered too.
  b.rigidSupport(2, {1, 0, 0, 0, 0, 0});
  const int scheme = b.scheme("Stałe");
  b.nodalForce(scheme, 2, 10, 0, -20);
  const int weight = b.lineLoadType("Ciężar", 0, 0, -5);
  const int snow = b.lineLoadType("Śnieg", 0, 0, -2);
  b.barLineLoad(scheme, 1, weight);
  b.barLineLoad(scheme, 2, snow);
  b.lineLoadType("Wiatr", 0.5f, 0, 0);  // used by nothing: "Usuń zbędne" offered
  b.load(kBarShrinkageFile, scheme, TShrinkageRec{.bar = 2, .scheme = 0, .strain = 0.02f});
  TTensioningRec tension;
  tension.bar = 3, tension.kind = TTensioningRec::kForce, tension.value = 50;
  b.load(kTensioningFile, scheme, tension);
  TInitialDisplacementRec settlement;
  settlement.node = 4, settlement.uz = -10;
  b.load(kInitialDisplacementFile, scheme, settlement);
  for (int bar : {1, 3}) {
    TLoadSchemeRec part;
    part.name = "Śnieg";
    part.group = 2;
    part.plusFactor = part.minusFactor = part.participationMultiplier = 1;
    b.barLineLoad(b.scheme(part), bar, snow);
  }
  TMovingForceRec moving;
  moving.force = {0, 0, -30};
  moving.point = {3, 0, 4};
  b.load(kMovingForceFile, b.scheme("Ruchome"), moving);
}

// The loads menu's numbered items (schemes shown, distributed and summed,
// groups shown) and the commands of the loads panel on a scheme holding
// every load and the line-load types: the topics of their starts, of the
// lists of the loads they pick and of their dialogs.
TEST_F(EditorHelpWalk, TheLoadsOfAJobThatHoldsThemNameTheirControls) {
  const std::size_t from = helpTopicsMetInRun().size();
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  LoadsWalk loads(*this);
  std::map<QString, TopicDialogs> topics;
  const auto job = [&] { return loads.write(ModelKind::PlaneFrame, everyLoad); };
  loads.walk(walker, job, [] {}, {{"PopupMenuObc", "SpeedButtonSchemat"}}, topics);
  loads.walk(walker, job, [&] { loads.openScheme(1); },
             {{"PopupMenuSilyL", "SpeedButtonSilyL"},
              {"PopupMenuSilyS", "SpeedButtonSilyS"},
              {"PopupMenuSkurcz", "SpeedButtonSkurcz"},
              {"PopupMenuMont", "SpeedButtonMont"},
              {"PopupMenuPrzem", "SpeedButtonPrzem"}},
             topics);
  // A scheme of moving forces is edited once the user says so.
  loads.walk(walker, job,
             [&] {
               ui.addAnswer(true);
               loads.openScheme(4);
             },
             {{"PopupMenuRuchome", "SpeedButtonObroty"}}, topics);
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  const QStringList met = topicsMetSince(from);
  for (const char* topic : {"Pokaż/Obciążenia", "Rozkład obciążenia", "Sumuj obciążenia", "Pokaż zmienne",
                            "Siły skupione/Edycja", "Liniowe/Zadaj", "Liniowe/Usuń wszystkie", "Liniowe/Usuń wybrane",
                            "Liniowe/Usuń zbędne", "Liniowe/Zamiana", "Skurcze/Lista", "Naciągi/Lista",
                            "Przemieszczenia wstępne/Lista", "Siły ruchome/Lista"})
    EXPECT_TRUE(met.contains(QString::fromUtf8(topic))) << topic;
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The pressure on a space frame's bars, put from the loads panel's
// "Ciśnienia"; and the composition of a job derived from a variant for a
// nonlinear run, which "Obciążenia" shows in place of its menu, from an
// added variant (with its list of multipliers) and from a base one.
TEST_F(EditorHelpWalk, ThePressureAndADerivedJobsLoadNameTheirControls) {
  const std::size_t from = helpTopicsMetInRun().size();
  HelpWalker walker;
  walker.eachState = true;
  walker.confirmAll = true;
  LoadsWalk loads(*this);
  std::map<QString, TopicDialogs> topics;

  loads.startOn(loads.write(ModelKind::SpaceFrame, everyLoad));
  loads.openScheme(1);
  walker.forget();
  // "Ciśnienia" stands on the panel of the full range ("M").
  if (auto* full = window().findChild<QAbstractButton*>("SpeedButtonObc"); full && !full->isChecked()) full->click();
  QApplication::processEvents();
  auto* pressure = window().findChild<QAbstractButton*>("SpeedButtonCis");
  ASSERT_NE(pressure, nullptr);
  ASSERT_TRUE(pressure->isVisible() && pressure->isEnabled());
  pressure->click();
  QApplication::processEvents();
  loads.pickAndEnd();
  gatherTopics(walker.dialogHelps, topics);

  for (const std::int32_t variant : {2, -1}) {
    loads.startOn(loads.write(ModelKind::PlaneFrame, [variant](JobBuilder& b) {
      everyLoad(b);
      b.gravity(1, 0, 0, -1);  // its self weight summed too
      b.header().readOnly = 1;
      b.header().derivedFromVariant = variant;
      if (variant > 0) {
        for (double factor : {1.35, 0.0, 1.5}) b.append("DEF", TDerivedLoadFactorRec{factor});
      }
    }));
    walker.forget();
    loads.loadsMenu();
    gatherTopics(walker.dialogHelps, topics);
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  const QStringList met = topicsMetSince(from);
  for (const char* topic : {"Liniowe/Ciśnienie", "Obciążenie płyty"})
    EXPECT_TRUE(met.contains(QString::fromUtf8(topic))) << topic;
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace tarvo::test
