#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/core/file_system.h"
#include "vavez/selection/fragments.h"
#include "vavez/selection/tests/fragment_fixture.h"

namespace tarvo::test {
namespace {

using Nodes = std::set<int>;

// A chain 1..6 in XZ; bar i runs from node i to i + 1 with these materials
// and sections. Material 4 ("M4") is used by no bar; node 7 is of no bar.
constexpr int kMaterials[] = {1, 2, 3, 1, 2};
constexpr int kSections[] = {1, 2, 1, 3, 2};

class ListFragment : public FragmentTest {
 protected:
  void SetUp() override {
    JobBuilder b(temp.path(), "RAMA", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.header().viewMatrix = {1, 0, 0, 0, 0, 1, 0, 1, 0};
    b.header().fillFactor = 0.85f;
    for (int i = 1; i <= 4; ++i) {
      TMaterialRec m;
      m.name = "M" + std::to_string(i);
      b.material(m);
    }
    for (int i = 1; i <= 3; ++i) b.section("S" + std::to_string(i), 10, 100);
    for (int i = 0; i < 6; ++i) b.node(i, 0, i % 2);
    b.node(9, 0, 9);
    for (int i = 1; i < 6; ++i) b.bar(i, i + 1, kMaterials[i - 1], kSections[i - 1]);
    TSupportRec support;
    support.node = 1;
    b.append("POD", support);
    load(b);
  }
  // The dialog answers "Pokaż" with these checks and choice.
  void answer(std::vector<std::uint8_t> checks, bool keep) {
    window.listDialog = [checks, keep](FragmentListChoice& choice) {
      choice.checks = checks;
      choice.keep = keep;
      return true;
    };
  }
};

TEST_F(ListFragment, ChecksStartFullForMaterialsFirstForSectionsThenAsLastConfirmed) {
  window.listDialog = nullptr;  // "Anuluj"
  FragmentByMaterials(c);
  FragmentBySections(c);
  ASSERT_EQ(window.listsShown.size(), 2u);
  EXPECT_EQ(window.listsShown[0].items, (std::vector<std::string>{"1.M1", "2.M2", "3.M3", "4.M4"}));
  EXPECT_EQ(window.listsShown[0].checks, (std::vector<std::uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(window.listsShown[1].items, (std::vector<std::string>{"1.S1", "2.S2", "3.S3"}));
  EXPECT_EQ(window.listsShown[1].checks, (std::vector<std::uint8_t>{1, 0, 0}));

  answer({0, 1, 0, 1}, true);
  FragmentByMaterials(c);
  answer({0, 1, 1}, true);
  FragmentBySections(c);
  window.listDialog = nullptr;
  FragmentByMaterials(c);
  FragmentBySections(c);
  EXPECT_EQ(window.listsShown[4].checks, (std::vector<std::uint8_t>{0, 1, 0, 1}));
  EXPECT_EQ(window.listsShown[5].checks, (std::vector<std::uint8_t>{0, 1, 1}));
}

TEST_F(ListFragment, MaterialsKeptOrRemoved) {
  struct Case {
    bool keep;
    Nodes bars, nodes;
  } cases[] = {
      {true, {1, 3, 4}, {1, 2, 3, 4, 5}},
      {false, {2, 5}, {2, 3, 5, 6}},
  };
  for (const Case& k : cases) {
    // Whatever the previous fragment was.
    StartFragmentByWindow(c);
    s.pick.PickedItems = {5, 6};
    chooseKeepOrRemove(c, KeepOrRemove::Keep);
    answer({1, 0, 1, 0}, k.keep);
    FragmentByMaterials(c);
    EXPECT_EQ(drawnBars(), k.bars);
    EXPECT_EQ(shownNodes(), k.nodes);
    EXPECT_EQ(s.data.FragmentKind, 7);
    EXPECT_EQ(s.fragment.ZostawFrag, k.keep);
    EXPECT_EQ(s.fragment.MaterialFragmentChecks, (std::vector<std::uint8_t>{1, 0, 1, 0}));
  }
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListFragment, AMaterialNoBarUsesEmptiesTheViewAndSaysSo) {
  answer({0, 0, 0, 1}, true);
  FragmentByMaterials(c);
  EXPECT_TRUE(shownNodes().empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "INFORMACJA");
  EXPECT_EQ(ui.messages()[0].text, "Materiały nie używane");
}

TEST_F(ListFragment, CancelLeavesTheViewButSetsTheKind) {
  const auto before = s.store.NodeVisible();
  window.listDialog = nullptr;
  FragmentByMaterials(c);
  EXPECT_EQ(s.store.NodeVisible(), before);
  EXPECT_EQ(s.data.FragmentKind, 7);
  EXPECT_TRUE(s.fragment.FragmentHistory.empty());
}

TEST_F(ListFragment, OneSectionKeptOpensTheBrowserWhichWraps) {
  answer({0, 1, 0}, true);
  FragmentBySections(c);
  EXPECT_EQ(drawnBars(), (Nodes{2, 5}));
  EXPECT_TRUE(window.browserShown);
  EXPECT_EQ(window.browserLabel, "2.S2");
  EXPECT_EQ(s.data.ShownSection, 2);
  EXPECT_EQ(s.pick.WorkingNodes, (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(s.store.BarPickable(), (std::vector<std::uint8_t>{0, 1, 0, 0, 1}));

  struct Step {
    SectionStep step;
    int section;
    std::vector<std::int32_t> bars;
  } steps[] = {{SectionStep::Next, 3, {4}}, {SectionStep::Next, 1, {1, 3}}, {SectionStep::Previous, 3, {4}}};
  const std::size_t stored = s.fragment.FragmentHistory.size();
  for (const Step& k : steps) {
    StepFragmentSection(c, k.step);
    EXPECT_EQ(s.fragment.FragmentSection, k.section);
    EXPECT_EQ(s.data.ShownSection, k.section);
    EXPECT_EQ(window.browserLabel, std::to_string(k.section) + ".S" + std::to_string(k.section));
    EXPECT_EQ(s.pick.WorkingNodes, k.bars);
    const Nodes drawn = drawnBars();
    EXPECT_EQ(std::vector<std::int32_t>(drawn.begin(), drawn.end()), k.bars);
  }
  EXPECT_EQ(s.fragment.FragmentHistory.size(), stored);

  // Two sections kept: no browser.
  answer({1, 1, 0}, true);
  FragmentBySections(c);
  EXPECT_FALSE(window.browserShown);
  EXPECT_EQ(drawnBars(), (Nodes{1, 2, 3, 5}));
}

// Every step, one after another, leaves every file of the job as it was.
TEST_F(ListFragment, NoStepTouchesTheJobFiles) {
  auto snapshot = [&] {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
      auto bytes = readWholeFile(entry.path());
      EXPECT_TRUE(bytes.isOk());
      if (bytes) files[entry.path().filename().string()] = *bytes;
    }
    return files;
  };
  const auto before = snapshot();
  ASSERT_GE(before.size(), 5u);
  s.data.BarSwitchedOffInScheme = {1, 0, 0, 0, 0};
  window.coordinateDialog = [](CoordinateBoxChoice& box) {
    box.minimumText = {"0 m", "0 m", "0 m"};
    box.maximumText = {"3 m", "0 m", "1 m"};
    box.toleranceText = {"0.01 m", "0.01 m", "0.01 m"};
    return true;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"window", [&] { StartFragmentByWindow(c); s.pick.PickedItems = {1, 2, 3, 4}; chooseKeepOrRemove(c, KeepOrRemove::Remove); }},
      {"coordinates", [&] { FragmentByCoordinates(c); }},
      {"materials", [&] { answer({1, 1, 0, 0}, true); FragmentByMaterials(c); }},
      {"sections", [&] { answer({1, 0, 0}, true); FragmentBySections(c); }},
      {"browser", [&] { StepFragmentSection(c, SectionStep::Next); }},
      {"supports", [&] { FragmentBySupports(c); }},
      {"scheme", [&] { ShowSchemeStructure(c); }},
      {"removed", [&] { ShowRemovedPart(c); }},
      {"toggle", [&] { ToggleWholeFragment(c); }},
      {"undo", [&] { UndoFragment(c); }},
      {"whole", [&] { ShowWholeModel(c); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_EQ(snapshot(), before) << name;
  }
}

}  // namespace
}  // namespace tarvo::test
