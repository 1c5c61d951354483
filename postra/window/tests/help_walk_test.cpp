// Every command of the results window's menus and panel run, with the "?"
// of every dialog that opens pressed: none may meet "Nie ma opisu hasła",
// the warning of a topic missing from the installed prompter file, nor
// quote a caption its dialog does not have; and every topic names each
// group, option, check box and button its dialog shows in any state.
// Walked on the computed portal frame and on jobs whose dialogs show other
// controls: moving loads, a subsoil, a space frame and governing variants.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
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

  // The window on another computed job of the folder.
  void openJob(const char* file) {
    w.reset();
    state = ResultsState();
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / file).string());
    w->startProgram() = [this](const ProgramStart& p) {
      starts.push_back(p);
      return Status::ok();
    };
    w->show();
    ASSERT_TRUE(state.stage2Done);
  }

  // Every menu item and button of the window, each once.
  void runEveryCommand() {
    state.options.fullMenu = true;
    w->commands().applyMenuRange();
    // The prompter window itself has no "?"; its own tests cover it.
    std::set<QString> done = {"PoradyIOpisy", "SpeedButtonSufler"};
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
      std::vector<QAction*> items;
      for (QAction* a : w->modes().menus[m]->actions()) {
        if (QMenu* sub = a->menu())
          for (QAction* b : sub->actions()) items.push_back(b);
        else if (!a->isSeparator())
          items.push_back(a);
      }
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
  void keep(const HelpWalker& walker, const DialogStates& states, std::vector<TopicMet>& met, QStringList& unseen) {
    for (const HelpWalker::DialogHelp& d : walker.dialogHelps) {
      const auto usable = states.usable.find(controlCaption(d.title));
      if (usable == states.usable.end()) {
        unseen << d.title;
        continue;
      }
      met.push_back({d.title, d.topic, d.helpLines, usable->second, d.allControls + usable->second});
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

// Every topic a "?" or the prompter opens over the commands and result
// menus of the portal frame and of the jobs whose dialogs show other
// controls (influence lines of moving loads, subgrade reactions, the three
// axes of space, governing variants): it quotes only captions its dialog
// has in one of these uses or states, and names every group, option, check
// box and button its dialog shows in any state.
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
  };
  std::vector<TopicMet> met;
  QStringList unseen;
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.file);
    if (job.make) {
      ASSERT_EQ(job.make(dir.path()).outcome.end, RunEnd::Computed);
    }
    HelpWalker walker;
    DialogStates states;  // after the walker: it sees each dialog first
    prepareStates(walker, states);
    openJob(job.file);
    runEveryCommand();
    // A new added variant, from the variant menu's list of added ones, and
    // the derived nonlinear job, whose side button the modes the walk
    // leaves behind hide.
    w->DefiniujDodanyItemClick(state.variantCount() + 1);
    QApplication::processEvents();
    w->SpeedButtonNieliniowe->click();
    QApplication::processEvents();
    openJob(job.file);
    runEveryResultMenuItem();
    EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
    EXPECT_EQ(walker.deadHelpButtons, QStringList{});
    keep(walker, states, met, unseen);
    walker.print();
  }
  EXPECT_EQ(unseen, QStringList{}) << unseen.join(", ").toStdString();
  std::map<QString, QStringList> known;  // by topic, in any use
  for (const TopicMet& m : met) known[m.topic] << m.controls;
  QStringList faults;
  QStringList topics;
  for (const TopicMet& m : met) {
    faults << captionsMissing(m.title, m.lines, known[m.topic]) << controlsUnexplained(m.topic, m.lines, m.usable);
    topics << m.topic;
  }
  faults.removeDuplicates();
  topics.removeDuplicates();
  EXPECT_GE(topics.size(), 20) << topics.join(", ").toStdString();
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
