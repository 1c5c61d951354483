/*
 * Tests the group manager form with the real manager logic on a small job written to a temporary
 * folder. The first test works on a form that is never shown. The other two go through
 * `StartGroupPick`, which opens the form by way of the test window, while a script prepared
 * beforehand answers the modal dialog.
 */
#include "vavez/window/selection/group_manager_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

// Shows the manager modally, as the main window does.
struct ManagerWindow : SelectionWindow {
  DialogPlace place;
  void showGroupManager(GroupManager& m) override {
    TFormGrupyElem form(nullptr, m);
    (void)form.showModalAt(place);
  }
};

// Gives each test a job with four bars, one in each of groups 1, 2 and 3 and one in group 0, and
// with three named groups.
class GroupManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    JobBuilder b = test::spaceFrameJob(temp);
    for (int n = 0; n <= 4; ++n) b.node(n, 0, 0);
    for (int g : {1, 2, 3, 0}) {
      TBarRec bar;
      // Bars form a chain: with no bars yet the first joins nodes 1 and 2, and the fourth joins
      // nodes 4 and 5, the last of the five made above.
      bar.firstNode = bars_ + 1;
      bar.secondNode = bar.firstNode + 1;
      bar.material = bar.section = 1;
      bar.group = static_cast<std::uint8_t>(g);
      b.bar(bar);
      ++bars_;
    }
    // The order of the records gives the group numbers, so A is group 1 and C is group 3.
    for (const char* name : {"A", "B", "C"}) {
      TElementGroupRec r;
      r.name = name;
      b.append("GRP", r);
    }
    // The job must be on disk before the store is opened on it.
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
  }
  // Reads the names back from the job's records, so a test sees what was saved and not what the
  // form lists.
  std::vector<std::string> names() {
    std::vector<std::string> n;
    for (const auto& g : test::records<TElementGroupRec>(state->store.job, "GRP")) n.push_back(g.name);
    return n;
  }
  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
  ManagerWindow window;
  int bars_ = 0;
};

void checkRows(TFormGrupyElem& form, std::initializer_list<int> rows) {
  for (int r : rows) {
    // Setting the check raises the list's change signal, so the form runs its handler as it would
    // for a user's click.
    form.CheckListBox->item(r)->setCheckState(Qt::Checked);
  }
}

TEST_F(GroupManagerDialog, ListCaptionsAndEnablingFollowTheLogic) {
  GroupManager m(*state, window, ui);
  // Prepares the manager's items, which the form's constructor then lists.
  m.FormCreate();
  TFormGrupyElem form(nullptr, m);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Grupy elementów"));
  // Three named groups and the row for loose elements, which comes first as number 0.
  ASSERT_EQ(form.CheckListBox->count(), 4);
  EXPECT_EQ(form.CheckListBox->item(0)->text(), QString::fromUtf8("0.Luźne"));
  EXPECT_EQ(form.CheckListBox->item(3)->text(), QString::fromUtf8("3.C"));
  EXPECT_EQ(form.SpeedButtonPolacz->text(), QString::fromUtf8("Połącz w jedną"));
  EXPECT_EQ(form.SpeedButtonKolejna->toolTip(), QString::fromUtf8("Pokazanie elementów tworzących kolejną grupę"));
  EXPECT_EQ(form.ButtonOK->toolTip(), QString::fromUtf8("Zamykanie okna i zapamiętanie podziału na grupy"));
  EXPECT_FALSE(form.SpeedButtonZamien->isEnabled());
  EXPECT_FALSE(form.SpeedButtonRys->isEnabled());
  EXPECT_TRUE(form.SpeedButtonReset->isEnabled());
  EXPECT_TRUE(form.SpeedButtonNowa->isEnabled());

  // One chosen group can be replaced or renamed, but merging needs a second one, which row 3
  // supplies below.
  checkRows(form, {1});
  EXPECT_EQ(state->data.ChosenGroups, (std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(form.SpeedButtonZamien->isEnabled());
  EXPECT_TRUE(form.SpeedButtonNazwa->isEnabled());
  EXPECT_FALSE(form.SpeedButtonPolacz->isEnabled());
  checkRows(form, {3});
  EXPECT_TRUE(form.SpeedButtonPolacz->isEnabled());
  EXPECT_FALSE(form.SpeedButtonKolejna->isEnabled());
}

TEST_F(GroupManagerDialog, MergeThenOkThroughTheModalDriver) {
  ModalDialogScript script;
  // Queued before `StartGroupPick`, because that call does not return until the dialog is closed.
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormGrupyElem&>(d);
    checkRows(form, {1, 3});
    form.SpeedButtonPolacz->click();
    // Merging A and C removes both; B moves up to number 1 and the merged group comes last.
    EXPECT_EQ(form.CheckListBox->count(), 3);  // "0.Luźne", "1.B", "2.Połączona"
    EXPECT_EQ(form.CheckListBox->item(2)->text(), QString::fromUtf8("2.Połączona"));
    form.ButtonOK->click();
  });
  StartGroupPick(*state, window, ui);
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(script.answered().size(), 1);
  // The loose row has no record of its own, so three rows in the list leave two names in the job.
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "Połączona"}));
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(state->data.ChosenGroups.empty());
}

TEST_F(GroupManagerDialog, NewGroupClosesTheManagerAndStartsThePick) {
  ModalDialogScript script;
  script.thenPress("SpeedButtonNowa");
  StartGroupPick(*state, window, ui);
  EXPECT_TRUE(script.unanswered().isEmpty());
  // The pick is active after the manager has closed, with the new group still pending.
  EXPECT_TRUE(state->pick.PickActive);
  EXPECT_TRUE(state->flags.GroupPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz grupę");
}

}  // namespace
}  // namespace tarvo
