// Every command of the results window's menus and panel run on the computed
// portal frame, with the "?" of every dialog that opens pressed: none may
// meet "Nie ma opisu hasła", the warning of a topic missing from the
// installed prompter file, nor quote a caption its dialog does not have.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "postra/window/chart_windows.h"
#include "postra/window/mode_commands.h"
#include "postra/window/t_form_wykres.h"

#include "postra/window/tests/installed_prompter_fixture.h"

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
};

TEST_F(ResultsHelpWalk, NoDialogOfTheMenusAndButtonsMissesItsHelpText) {
  state.options.fullMenu = true;
  HelpWalker walker;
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
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  EXPECT_GE(walker.dialogsWithHelp.size(), 5) << walker.dialogsWithoutHelp.join(", ").toStdString();
  // Every help text quotes only its own dialog's captions.
  QStringList missing;
  for (const HelpWalker::DialogHelp& d : walker.dialogHelps)
    missing << captionsMissing(d.title, d.helpLines, d.allControls);
  EXPECT_EQ(missing, QStringList{}) << missing.join("\n").toStdString();
  walker.print();
}

// Every item of the result menus of the side panel, each from its own
// mode with the pick of the one before ended: the dialogs of the modes.
TEST_F(ResultsHelpWalk, NoDialogOfTheResultMenusMissesItsHelpText) {
  state.options.fullMenu = true;
  HelpWalker walker;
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
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  // The read-out, list and scale dialogs of the five modes.
  EXPECT_GE(walker.dialogsWithHelp.size(), 10) << walker.dialogsWithoutHelp.join(", ").toStdString();
  // Every help text quotes only its own dialog's captions.
  QStringList missing;
  for (const HelpWalker::DialogHelp& d : walker.dialogHelps)
    missing << captionsMissing(d.title, d.helpLines, d.allControls);
  EXPECT_EQ(missing, QStringList{}) << missing.join("\n").toStdString();
  walker.print();
}

}  // namespace
}  // namespace tarvo::test
