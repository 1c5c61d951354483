#include "vavez/selection/element_groups.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/selection/tests/groups_fixture.h"

namespace tarvo {
namespace {

using test::check;
using test::texts;

class ElementGroups : public test::GroupsJob {};

TEST_F(ElementGroups, FirstGroupIsPickedThenListedAfterTheLooseBars) {
  load({0, 0, 0, 0, 0}, {});
  StartGroupPick(*state, window, ui);
  EXPECT_EQ(window.managerOpenings, 0);
  EXPECT_TRUE(state->flags.GroupPending);
  EXPECT_TRUE(state->pick.PickElements);
  EXPECT_TRUE(state->pick.PickActive);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz grupę");
  EXPECT_EQ(store().BarPickable(), store().BarVisible());
  EXPECT_EQ(window.mainButtons.back(), std::make_pair(false, false));

  std::vector<std::string> listed;
  window.onGroupManager = [&](GroupManager& m) {
    listed = texts(m.items);
    m.ButtonOKClick();
  };
  state->pick.PickedItems = {2, 3, 4};
  ApplyGroupPick(*state, window, ui);
  EXPECT_EQ(groupNames(), (std::vector<std::string>{"Nowa-belki"}));
  EXPECT_EQ(groupsInMemory(), (std::vector<int>{0, 1, 1, 1, 0}));
  EXPECT_EQ(groupsOnDisk(), (std::vector<int>{0, 1, 1, 1, 0}));
  EXPECT_EQ(listed, (std::vector<std::string>{"0.Luźne", "1.Nowa-belki"}));
  EXPECT_FALSE(state->flags.GroupPending);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_EQ(store().GroupCount(), 1);
  EXPECT_EQ(window.mainButtons.back(), std::make_pair(true, true));
}

TEST_F(ElementGroups, EmptyPickCreatesNothingAndThePickGoesOn) {
  load({0, 0, 0}, {});
  StartGroupPick(*state, window, ui);
  ApplyGroupPick(*state, window, ui);
  EXPECT_FALSE(store().job.exists("GRP"));
  EXPECT_TRUE(state->pick.PickActive);
  EXPECT_TRUE(state->flags.GroupPending);
  EXPECT_EQ(window.managerOpenings, 0);
}

TEST_F(ElementGroups, NewGroupOfAllBarsOfTheOnlyGroupBecomesGroupOne) {
  load({1, 1, 0}, {"Słupy"});
  state->flags.GroupPending = true;
  state->pick.PickedItems = {1, 2};
  ApplyGroupPick(*state, window, ui);
  EXPECT_EQ(groupNames(), (std::vector<std::string>{"Nowa-belki"}));
  EXPECT_EQ(groupsOnDisk(), (std::vector<int>{1, 1, 0}));
}

TEST_F(ElementGroups, MergeOfTheFirstAndThirdOfFourGoesLast) {
  load({1, 2, 3, 4, 1}, {"A", "B", "C", "D"});
  GroupManager m(*state, window, ui);
  m.FormCreate();
  ASSERT_EQ(texts(m.items), (std::vector<std::string>{"1.A", "2.B", "3.C", "4.D"}));
  check(m, {0, 2});
  m.CheckListBoxClick();
  m.SpeedButtonPolaczClick();
  EXPECT_EQ(groupNames(), (std::vector<std::string>{"B", "D", "Połączona"}));
  EXPECT_EQ(groupsOnDisk(), (std::vector<int>{3, 1, 3, 2, 3}));
  EXPECT_EQ(groupsInMemory(), groupsOnDisk());
  EXPECT_EQ(texts(m.items), (std::vector<std::string>{"1.B", "2.D", "3.Połączona"}));
  EXPECT_TRUE(state->data.ChosenGroups.empty());
}

TEST_F(ElementGroups, RenameIsWrittenOnlyByOk) {
  load({1, 2}, {"A", "B"});
  const auto before = test::readBytes(store().job.path("GRP"));
  for (bool ok : {false, true}) {
    GroupManager m(*state, window, ui);
    m.FormCreate();
    check(m, {1});
    window.renames = {"Rygle"};
    m.SpeedButtonNazwaClick();
    EXPECT_EQ(window.captions.back(), "Opis grupy elementów");
    EXPECT_EQ(m.items[1].text, "2.Rygle");
    if (ok) m.ButtonOKClick();
    else m.SpeedButtonAnulujClick();
    EXPECT_EQ(groupNames(), ok ? (std::vector<std::string>{"A", "Rygle"}) : (std::vector<std::string>{"A", "B"}));
    if (!ok) {
      EXPECT_EQ(test::readBytes(store().job.path("GRP")), before);
    }
  }
}

TEST_F(ElementGroups, NamesAreCutToEightyCharactersOfTheCodePage) {
  load({1}, {"A"});
  GroupManager m(*state, window, ui);
  m.FormCreate();
  std::string polish;
  for (int i = 0; i < 45; ++i) polish += "łą";  // 90 characters, 180 UTF-8 bytes
  m.items[0].text = "1." + polish;
  m.ButtonOKClick();
  EXPECT_EQ(groupNames(), (std::vector<std::string>{cutToCharacters(polish, 80)}));
}

TEST_F(ElementGroups, ResetDeletesTheGroupsOnDisk) {
  load({1, 2, 0}, {"A", "B"});
  GroupManager m(*state, window, ui);
  m.FormCreate();
  EXPECT_TRUE(m.resetEnabled());
  m.SpeedButtonResetClick();
  EXPECT_EQ(m.end, GroupManagerEnd::Abort);
  EXPECT_FALSE(store().job.exists("GRP"));  // the fragment menu offers no groups fragment now
  EXPECT_EQ(groupsOnDisk(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(store().GroupCount(), 0);
}

TEST_F(ElementGroups, NewGroupWithHiddenBarsAsksToPurgeThem) {
  for (bool yes : {false, true}) {
    load({1, 1, 0}, {"A"});
    store().hideBar(3);
    ui.addAnswer(yes);
    window.onGroupManager = [](GroupManager& m) { m.SpeedButtonNowaClick(); };
    StartGroupPick(*state, window, ui);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "Czy skasować ukryte elementy?");
    EXPECT_EQ(state->pick.PickActive, yes) << yes;
    EXPECT_EQ(store().BarTable().size(), yes ? 2u : 3u);
  }
}

TEST_F(ElementGroups, EnablingFollowsTheChecks) {
  load({1, 2, 3}, {"A", "B", "C"});
  struct Case {
    std::initializer_list<int> checked;
    bool clicked;
    bool polacz, nazwa, zamien;
  };
  for (const Case& c : {Case{{}, false, false, false, false}, Case{{0}, false, false, true, false},
                        Case{{0}, true, false, true, true}, Case{{0, 2}, true, true, false, true},
                        Case{{0, 1, 2}, true, true, false, true}}) {
    GroupManager m(*state, window, ui);
    m.FormCreate();
    check(m, c.checked);
    if (c.clicked) m.CheckListBoxClick();
    EXPECT_EQ(m.polaczEnabled(), c.polacz) << c.checked.size();
    EXPECT_EQ(m.nazwaEnabled(), c.nazwa) << c.checked.size();
    EXPECT_EQ(m.kolejnaEnabled(), c.nazwa) << c.checked.size();
    EXPECT_EQ(m.zamienEnabled(), c.zamien) << c.checked.size();
    EXPECT_EQ(m.rysEnabled(), c.zamien) << c.checked.size();
    EXPECT_TRUE(m.resetEnabled());
  }
}

TEST_F(ElementGroups, ClickPreviewsTheCheckedGroupsAndNextWrapsAround) {
  load({1, 2, 0}, {"A", "B"});
  GroupManager m(*state, window, ui);
  m.FormCreate();
  ASSERT_EQ(texts(m.items), (std::vector<std::string>{"0.Luźne", "1.A", "2.B"}));
  check(m, {2, 0});
  m.CheckListBoxClick();
  EXPECT_EQ(state->data.ChosenGroups, (std::vector<std::uint8_t>{0, 2}));
  check(m, {2});
  m.SpeedButtonKolejnaClick();
  EXPECT_TRUE(m.items[0].checked);
  EXPECT_FALSE(m.items[2].checked);
  EXPECT_EQ(m.selected, 0);
  m.SpeedButtonZamienClick();
  EXPECT_EQ(state->data.ChosenGroups, (std::vector<std::uint8_t>{1, 2}));
  m.FormDestroy();
  EXPECT_TRUE(state->data.ChosenGroups.empty());
}

// Bars 1..255 each alone in groups 1..255, bar 256 in none.
class FullGroups : public ElementGroups {
 protected:
  void SetUp() override {
    std::vector<int> groups;
    std::vector<std::string> names;
    for (int g = 1; g <= 255; ++g) {
      groups.push_back(g);
      names.push_back(std::string("G").append(std::to_string(g)));
    }
    groups.push_back(0);
    load(groups, names);
  }
};

TEST_F(FullGroups, NewGroupThatEmptiesNoGroupIsRefusedAndNothingChanges) {
  const auto before = test::folderContents(temp.path());
  const auto inMemory = groupsInMemory();
  state->flags.GroupPending = true;
  state->pick.PickActive = true;
  state->pick.PickedItems = {256};
  ApplyGroupPick(*state, window, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("255"), std::string::npos);
  EXPECT_EQ(test::folderContents(temp.path()), before);
  EXPECT_EQ(groupsInMemory(), inMemory);
  EXPECT_EQ(store().GroupCount(), 255);
}

TEST_F(FullGroups, NewGroupTakingAWholeGroupAndAMergeWork) {
  state->pick.PickedItems = {1, 256};
  ApplyGroupPick(*state, window, ui);
  auto names = groupNames();
  ASSERT_EQ(names.size(), 255u);
  EXPECT_EQ(names.front(), "G2");
  EXPECT_EQ(names.back(), "Nowa-belki");
  auto disk = groupsOnDisk();
  EXPECT_EQ(disk[0], 255);
  EXPECT_EQ(disk[1], 1);
  EXPECT_EQ(disk[255], 255);

  GroupManager m(*state, window, ui);
  m.FormCreate();
  check(m, {0, 1});  // "1.G2" and "2.G3"
  m.SpeedButtonPolaczClick();
  EXPECT_TRUE(ui.messages().empty());
  names = groupNames();
  ASSERT_EQ(names.size(), 254u);
  EXPECT_EQ(names.back(), "Połączona");
  disk = groupsOnDisk();
  EXPECT_EQ(disk[1], 254);
  EXPECT_EQ(disk[2], 254);
  EXPECT_EQ(disk[3], 1);  // G4 was 3 after the pick, 1 after the merge
  EXPECT_EQ(disk[0], 253);
}

TEST_F(ElementGroups, FailedWriteLeavesFilesAndModelAsTheyWere) {
  load({1, 1, 2}, {"A", "B"});
  const auto before = test::folderContents(temp.path());
  const auto inMemory = groupsInMemory();
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Write, 2);
  ScopedFileSystem use(fs);
  state->pick.PickedItems = {1, 2};
  ApplyGroupPick(*state, window, ui);
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(test::folderContents(temp.path()), before);
  EXPECT_EQ(groupsInMemory(), inMemory);
  EXPECT_EQ(store().GroupCount(), 2);
}

}  // namespace
}  // namespace tarvo
