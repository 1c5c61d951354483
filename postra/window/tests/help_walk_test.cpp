// Every command of the results window's menus and panel run, with the "?"
// of every dialog that opens pressed: none may meet "Nie ma opisu hasła",
// the warning of a topic missing from the installed prompter file, nor
// quote a caption its dialog does not have; and every topic names each
// group, option, check box and button its dialog shows in any state.
// Walked on the computed portal frame and on jobs whose dialogs show other
// controls: moving loads, a subsoil, a space frame, governing variants,
// natural vibrations and a subsoil with tangential stiffness.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include <QCheckBox>

#include "postra/core/combination/variant_choice.h"
#include "postra/window/chart_windows.h"
#include "postra/window/mode_commands.h"
#include "postra/window/t_form_wykres.h"

#include "postra/window/tests/installed_prompter_fixture.h"
#include "tests/support/help_states.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/governing_job.h"
#include "tests/support/postra/vibration_jobs.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

class ResultsHelpWalk : public InstalledPrompterFixture {
 protected:
  void SetUp() override {
    InstalledPrompterFixture::SetUp();
    if (HasFatalFailure()) return;
    open();
  }

  // The window on another computed job of the folder; with `prompter`,
  // "Suflera" ticked so each command shows its topic as it starts.
  void openJob(const char* file, bool prompter = false) {
    w.reset();
    state = ResultsState();
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / file).string());
    w->startProgram() = [this](const ProgramStart& p) {
      starts.push_back(p);
      return Status::ok();
    };
    w->show();
    ASSERT_TRUE(state.stage2Done);
    if (!prompter) return;
    QAction* item = w->findChild<QAction*>("Suflera");
    ASSERT_NE(item, nullptr);
    // In a window opened after another the item's tick may disagree with
    // the prompter's state: the state decides whether to click.
    if (!state.options.prompterChecked) item->trigger();
    ASSERT_TRUE(state.options.prompterChecked);
  }

  // Every menu item and button of the window, each once.
  void runEveryCommand() {
    state.options.fullMenu = true;
    w->commands().applyMenuRange();
    // The prompter window itself has no "?"; its own tests cover it.
    // "Suflera" opens nothing: left as the test set it.
    std::set<QString> done = {"PoradyIOpisy", "SpeedButtonSufler", "Suflera"};
    for (QAction* a : w->findChildren<QAction*>()) {
      if (a->menu() || a->isSeparator() || a->objectName().isEmpty() || !done.insert(a->objectName()).second) continue;
      if (a->isEnabled()) a->trigger();
      QApplication::processEvents();
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      const QString name = b->objectName();
      if (name.isEmpty() || name == "ButtonZamknij" || name == "SpeedButtonDane" || !done.insert(name).second) continue;
      if (b->isEnabled() && b->isVisible()) b->click();
      QApplication::processEvents();
    }
  }

  // Every item of the result menus of the side panel, each from its own
  // mode with the pick of the one before ended: the dialogs of the modes.
  void runEveryResultMenuItem() {
    state.options.fullMenu = true;
    const auto endCommand = [&] {
      if (w->SpeedButtonZakoncz->isVisible()) w->SpeedButtonZakoncz->click();
      if (TFormWykres* chart = openChartWindow(*w)) chart->close();
      QApplication::processEvents();
    };
    for (int m = 0; m < static_cast<int>(ResultMenu::Count); ++m) {
      const auto menu = static_cast<ResultMenu>(m);
      // The items of the menu and of its submenus, however deep.
      std::vector<QAction*> items;
      const std::function<void(QMenu*)> gather = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
          if (QMenu* sub = a->menu())
            gather(sub);
          else if (!a->isSeparator())
            items.push_back(a);
        }
      };
      gather(w->modes().menus[m]);
      for (QAction* a : items) {
        endCommand();
        w->modes().modeButtonClick(menu, false);
        QApplication::processEvents();
        if (a->isEnabled() && a->isVisible()) a->trigger();
        QApplication::processEvents();
      }
    }
    endCommand();
  }

  // A button of a dialog pressed as the user presses it, when enabled.
  static std::function<void(QDialog&)> press(const char* caption) {
    return [caption = QString::fromUtf8(caption)](QDialog& d) {
      for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (controlCaption(b->text()) == caption && b->isEnabled()) {
          b->click();
          return;
        }
    };
  }

  // Steps that bring a dialog to the state that shows all it has: the
  // combination's list filled, the page layout opened from the print
  // description; and the print description opened from each list window
  // once its help was read.
  static void prepareStates(HelpWalker& walker, DialogStates& states) {
    states.before["FormNowy"] = press("Wszystkie warianty");
    states.before["Opis wydruku"] = press("Ustaw stronę");
    states.before["Opis tabeli"] = press("Ustaw stronę");
    walker.during["FormListy"] = press("Drukuj");
  }

  // What the walk met, kept over the jobs: each topic's text with the
  // controls of the dialog that showed it.
  struct TopicMet {
    QString title, topic;
    QStringList lines, usable, controls;
  };

  // The windows that open once places are picked, opened as a user opens
  // them on the job: the courses of forces and of stresses along the first
  // bar with their list, the buckling questions at its ends, the deflection
  // chart along the next bar with its own "?" and its list, the deflection
  // arrow, and on a job of moving loads the chart of an influence line with
  // its list (each chart drawn on the picture); then the correction vector,
  // the prompter's own window and the translations of the descriptions
  // once another language is chosen. A
  // dialog without a "?" of its own (the foot of a buckled column) is
  // explained by the topic of the command's dialog that has one: its
  // controls go to `helpless` under that topic.
  void runPickedWindows(const char* job, HelpWalker& walker, std::vector<TopicMet>& met,
                        std::map<QString, QStringList>& helpless, const DialogStates& states) {
    // Each from a window of its own, so no mode another left behind hides
    // its command.
    const auto fresh = [&] {
      openJob(job, true);
      state.options.fullMenu = true;
      w->commands().applyMenuRange();
      setPickTolerance(state, 0.01);
    };
    const auto endCommand = [&] {
      if (w->SpeedButtonZakoncz->isVisible()) w->SpeedButtonZakoncz->click();
      if (TFormWykres* chart = openChartWindow(*w)) chart->close();
      QApplication::processEvents();
    };
    const auto pickBar = [&](std::int32_t from, std::int32_t to) {
      clickPicture(*w, nodeOnPicture(state, from));
      clickPicture(*w, nodeOnPicture(state, to));
      QApplication::processEvents();
    };
    // A mode's item run from its mode; false when the job's menu lacks it.
    const auto startItem = [&](ResultMenu menu, ModeItem item) {
      endCommand();
      w->modes().modeButtonClick(menu, false);
      QApplication::processEvents();
      QAction* a = w->modes().action(menu, item);
      if (!a || !a->isEnabled() || !a->isVisible()) return false;
      a->trigger();
      QApplication::processEvents();
      return true;
    };
    // The chart window's "?" read against its controls, then its list.
    const auto chartAndList = [&] {
      TFormWykres* chart = openChartWindow(*w);
      if (!chart) return;
      const QStringList usable = usableCaptionsOfEveryState(*chart);
      const qsizetype before = walker.helpShown.size();
      chart->SpeedButtonHelp->click();
      QApplication::processEvents();
      if (walker.helpShown.size() > before) {
        const QString caption = walker.helpShown.back();
        met.push_back({chart->windowTitle(), caption.mid(caption.indexOf(": ") + 2), walker.helpLines.back(), usable,
                       controlCaptions(*chart, Shown::All) + usable});
      }
      chart->SpeedButtonLista->click();
      QApplication::processEvents();
      // Its drawing put on the results picture.
      if (chart->isVisible()) chart->SpeedButtonRysuj->click();
      QApplication::processEvents();
    };

    walker.during["FormPrzebiegSW"] = press("Lista");
    fresh();
    for (const auto& [menu, item] : {std::pair{ResultMenu::Forces, ModeItem::Przebieg},
                                     std::pair{ResultMenu::Stresses, ModeItem::PrzebiegNaprezen}})
      if (startItem(menu, item)) {
        pickBar(1, 2);
        endCommand();
      }
    walker.during.erase("FormPrzebiegSW");

    fresh();
    if (w->SpeedButtonWyboczenie->isVisible() && w->SpeedButtonWyboczenie->isEnabled()) {
      const qsizetype helps = static_cast<qsizetype>(walker.dialogHelps.size());
      const qsizetype without = walker.dialogsWithoutHelp.size();
      w->SpeedButtonWyboczenie->click();
      QApplication::processEvents();
      pickBar(1, 2);
      for (qsizetype i = without; i < walker.dialogsWithoutHelp.size(); ++i) {
        const auto usable = states.usable.find(controlCaption(walker.dialogsWithoutHelp[i]));
        if (usable == states.usable.end()) continue;
        for (auto d = walker.dialogHelps.begin() + helps; d != walker.dialogHelps.end(); ++d)
          helpless[d->topic] << usable->second << controlCaption(walker.dialogsWithoutHelp[i]);
      }
      endCommand();
    }

    // The chart of deflections, offered by the menu of a surface model: on
    // the walk's bar jobs started as the surface model's item starts it.
    fresh();
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
    w->modes().itemClick(ResultMenu::Deflections, ModeItem::Wykres);
    pickBar(2, 3);
    chartAndList();
    // The deflection arrow between two nodes, its list opened, confirmed.
    walker.confirmed << "Strzałka ugięcia";
    walker.during["FormStrzalka"] = press("Lista");
    fresh();
    if (startItem(ResultMenu::Deflections, ModeItem::StrzalkaUgiec)) pickBar(2, 3);
    walker.confirmed.removeAll("Strzałka ugięcia");
    walker.during.erase("FormStrzalka");
    walker.confirmed << "Linie wpływu";
    fresh();
    if (startItem(ResultMenu::Deflections, ModeItem::LinieWplywu)) {
      clickPicture(*w, nodeOnPicture(state, 2));
      QApplication::processEvents();
      chartAndList();
    }
    walker.confirmed.removeAll("Linie wpływu");
    endCommand();

    // The correction vector of the deflections, which an envelope an
    // earlier item of the walk left shown hides.
    fresh();
    startItem(ResultMenu::Deflections, ModeItem::DodajWektorDialog);

    // The prompter's own window, whose opening shows how to turn it off.
    fresh();
    if (w->SpeedButtonSufler->isVisible()) w->SpeedButtonSufler->click();
    QApplication::processEvents();

    fresh();
    if (QAction* english = w->findChild<QAction*>("Angielski")) {
      english->trigger();
      QApplication::processEvents();
      w->commands().applyMenuRange();
      QAction* descriptions = w->findChild<QAction*>("ZmienOpis");
      if (descriptions && descriptions->isEnabled()) descriptions->trigger();
      QApplication::processEvents();
    }
  }
  void keep(const HelpWalker& walker, const DialogStates& states, std::vector<TopicMet>& met, QStringList& unseen) {
    for (const HelpWalker::DialogHelp& d : walker.dialogHelps) {
      const auto usable = states.usableOfDialog.find(d.name + "|" + controlCaption(d.title));
      if (usable == states.usableOfDialog.end()) {
        unseen << d.title;
        continue;
      }
      // A list window shows what its use shows: a control the use hides
      // (the numbering of a list of modes) is none its text may name.
      const auto shown = states.shownOfDialog.find(d.name + "|" + controlCaption(d.title));
      const QStringList controls =
          d.name != "FormListy" ? d.allControls
                                : d.controls + (shown == states.shownOfDialog.end() ? QStringList() : shown->second);
      met.push_back({d.title, d.topic, d.helpLines, usable->second, controls + usable->second});
    }
  }
};

TEST_F(ResultsHelpWalk, NoDialogOfTheMenusAndButtonsMissesItsHelpText) {
  HelpWalker walker;
  runEveryCommand();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  EXPECT_GE(walker.dialogsWithHelp.size(), 5) << walker.dialogsWithoutHelp.join(", ").toStdString();
  walker.print();
}

TEST_F(ResultsHelpWalk, NoDialogOfTheResultMenusMissesItsHelpText) {
  HelpWalker walker;
  runEveryResultMenuItem();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  // The read-out, list and scale dialogs of the five modes.
  EXPECT_GE(walker.dialogsWithHelp.size(), 10) << walker.dialogsWithoutHelp.join(", ").toStdString();
  walker.print();
}

// Every topic a "?" or the prompter opens over the commands, result menus
// and picked windows of the portal frame and of the jobs whose dialogs show
// other controls (influence lines of moving loads, subgrade reactions, the
// three axes of space, governing variants, mode shapes, tangential
// subgrade reactions): it quotes only captions its
// dialog has in one of these uses or states, and names every group,
// option, check box and button its dialog shows in any state. With
// "Suflera" ticked each command shows its topic as it starts, so every
// topic of the help file is met by the walks of this file: one no command
// or dialog shows is one whose dialog the walks do not reach.
TEST_F(ResultsHelpWalk, EveryTopicNamesTheControlsOfItsDialogAndNoOther) {
  const struct {
    const char* file;
    std::function<SolvedJob(const fs::path&)> make;
  } jobs[] = {
      {"RAMA.PRS", nullptr},
      {"RUCHOME.PRS", [](const fs::path& f) { return computedMovingLoadBeam(f); }},
      {"PODLOZE.PRS", [](const fs::path& f) { return computedWinklerMovingForceBeam(f); }},
      {"PRZESTRZEN.PRS", [](const fs::path& f) { return computedSpaceFrame(f); }},
      {"BELKA.PRS", [](const fs::path& f) { return governingBeam(f); }},
      {"DRGANIA.PRD", [](const fs::path& f) { return vibratingPortal(f); }},
      {"TARCIE.PRS", [](const fs::path& f) { return frictionSubgradeBeam(f); }},
  };
  // The translations of the descriptions, offered once a language whose
  // files are installed is chosen.
  for (const char* file : {"OPISY.POL", "OPISY.ANG"})
    fs::copy_file(fs::path(TARVO_DATA_FOLDER) / file, install.path() / file, fs::copy_options::overwrite_existing);
  std::vector<TopicMet> met;
  std::map<QString, QStringList> helpless;
  QStringList unseen;
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.file);
    if (job.make) {
      ASSERT_EQ(job.make(dir.path()).outcome.end, RunEnd::Computed);
    }
    HelpWalker walker;
    DialogStates states;  // after the walker: it sees each dialog first
    prepareStates(walker, states);
    openJob(job.file, true);
    runEveryCommand();
    // A new added variant, from the variant menu's list of added ones, and
    // the derived nonlinear job, whose side button the modes the walk
    // leaves behind hide.
    w->DefiniujDodanyItemClick(state.variantCount() + 1);
    QApplication::processEvents();
    w->SpeedButtonNieliniowe->click();
    QApplication::processEvents();
    openJob(job.file, true);
    runEveryResultMenuItem();
    runPickedWindows(job.file, walker, met, helpless, states);
    EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
    EXPECT_EQ(walker.deadHelpButtons, QStringList{});
    keep(walker, states, met, unseen);
    walker.print();
  }
  EXPECT_EQ(unseen, QStringList{}) << unseen.join(", ").toStdString();
  std::map<QString, QStringList> known;  // by topic, in any use
  for (const TopicMet& m : met) known[m.topic] << m.controls << helpless[m.topic];
  QStringList faults;
  QStringList topics;
  for (const TopicMet& m : met) {
    faults << captionsMissing(m.topic + " [" + m.title + "]", m.lines, known[m.topic])
           << controlsUnexplained(m.topic, m.lines, m.usable + helpless[m.topic]);
    topics << m.topic;
  }
  faults.removeDuplicates();
  topics.removeDuplicates();
  EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  std::cout << "Topics walked: " << topics.join(", ").toStdString() << "\n";
}

// "Numery zmiennych" opens at the end of a read-out of the envelope by
// summation with "War.zmienne": on the beam of governing variants, at
// midspan, its topic is held to its controls like the others.
TEST_F(ResultsHelpWalk, TheGoverningVariantsTopicNamesItsControls) {
  ASSERT_EQ(governingBeam(dir.path()).outcome.end, RunEnd::Computed);
  openJob("BELKA.PRS");
  state.options.fullMenu = true;
  setPickTolerance(state, 0.01);
  state.options.envelopeMode = EnvelopeMode::Design;
  ResultsView quiet;
  ResultsContext context{settings, ui, quiet, {}};
  ASSERT_EQ(SwitchToEnvelope(state, context), VariantLoad::Loaded);
  w->afterVariantLoad(VariantLoad::Loaded);
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  HelpWalker walker;
  DialogStates states;
  // The read-out's options: X and Z with "War.zmienne", confirmed.
  states.before["FormOdczytU"] = [](QDialog& d) {
    for (const char* name : {"CheckBoxX", "CheckBoxZ", "CheckBoxZm"}) d.findChild<QCheckBox*>(name)->setChecked(true);
  };
  walker.confirmed << "Odczyt ugięć";
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::OdczytUgiec);
  QApplication::processEvents();
  walker.forget();
  clickPicture(*w, nodeOnPicture(state, 2));
  QApplication::processEvents();
  std::vector<TopicMet> met;
  QStringList unseen;
  keep(walker, states, met, unseen);
  EXPECT_EQ(unseen, QStringList{});
  ASSERT_EQ(met.size(), 1u) << walker.dialogsWithoutHelp.join(", ").toStdString();
  EXPECT_EQ(met[0].topic, "Numery zmiennych");
  QStringList faults = captionsMissing(met[0].title, met[0].lines, met[0].controls);
  faults << controlsUnexplained(met[0].topic, met[0].lines, met[0].usable);
  EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
}

// Items a mode offers only in a state of its own, each started there with
// the prompter on, on the portal frame: the deformed model under the colour
// map of the forces, the scale and side of the stress diagrams in place of
// their colour map, and the sum of the reactions once one component was
// drawn alone. A dialog an item opens is held to its topics.
TEST_F(ResultsHelpWalk, TheItemsOfAModesOwnStateShowTheirTopics) {
  using I = ModeItem;
  const struct {
    ResultMenu menu;
    std::vector<ModeItem> before;
    ModeItem item;
    const char* topic;
  } rows[] = {
      {ResultMenu::Forces, {I::RozkladKolorowy}, I::ModelUgiety, "Siły wewnętrzne/Model ugięty"},
      {ResultMenu::Stresses, {I::WykresyRzednych}, I::SkalaRzednych, "Naprężenia/Skala rzędnych"},
      {ResultMenu::Stresses, {I::WykresyRzednych}, I::StronaRzednych, "Naprężenia/Zmiana strony"},
      {ResultMenu::Reactions, {I::RX}, I::Razem, "Reakcje/Razem"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.topic);
    openWithThePrompterOn();
    HelpWalker walker;
    DialogStates states;
    // A dialog the item opens holds its opening topic to each of its states.
    walker.eachState = true;
    w->modes().modeButtonClick(row.menu, false);
    QApplication::processEvents();
    for (ModeItem item : row.before) {
      QAction* a = w->modes().action(row.menu, item);
      ASSERT_TRUE(a && a->isVisible() && a->isEnabled());
      a->trigger();
      QApplication::processEvents();
    }
    // The menu opened again, as the user opens it for the next item.
    w->modes().modeButtonClick(row.menu, false);
    QApplication::processEvents();
    walker.forget();
    QAction* a = w->modes().action(row.menu, row.item);
    EXPECT_TRUE(a && a->isVisible() && a->isEnabled());
    if (!a || !a->isVisible() || !a->isEnabled()) continue;
    a->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(walker.helpShown.contains("Sufler: " + QString::fromUtf8(row.topic)))
        << walker.helpShown.join(", ").toStdString();
    std::vector<TopicMet> met;
    QStringList unseen, faults;
    keep(walker, states, met, unseen);
    EXPECT_EQ(unseen, QStringList{});
    for (const TopicMet& m : met)
      faults << captionsMissing(m.title, m.lines, m.controls) << controlsUnexplained(m.topic, m.lines, m.usable);
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// Once a fragment is shown, the fragment button offers what shows it
// ("Fragment/Pokaż") in place of the choice of one: a window kept around
// the beam of the portal frame, then the button again, with the prompter on.
TEST_F(ResultsHelpWalk, TheFragmentButtonOfAShownFragmentShowsItsTopic) {
  openWithThePrompterOn();
  HelpWalker walker;
  QAction* area = w->commands().PopupMenuFragment->findChild<QAction*>("WyborObszaru");
  ASSERT_NE(area, nullptr);
  area->trigger();
  dragOnPicture(*w, nodeOnPicture(state, 2) + QPoint(-10, -10), nodeOnPicture(state, 3) + QPoint(10, 10));
  QAction* keep = w->picks().PopupMenuZosUs->findChild<QAction*>("Zostaw");
  ASSERT_NE(keep, nullptr);
  keep->trigger();
  QApplication::processEvents();
  walker.forget();
  w->SpeedButtonFragment->click();
  QApplication::processEvents();
  const qsizetype at = walker.helpShown.indexOf("Sufler: Fragment/Pokaż");
  ASSERT_GE(at, 0) << walker.helpShown.join(", ").toStdString();
  // The text quotes the items of the menu the button opens, as it shows them.
  QStringList items;
  for (QAction* a : w->commands().PopupMenuFragment->actions())
    if (a->isVisible()) items << controlCaption(a->text());
  EXPECT_EQ(captionsMissing("Fragment/Pokaż", walker.helpLines[static_cast<std::size_t>(at)], items), QStringList{})
      << items.join(", ").toStdString();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// The stresses of a truss are those of its bars, with a topic of their
// own: a triangle of three bars, pinned and on a roller, its top pressed
// down, with the prompter on.
TEST_F(ResultsHelpWalk, TheStressesOfATrussShowTheirTopic) {
  JobBuilder b(dir.path(), "KRATA", ModelKind::PlaneTruss);
  b.material();
  b.section("Pręt", 20, 100);
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(2, 0, 2);
  b.bar(1, 2);
  b.bar(2, 3);
  b.bar(1, 3);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
  b.nodalForce(b.scheme("Ciężar"), 3, 0, 0, -10);
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  openJob("KRATA.PRS", true);
  state.options.fullMenu = true;
  w->commands().applyMenuRange();
  HelpWalker walker;
  ASSERT_TRUE(w->SpeedButtonNaprezenia->isVisible() && w->SpeedButtonNaprezenia->isEnabled());
  w->SpeedButtonNaprezenia->click();
  QApplication::processEvents();
  EXPECT_TRUE(walker.helpShown.contains("Sufler: Naprężenia/Pręty")) << walker.helpShown.join(", ").toStdString();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// A fragment of a space model may be the elements of a plane: the choice
// of its three points shows its topic as it starts.
TEST_F(ResultsHelpWalk, ThePlaneFragmentOfASpaceModelShowsItsTopic) {
  ASSERT_EQ(computedSpaceFrame(dir.path()).outcome.end, RunEnd::Computed);
  openJob("PRZESTRZEN.PRS", true);
  state.options.fullMenu = true;
  w->commands().applyMenuRange();
  HelpWalker walker;
  w->SpeedButtonFragment->click();
  QApplication::processEvents();
  QAction* plane = w->commands().PopupMenuFragment->findChild<QAction*>("Plaszczyzna");
  ASSERT_NE(plane, nullptr);
  ASSERT_TRUE(plane->isVisible() && plane->isEnabled());
  walker.forget();
  plane->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(walker.helpShown.contains("Sufler: Fragment/Płaszczyzna")) << walker.helpShown.join(", ").toStdString();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// "Usuń aktualny" of the variant menu is offered while an added variant is
// shown: one defined of all variants of the portal frame, then the item
// started with the prompter on (its question cancelled).
TEST_F(ResultsHelpWalk, TheDeletionOfTheShownAddedVariantShowsItsTopic) {
  openWithThePrompterOn();
  HelpWalker walker;
  DialogStates states;
  states.before["FormNowy"] = press("Wszystkie warianty");
  walker.confirmAll = true;
  w->DefiniujDodanyItemClick(state.variantCount() + 1);
  QApplication::processEvents();
  QAction* current = w->menuItem("UsunAktualny");
  ASSERT_NE(current, nullptr);
  // The variant menu, opened as its button opens it.
  w->SpeedButtonWariantClick();
  QApplication::processEvents();
  ASSERT_TRUE(current->isVisible()) << state.variantCount();
  walker.forget();
  walker.confirmAll = false;
  current->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(walker.helpShown.contains("Sufler: Wariant dodany/Usuń aktualny"))
      << walker.helpShown.join(", ").toStdString();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// The lists a read-out opens at its end, on the beam of governing
// variants at midspan: the values of every variant ("Pełna lista"), the
// full read-out of an envelope ("Pełny odczyt"), and from "Numery
// zmiennych" the governing variants and their values. Each list's topic is
// held to its window like the others.
TEST_F(ResultsHelpWalk, TheListsAtTheEndOfAReadoutNameTheirControls) {
  ASSERT_EQ(governingBeam(dir.path()).outcome.end, RunEnd::Computed);
  const auto check = [](const char* name) {
    return [name](QDialog& d) { d.findChild<QAbstractButton*>(name)->setChecked(true); };
  };
  const struct {
    std::vector<const char*> topics;
    bool envelope;
    ResultMenu menu;
    ModeItem item;
    const char* dialog;  // the read-out's options, by object name and title
    const char* title;
    std::function<void(QDialog&)> options;
  } rows[] = {
      {{"Odczyt/Pełna lista"}, false, ResultMenu::Deflections, ModeItem::OdczytUgiec, "FormOdczytU", "Odczyt ugięć",
       check("CheckBoxPelnaL")},
      {{"Obwiednia/Pełny odczyt"}, true, ResultMenu::Forces, ModeItem::Odczyt, "FormOdczytSW",
       "Odczyt sił wewnętrznych",
       [](QDialog& d) {
         auto* full = d.findChild<QRadioButton*>("RadioButtonPelny");
         ASSERT_TRUE(full->isVisible());
         full->click();
       }},
      {{"Numery zmiennych", "Lista/Warianty decydujące", "Obwiednia/Lista wartości"}, true, ResultMenu::Deflections,
       ModeItem::OdczytUgiec, "FormOdczytU", "Odczyt ugięć",
       [](QDialog& d) {
         for (const char* name : {"CheckBoxX", "CheckBoxZ", "CheckBoxZm"})
           d.findChild<QCheckBox*>(name)->setChecked(true);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.topics.front());
    openJob("BELKA.PRS");
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    if (row.envelope) {
      state.options.envelopeMode = EnvelopeMode::Design;
      ResultsView quiet;
      ResultsContext context{settings, ui, quiet, {}};
      ASSERT_EQ(SwitchToEnvelope(state, context), VariantLoad::Loaded);
      w->afterVariantLoad(VariantLoad::Loaded);
    }
    w->modes().modeButtonClick(row.menu, false);
    HelpWalker walker;
    DialogStates states;
    states.before[row.dialog] = row.options;
    walker.confirmed << QString::fromUtf8(row.title);
    // The lists of the maxima, each opened once the one before closed.
    walker.during["FormNumeryZ"] = [](QDialog& d) {
      for (const QString caption : {QString::fromUtf8("Lista wariantów"), QString::fromUtf8("Lista wartości")})
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
          if (controlCaption(b->text()) == caption && b->isEnabled()) {
            b->click();
            break;
          }
    };
    w->modes().itemClick(row.menu, row.item);
    QApplication::processEvents();
    walker.forget();
    clickPicture(*w, nodeOnPicture(state, 2));
    QApplication::processEvents();
    std::vector<TopicMet> met;
    QStringList unseen;
    keep(walker, states, met, unseen);
    EXPECT_EQ(unseen, QStringList{});
    QStringList topics, faults;
    for (const TopicMet& m : met) {
      topics << m.topic;
      faults << captionsMissing(m.title, m.lines, m.controls) << controlsUnexplained(m.topic, m.lines, m.usable);
    }
    for (const char* topic : row.topics)
      EXPECT_TRUE(topics.contains(QString::fromUtf8(topic))) << topics.join(", ").toStdString();
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
    EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  }
}

// Dialogs that open once places are picked on the portal frame: the
// deflection arrow of the beam.
TEST_F(ResultsHelpWalk, TheTopicsOfDialogsAfterPicksNameTheirControls) {
  const struct {
    ResultMenu menu;
    ModeItem item;
    const char* topic;
  } rows[] = {
      {ResultMenu::Deflections, ModeItem::StrzalkaUgiec, "Ugięcia/Strzałka ugięcia"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.topic);
    open();
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    HelpWalker walker;
    DialogStates states;
    w->modes().modeButtonClick(row.menu, false);
    QApplication::processEvents();
    walker.forget();
    w->modes().itemClick(row.menu, row.item);
    clickPicture(*w, nodeOnPicture(state, 2));
    clickPicture(*w, nodeOnPicture(state, 3));
    QApplication::processEvents();
    std::vector<TopicMet> met;
    QStringList unseen;
    keep(walker, states, met, unseen);
    EXPECT_EQ(unseen, QStringList{});
    QStringList topics;
    QStringList faults;
    for (const TopicMet& m : met) {
      topics << m.topic;
      faults << captionsMissing(m.title, m.lines, m.controls) << controlsUnexplained(m.topic, m.lines, m.usable);
    }
    EXPECT_TRUE(topics.contains(QString::fromUtf8(row.topic))) << topics.join(", ").toStdString();
    EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  }
}

// "Stare odczyty" and "Stara lista" are offered once a read-out and a list
// of the mode were made: on the portal frame, with the prompter on, each
// mode reads its node 2 and lists its beam 2-3, and its items then show
// their topics as they start.
TEST_F(ResultsHelpWalk, TheItemsOfAnEarlierReadoutAndListShowTheirTopics) {
  openWithThePrompterOn();
  setPickTolerance(state, 0.01);
  // The stresses are read on the model as it stands, not on the deflected one.
  state.modes.DeflectedView = false;
  HelpWalker walker;
  walker.confirmAll = true;
  using I = ModeItem;
  const struct {
    ResultMenu menu;
    ModeItem readout, list;
    bool listByWindow;
    const char* mode;
  } rows[] = {
      {ResultMenu::Deflections, I::OdczytUgiec, I::ListaUgiec, false, "Ugięcia"},
      {ResultMenu::Forces, I::Odczyt, I::Lista, true, "Siły wewnętrzne"},
      {ResultMenu::Stresses, I::OdczytWartosci, I::ListaWartosci, true, "Naprężenia"},
      {ResultMenu::Reactions, I::Odczyt, I::Lista, false, "Reakcje"},
  };
  const auto endPick = [&] {
    if (w->SpeedButtonZakoncz->isVisible()) w->SpeedButtonZakoncz->click();
    QApplication::processEvents();
  };
  const auto start = [&](ResultMenu menu, ModeItem item) {
    w->modes().modeButtonClick(menu, false);
    QApplication::processEvents();
    QAction* a = w->modes().action(menu, item);
    if (!a || !a->isVisible() || !a->isEnabled()) return false;
    a->trigger();
    QApplication::processEvents();
    return true;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    const QString mode = QString::fromUtf8(row.mode);
    // The reactions are read and listed at the supports.
    const std::int32_t from = row.menu == ResultMenu::Reactions ? 1 : 2;
    const std::int32_t to = row.menu == ResultMenu::Reactions ? 4 : 3;
    if (start(row.menu, row.readout)) clickPicture(*w, nodeOnPicture(state, from));
    endPick();
    if (start(row.menu, row.list)) {
      if (row.listByWindow) {
        dragOnPicture(*w, nodeOnPicture(state, from) + QPoint(-6, -6), nodeOnPicture(state, to) + QPoint(6, 6));
      } else {
        clickPicture(*w, nodeOnPicture(state, from));
        clickPicture(*w, nodeOnPicture(state, to));
      }
    }
    endPick();
    walker.forget();
    for (const auto& [item, topic] : {std::pair{I::StareOdczyty, "Stare odczyty"}, std::pair{I::StaraLista, "Stara lista"}}) {
      // The stresses' old read-outs start with no topic of their own.
      if (row.menu == ResultMenu::Stresses && item == I::StareOdczyty) continue;
      EXPECT_TRUE(start(row.menu, item)) << topic;
      endPick();
    }
    const QStringList expected = row.menu == ResultMenu::Stresses ? QStringList{"Sufler: " + mode + "/Stara lista"}
                                                                   : QStringList{"Sufler: " + mode + "/Stare odczyty",
                                                                                 "Sufler: " + mode + "/Stara lista"};
    for (const QString& caption : expected)
      EXPECT_TRUE(walker.helpShown.contains(caption)) << walker.helpShown.join(", ").toStdString();
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

// The chart window is a tool window, not a dialog: its "?" is pressed
// here, on a deflection chart along two bars of the portal frame.
TEST_F(ResultsHelpWalk, TheChartWindowsTopicNamesItsControls) {
  state.options.fullMenu = true;
  setPickTolerance(state, 0.01);
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Wykres);
  clickPicture(*w, nodeOnPicture(state, 2));
  clickPicture(*w, nodeOnPicture(state, 3));
  TFormWykres* chart = openChartWindow(*w);
  ASSERT_NE(chart, nullptr);
  HelpWalker walker;
  const QStringList usable = usableCaptionsOfEveryState(*chart);
  chart->SpeedButtonHelp->click();
  QApplication::processEvents();
  ASSERT_EQ(walker.helpShown, QStringList{"Porada: Wykresy"});
  const QStringList& lines = walker.helpLines.front();
  QStringList faults = captionsMissing("Wykresy", lines, controlCaptions(*chart, Shown::All) + usable);
  faults << controlsUnexplained("Wykresy", lines, usable);
  EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  chart->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace tarvo::test
