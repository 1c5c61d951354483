// The group, fragment and title commands as the running editor connects
// them: through the service slots, the real dialogs and the modal driver.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/one_line_text_dialog.h"
#include "jobfiles/job_header.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/selection/group_manager_dialog.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

using test::EditorTest;
using GroupCommands = EditorTest;

// Runs the title, group and fragment commands through the dialogs the editor really opens. Such a
// dialog blocks its caller until it closes, so each test first queues in a `ModalDialogScript` the
// steps that will check, fill and confirm it, and only then calls the command. Results are then
// read from the job's store, the saved header and the window. Picks are written straight into
// `PickedItems` instead of being clicked on the sketch.
TEST_F(GroupCommands, TitleOfNinetyPolishCharactersIsCutToEighty) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  std::string typed;
  // Each letter takes two bytes in UTF-8, so the text is 90 characters but 180 bytes. A cut at 80
  // bytes would keep only 40 letters, which is what this input tells apart.
  for (int i = 0; i < 30; ++i) typed += "ąść";  // 90 characters
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Słowny opis zadania"));
    EXPECT_EQ(static_cast<TFormOpis&>(d).EditOpis->text(), "Portal");
    setEditText(d, "EditOpis", QString::fromStdString(typed));
    pressButton(d, "ButtonOk");
  });
  window().general().OpisZadania1Click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  const std::string cut = cutToCharacters(typed, 80);
  EXPECT_EQ(state().store.header.title, cut);
  EXPECT_EQ(readJobHeader(state().store.job.path("OGL")).value().title, cut);
  EXPECT_TRUE(window().windowTitle().endsWith("Temat: " + QString::fromStdString(cut)));
}

TEST_F(GroupCommands, FirstGroupPickedThroughTheDispatcherOpensTheManager) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  // Calling an empty slot would throw, so an unconnected one stops the test here.
  ASSERT_TRUE(state().selectionServices.StartGroupPick);
  state().selectionServices.StartGroupPick();
  EXPECT_TRUE(state().pick.PickActive);
  EXPECT_TRUE(window().menuItem(MenuItem::OknoWybor)->isChecked());
  EXPECT_FALSE(window().mainButton(MainButton::General)->isEnabled());

  QStringList listed;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& form = static_cast<TFormGrupyElem&>(d);
    // The texts are copied out while the dialog is open and compared after it has closed.
    for (int i = 0; i < form.CheckListBox->count(); ++i) listed << form.CheckListBox->item(i)->text();
    form.ButtonOK->click();
  });
  state().pick.PickedItems = {1, 3};
  // Ends the pick as the window does, which passes bars 1 and 3 to the group command and opens the
  // manager.
  window().PickFinished();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(listed, (QStringList{QString::fromUtf8("0.Luźne"), "1.Nowa-belki"}));
  std::vector<int> groups;
  for (const TBarRec& bar : state().store.BarTable()) groups.push_back(bar.group);
  // Bars 1 and 3 move to the new group 1, and the beam, bar 2, stays in group 0.
  EXPECT_EQ(groups, (std::vector<int>{1, 0, 1}));
  EXPECT_FALSE(state().pick.PickActive);
  EXPECT_TRUE(window().mainButton(MainButton::General)->isEnabled());
}

TEST_F(GroupCommands, GroupsFragmentKeepsTheCheckedGroupAndMarksTheFragment) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  state().pick.PickedItems = {2};
  ModalDialogScript script;
  // The manager opens inside `ApplyGroupPick`, so its confirmation has to be queued first.
  script.thenPress("ButtonOK");
  state().selectionServices.ApplyGroupPick();  // the beam becomes group 1
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormWyborOsi&>(d);
    EXPECT_EQ(form.CheckListBox->item(1)->text(), QString::fromUtf8("1.Nowa-belki"));
    // Row 0 holds the loose bars and row 1 the new group. Leaving only row 1 checked keeps the
    // beam and drops both columns.
    form.CheckListBox->item(0)->setCheckState(Qt::Unchecked);
    form.CheckListBox->item(1)->setCheckState(Qt::Checked);
    form.ButtonOK->click();
  });
  state().selectionServices.FragmentByGroups();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(state().data.FragmentKind, 5);
  // The portal's beam runs between nodes 2 and 3.
  EXPECT_EQ(state().store.NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(window().statusPanels[7]->text(), "Fragment");
}

}  // namespace
}  // namespace tarvo
