// The help topics of the exclusion table of a combination set and of the
// list of one of its groups, walked from each dialog that opens the table.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <ostream>
#include <string>
#include <vector>

#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/installed_prompter_fixture.h"
#include "tests/support/help_states.h"

namespace tarvo::test {
namespace {

// An opener of the exclusion table: the item of the variant menu that
// opens its dialog, and the dialog's button that opens the table once
// "Warunkowy" is chosen.
struct TableOpener {
  const char* name;
  const char* item;
  const char* dialog;
  const char* button;
};

std::ostream& operator<<(std::ostream& out, const TableOpener& o) { return out << o.name; }

// The help walks of the exclusion table (named as the other walks of the
// results window, so the help file's coverage counts them), from each of
// its two openers on the portal frame, with "Suflera" ticked: the first
// two variants put in group 1 and the group's list opened.
class ResultsHelpWalk : public InstalledPrompterFixture, public ::testing::WithParamInterface<TableOpener> {};

// A button of a dialog pressed as the user presses it, when shown and
// enabled.
void press(QDialog& d, const char* caption) {
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
    if (controlCaption(b->text()) == QString::fromUtf8(caption) && b->isEnabled() && b->isVisible()) {
      b->click();
      return;
    }
}

TEST_P(ResultsHelpWalk, TheExclusionTableAndItsGroupListNameTheirControls) {
  const TableOpener& opener = GetParam();
  openWithThePrompterOn();
  HelpWalker walker;
  DialogStates states;
  walker.during[opener.dialog] = [&](QDialog& d) {
    press(d, "Warunkowy");
    press(d, opener.button);
  };
  walker.during["FormWarunek"] = [](QDialog& d) {
    auto* group = d.findChild<QListWidget*>("CheckListBox1");
    ASSERT_TRUE(group && group->count() >= 2);
    for (int i = 0; i < 2; ++i) group->item(i)->setCheckState(Qt::Checked);
    press(d, "Lista");
  };
  // The variant menu, opened as its button opens it, shows the item.
  w->SpeedButtonWariantClick();
  QApplication::processEvents();
  QAction* item = w->menuItem(opener.item);
  ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << opener.item;
  item->trigger();
  QApplication::processEvents();
  for (const char* topic : {"Sufler: Tabele wykluczeń", "Porada: Tabele wykluczeń", "Porada: Lista/Grupa wykluczeń"})
    EXPECT_TRUE(walker.helpShown.contains(QString::fromUtf8(topic))) << walker.helpShown.join(", ").toStdString();
  QStringList faults, unseen;
  for (const HelpWalker::DialogHelp& d : walker.dialogHelps) {
    const auto usable = states.usableOfDialog.find(d.name + "|" + controlCaption(d.title));
    if (usable == states.usableOfDialog.end()) {
      unseen << d.title;
      continue;
    }
    // The table and its list are held to what they show in one of their
    // states; the openers' texts may name what shows in a set of groups.
    const bool table = d.topic == "Tabele wykluczeń" || d.topic == "Lista/Grupa wykluczeń";
    faults << captionsMissing(d.title, d.helpLines, (table ? d.controls : d.allControls) + usable->second)
           << controlsUnexplained(d.topic, d.helpLines, usable->second);
  }
  faults.removeDuplicates();
  EXPECT_EQ(unseen, QStringList{});
  EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ExclusionTable, ResultsHelpWalk,
                         ::testing::Values(TableOpener{"AllVariants", "AtrybutyObw", "FormAtrybut", "Tabele wykluczeń"},
                                           TableOpener{"OneVariant", "MnoznikWar", "FormOpisObc", "Tabela wykluczeń"}),
                         [](const ::testing::TestParamInfo<TableOpener>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo::test
