// "Tabela wykluczeń" offscreen on the working copy of a set.

#include "postra/window/t_form_warunek.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "postra/window/list_picture.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/tests/printed_pdf.h"
#include "tests/support/temp_folder.h"
#include "postra/core/combination/set_editing.h"
#include "postra/window/tests/set_dialog_job.h"

namespace tarvo::test {
namespace {

// Loads a set of six variants and lets the tests tick its exclusion table, then read the result
// from the edited records rather than from the widgets.
class FormWarunek : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Six variants; `groups` gives variant v (index v - 1) its group bytes.
  void open(const std::vector<std::array<std::uint8_t, 4>>& groups = {}) {
    auto records = permanentRecords(6);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      records[i].exclusionGroups = groups[i];
      // A variant with a nonzero group byte is made conditional (3); the others keep the permanent
      // attribute from permanentRecords.
      if (groups[i] != std::array<std::uint8_t, 4>{}) records[i].attribute = 3;
    }
    s.open(6, 0, records);
    // Loading also derives ExclusionGroupCount from the group bytes, so a test that wants another
    // count must set it after open(). A failed assertion here leaves only this helper, not the
    // calling test.
    ASSERT_TRUE(LoadSetRecords(s.run.state).isOk());
  }
  void tick(TFormWarunek& form, int group, int variant) {
    // Groups and variants count from 1, the widgets from 0: group 3, variant 4 is row 3 of list 2.
    form.CheckListBox[group - 1]->item(variant - 1)->setCheckState(Qt::Checked);
  }
  std::vector<std::uint8_t> attributes() const {
    std::vector<std::uint8_t> out;
    for (const auto& r : s.run.state.dialogs.EditedSetRecords) out.push_back(r.attribute);
    return out;
  }
  const TLoadSchemeRec& record(int v) const { return s.run.state.dialogs.EditedSetRecords[v - 1]; }
  SetDialogJob s;
};

TEST_F(FormWarunek, ASetWithoutGroupsShowsOneEmptyColumn) {
  open();
  // Asks for one column beyond the existing groups; with no groups yet, that gives the single
  // empty one.
  s.run.state.dialogs.AddExclusionGroup = true;
  TFormWarunek form(s.run.state, s.run.context);
  EXPECT_EQ(form.windowTitle().toStdString(), "Tabela wykluczeń");
  EXPECT_EQ(form.shownColumns(), 1);
  EXPECT_TRUE(form.Label[0]->isVisibleTo(&form));
  EXPECT_EQ(form.Label[0]->text().toStdString(), "Grupa 1");
  // The number takes two places, hence the space in "Grupa 1" and none in "Grupa10". The labels of
  // hidden columns exist and are filled too.
  EXPECT_EQ(form.Label[9]->text().toStdString(), "Grupa10");
  // The form is not shown, so visibility is asked relative to it; isVisible() would be false for
  // every child.
  EXPECT_FALSE(form.CheckListBox[1]->isVisibleTo(&form));
  // Object names do not follow the array index, so code should reach these buttons through the
  // array.
  EXPECT_EQ(form.SpeedButtonZ[0]->objectName().toStdString(), "SpeedButton12");
  EXPECT_EQ(form.ListBoxWar->item(0)->text().toStdString(), "1.W1");
  EXPECT_FALSE(form.SpeedButtonNowa->isEnabled());
  tick(form, 1, 2);
  // One ticked variant excludes nothing; a new group is offered only once the current one has two.
  EXPECT_FALSE(form.SpeedButtonNowa->isEnabled());
  tick(form, 1, 4);
  EXPECT_TRUE(form.SpeedButtonNowa->isEnabled());
  EXPECT_TRUE(form.SpeedButton[0]->isEnabled());
  // The panel follows the columns.
  EXPECT_EQ(form.Panel1->x(), form.Bevel1->x() + 8);
  // The form's width is derived from the panel, which itself hangs on the bevel, so a change in
  // the number of columns has to move all three.
  EXPECT_EQ(form.width(), form.Panel1->x() + form.Panel1->width() + 12);
}

TEST_F(FormWarunek, StoringDropsSingleTicksAndRenumbersTheGroups) {
  // Variant 5 conditional in group 1, ticked nowhere: becomes Stały.
  open({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}});
  s.run.state.dialogs.AddExclusionGroup = false;
  // Overrides the count of 1 that loading derived, so that three columns show without an extra
  // one.
  s.run.state.dialogs.ExclusionGroupCount = 3;
  TFormWarunek form(s.run.state, s.run.context);
  EXPECT_EQ(form.shownColumns(), 3);
  form.CheckListBox[0]->item(4)->setCheckState(Qt::Unchecked);
  tick(form, 1, 1);
  tick(form, 1, 2);
  tick(form, 2, 3);  // alone: dropped with its warning
  tick(form, 3, 2);
  tick(form, 3, 4);
  form.ButtonOKClick();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  EXPECT_EQ(s.run.texts(), (std::vector<std::string>{"UWAGA Grupa nr 2 nie może zawierać / jednego wariantu"}));
  // Variants 1, 2 and 4 remain in a group and are conditional (3). Variant 3 lost its only tick
  // with group 2, and variant 5 was unticked, so both end as permanent (1).
  EXPECT_EQ(attributes(), (std::vector<std::uint8_t>{3, 3, 1, 3, 1, 1}));
  EXPECT_EQ(record(1).exclusionGroups, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
  // With group 2 dropped, group 3 moves down to 2. Variant 2, ticked in groups 1 and 3, is
  // therefore stored as 1, 2, filled from the left with zeros behind.
  EXPECT_EQ(record(2).exclusionGroups, (std::array<std::uint8_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(record(4).exclusionGroups, (std::array<std::uint8_t, 4>{2, 0, 0, 0}));
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 2);
}

TEST_F(FormWarunek, FiveColumnsWarnOnceAndTenGroupsStayTen) {
  open();
  s.run.state.dialogs.ExclusionGroupCount = 5;
  TFormWarunek form(s.run.state, s.run.context);
  // A record has four group bytes, so a fifth group does not fit. Three variants break the limit
  // here, yet the warning must come once, not per variant.
  for (int g = 1; g <= 5; ++g) {
    tick(form, g, 1);
    tick(form, g, 2);
    tick(form, g, 3);
  }
  form.ButtonOKClick();
  EXPECT_EQ(s.run.texts(),
            (std::vector<std::string>{"UWAGA Jeden wariant nie może należeć do / więcej niż czterech różnych grup"}));
  // The first four groups are kept and the fifth is left out.
  EXPECT_EQ(record(1).exclusionGroups, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 5);

  s.run.state.dialogs.ExclusionGroupCount = 10;
  // An extra column is requested on top of ten groups, but ten is the limit, so none is added.
  s.run.state.dialogs.AddExclusionGroup = true;
  TFormWarunek ten(s.run.state, s.run.context);
  EXPECT_EQ(ten.shownColumns(), 10);
  EXPECT_TRUE(ten.CheckListBox[9]->isVisibleTo(&ten));
}

TEST_F(FormWarunek, NowaGrupaStoresAndAddsAColumnWhichAnulujKeeps) {
  open({{1, 0, 0, 0}, {1, 0, 0, 0}});
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 1);
  TFormWarunek form(s.run.state, s.run.context);
  tick(form, 1, 3);
  // The ticks are stored before the column is added; that is why variant 3 is still ticked in
  // group 1 and already in the edited records.
  form.SpeedButtonNowaClick();
  EXPECT_EQ(form.shownColumns(), 2);
  EXPECT_EQ(form.CheckListBox[0]->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(form.CheckListBox[1]->item(2)->checkState(), Qt::Unchecked);
  // The argument is the group number counted from 1, so this fills the column at index 1.
  form.SpeedButtonZClick(2);
  EXPECT_EQ(form.CheckListBox[1]->item(0)->checkState(), Qt::Checked);
  form.ButtonAnuluj->click();
  // Anuluj does not take back what the new-group button has already stored.
  EXPECT_EQ(record(3).exclusionGroups, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
}

TEST_F(FormWarunek, GroupBytesAboveTenAreNoGroups) {
  open({{200, 0, 0, 0}, {3, 0, 0, 0}});
  // The count is the highest valid group number, not the number of groups in use: 200 is ignored
  // and 3 gives three columns, although groups 1 and 2 are empty.
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 3);
  TFormWarunek form(s.run.state, s.run.context);
  EXPECT_EQ(form.shownColumns(), 3);
  EXPECT_EQ(form.CheckListBox[2]->item(1)->checkState(), Qt::Checked);
}

TEST_F(FormWarunek, ListaShowsTheGroupInTheListWindow) {
  open({{1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}});
  TFormWarunek form(s.run.state, s.run.context);
  ModalDialogScript script;
  script.then([this](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Warianty grupy wykluczeń nr: 1");
    // The group's variants are handed to the list window through this shared field, so it can only
    // be checked while the list is open.
    EXPECT_EQ(s.run.state.variants.ParsedNumbers, (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(s.run.state.later.GroupListMode);
    EXPECT_EQ(s.run.state.lists.ListPairMode, false);
    auto* numbers = d.findChild<QWidget*>("CheckBoxNumery");
    EXPECT_FALSE(numbers->isVisibleTo(&d));
    // The list is printed, saved and copied like every other.
    auto& list = dynamic_cast<TFormListy&>(d);
    for (QWidget* b : std::initializer_list<QWidget*>{list.LabelDrukuj, list.LabelZapisz, list.SpeedButtonSchowek})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Replaces the file dialog, which would otherwise wait for an answer.
    list.chooseSaveFile = [this] { return s.job.dir() / "GRUPA.TXT"; };
    list.LabelZapiszClick();
    list.SpeedButtonSchowekClick();
    listPrinter().makePrinter = [this] { return makePdfPrinter((s.job.dir() / "grupa.pdf").string(), 300); };
    // Printing opens a second dialog from within the first one's callback, so it needs its own
    // script, set up before the call.
    ModalDialogScript print;
    print.thenPress("ButtonOK");
    list.DrukujListeClick();
    // The printer hook lives outside the form, and the lambda captures this fixture; left in
    // place, it would outlive the test.
    listPrinter().makePrinter = {};
    pressButton(d, "ButtonOK");
  });
  form.SpeedButtonListaClick(1);
  // Proves that the callback ran; without it, the checks inside could be skipped unnoticed.
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(s.run.ui.messages().empty());
  const auto saved = readBytes(s.job.dir() / "GRUPA.TXT");
  const std::string file(saved.begin(), saved.end());
  // The search text stops before the accented letter, so the check does not depend on how the file
  // encodes it.
  EXPECT_NE(file.find("Warianty grupy wyklucze"), std::string::npos) << file;
  EXPECT_NE(file.find("W3"), std::string::npos) << file;
  const std::string copied = QApplication::clipboard()->text().toStdString();
  // rfind at position 0 tests for a prefix: the clipboard text must begin with the title and a CR
  // LF line end.
  EXPECT_EQ(copied.rfind("Warianty grupy wykluczeń nr: 1\r\n", 0), 0u) << copied;
  EXPECT_EQ(pdfPages(s.job.dir() / "grupa.pdf"), 1);
  EXPECT_NE(pdfText(s.job.dir() / "grupa.pdf").find("W3"), std::string::npos);
  // Closing the list must empty the numbers and clear the mode, so that neither carries over to a
  // later list.
  EXPECT_TRUE(s.run.state.variants.ParsedNumbers.empty());
  EXPECT_FALSE(s.run.state.later.GroupListMode);
}

}  // namespace
}  // namespace tarvo::test
