// Every command of the editor's menus and panel run on a loaded frame, with
// the "?" of every dialog that opens pressed: none may meet "Nie ma opisu
// hasła", the warning of a topic missing from the installed prompter file,
// and none may show nothing at all. What the texts say of their dialogs is
// held in every state of the dialogs by the help captions test.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <set>

#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

using EditorHelpWalk = InstalledPrompterEditor;

TEST_F(EditorHelpWalk, NoDialogOfTheMenusAndButtonsMissesItsHelpText) {
  restart();
  // Each command runs in a fresh editor, so a pick one command leaves
  // pending does not disable the next. Ticks of the display options open
  // no dialog and are left out, as are items the user never sees.
  std::set<QString> commands;
  for (QAction* a : window().findChildren<QAction*>())
    if (!a->menu() && !a->isSeparator() && !a->isCheckable() && a->isVisible() && !a->objectName().isEmpty())
      commands.insert(a->objectName());
  std::set<QString> buttons;
  for (QAbstractButton* b : window().findChildren<QAbstractButton*>())
    if (!b->objectName().isEmpty() && b->objectName() != "SpeedButtonZamknij") buttons.insert(b->objectName());
  ASSERT_GT(commands.size(), 50u);

  HelpWalker walker;
  for (const QString& name : commands) {
    restart();
    if (QAction* a = window().findChild<QAction*>(name); a && a->isEnabled()) a->trigger();
    QApplication::processEvents();
  }
  for (const QString& name : buttons) {
    restart();
    if (QAbstractButton* b = window().findChild<QAbstractButton*>(name); b && b->isEnabled() && b->isVisible())
      b->click();
    QApplication::processEvents();
  }
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  // Joined, so a failure names the dialogs.
  EXPECT_EQ(walker.deadHelpButtons.join(", ").toStdString(), "");
  EXPECT_GE(walker.dialogsWithHelp.size(), 10) << walker.dialogsWithoutHelp.join(", ").toStdString();
  walker.print();
}

}  // namespace
}  // namespace tarvo::test
