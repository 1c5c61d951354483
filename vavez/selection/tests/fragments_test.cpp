#include "vavez/selection/fragments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/file_system.h"
#include "vavez/selection/tests/fragment_fixture.h"

namespace tarvo::test {
namespace {

using Nodes = std::set<int>;

// A zig-zag chain in XZ, nodes 1..6 with bars 1-2 .. 5-6, and node 7 of no
// bar.
class ChainFragment : public FragmentTest {
 protected:
  void SetUp() override {
    JobBuilder b(temp.path(), "RAMA", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.header().viewMatrix = {1, 0, 0, 0, 0, 1, 0, 1, 0};
    b.header().fillFactor = 0.85f;
    b.header().pickTolerance = 0.01f;
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 6; ++i) b.node(i, 0, i % 2);
    b.node(9, 0, 9);
    for (int i = 1; i < 6; ++i) b.bar(i, i + 1);
    load(b);
  }
  void windowStep(std::initializer_list<int> picked, KeepOrRemove choice) {
    StartFragmentByWindow(c);
    s.pick.PickedItems = picked;
    chooseKeepOrRemove(c, choice);
  }
};

TEST_F(ChainFragment, WholeModelLeavesOutANodeOfNoBar) {
  windowStep({7}, KeepOrRemove::Keep);
  ASSERT_EQ(shownNodes(), (Nodes{7}));
  ShowWholeModel(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(window.panels[7], "Cały");
  EXPECT_EQ(s.data.FragmentKind, 0);
}

TEST_F(ChainFragment, WindowKeepsOrRemovesThePickedNodes) {
  struct Case {
    KeepOrRemove choice;
    Nodes nodes;
    Nodes bars;
  } cases[] = {
      {KeepOrRemove::Keep, {1, 2, 3, 4, 5}, {1, 2, 3, 4}},
      // Bar 5-6 stays with both nodes; nodes 1..4 lose every bar.
      {KeepOrRemove::Remove, {5, 6}, {5}},
  };
  for (const Case& k : cases) {
    ShowWholeModel(c);
    windowStep({1, 2, 3, 4, 5}, k.choice);
    EXPECT_EQ(shownNodes(), k.nodes);
    EXPECT_EQ(drawnBars(), k.bars);
    EXPECT_EQ(s.data.FragmentKind, 1);
    EXPECT_FALSE(s.pick.PickActive);
    EXPECT_FALSE(s.flags.FragmentPickPending);
    EXPECT_EQ(s.fragment.FragmentHistory.size(), 1u);
  }
}

TEST_F(ChainFragment, AWindowThatPicksNothingChangesNothing) {
  ShowWholeModel(c);
  const auto before = s.store.NodeVisible();
  windowStep({}, KeepOrRemove::Keep);
  EXPECT_EQ(s.store.NodeVisible(), before);
  EXPECT_TRUE(s.fragment.FragmentHistory.empty());
  EXPECT_TRUE(s.pick.PickActive);
  EXPECT_TRUE(s.flags.FragmentPickPending);
}

TEST_F(ChainFragment, FinishingAWindowPickLeavesTheViewAndTheKind) {
  ShowWholeModel(c);
  const auto before = s.store.NodeVisible();
  StartFragmentByWindow(c);
  EXPECT_TRUE(s.flags.FragmentPickPending);
  EXPECT_EQ(s.store.NodePickable(), std::vector<std::uint8_t>(7, 1));
  ZakonczWybor(s, pick, ui);
  EXPECT_EQ(s.data.FragmentKind, 1);
  EXPECT_EQ(s.store.NodeVisible(), before);
  EXPECT_FALSE(s.flags.FragmentPickPending);
  EXPECT_TRUE(s.fragment.FragmentHistory.empty());
}

TEST_F(ChainFragment, RemovedPartTwiceReturnsToTheFragment) {
  windowStep({1, 2, 3}, KeepOrRemove::Keep);
  ShowRemovedPart(c);
  EXPECT_EQ(shownNodes(), (Nodes{3, 4, 5, 6}));
  EXPECT_EQ(drawnBars(), (Nodes{3, 4, 5}));
  ShowRemovedPart(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3}));
  EXPECT_EQ(drawnBars(), (Nodes{1, 2}));
  EXPECT_EQ(s.fragment.FragmentHistory.size(), 1u);
}

TEST_F(ChainFragment, ShowWholeTogglesItsCaptionAndReopensTheMenu) {
  windowStep({1, 2, 3}, KeepOrRemove::Keep);
  ShowFragmentMenu(c);
  ASSERT_EQ(window.menusOpened.size(), 1u);
  ToggleWholeFragment(c);
  EXPECT_TRUE(s.data.WholeModelOutline);
  EXPECT_EQ(window.captions["PokazCalyFrag"], "Pokaz fragment");
  ASSERT_EQ(window.menusOpened.size(), 2u);
  EXPECT_EQ(window.menusOpened[1], (ScreenPoint{40, 50}));
  ToggleWholeFragment(c);
  EXPECT_FALSE(s.data.WholeModelOutline);
  EXPECT_EQ(window.captions["PokazCalyFrag"], "Pokaz cały");
  EXPECT_EQ(window.menusOpened.size(), 2u);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3}));
}

TEST_F(ChainFragment, ThreeStepsAndThreeUndos) {
  ShowWholeModel(c);
  windowStep({1, 2, 3, 4, 5}, KeepOrRemove::Keep);
  windowStep({1, 2, 3, 4}, KeepOrRemove::Keep);
  windowStep({1, 2}, KeepOrRemove::Keep);
  UndoFragment(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4}));
  EXPECT_EQ(drawnBars(), (Nodes{1, 2, 3}));
  UndoFragment(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5}));
  EXPECT_TRUE(fragmentMenuFor(s).visible("CofnijF"));
  UndoFragment(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.data.FragmentKind, 0);
  EXPECT_FALSE(fragmentMenuFor(s).visible("CofnijF"));
}

TEST_F(ChainFragment, UndoAfterANodeWasAddedShowsTheWholeModel) {
  windowStep({1, 2, 3, 4}, KeepOrRemove::Keep);
  windowStep({1, 2}, KeepOrRemove::Keep);
  s.store.appendNode({7, 0, 0});
  TBarRec bar;
  bar.firstNode = 6;
  bar.secondNode = 8;
  s.store.appendBar(bar);
  UndoFragment(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5, 6, 8}));
  EXPECT_TRUE(s.fragment.FragmentHistory.empty());
  EXPECT_EQ(s.data.FragmentKind, 0);
}

TEST_F(ChainFragment, CoordinateBoxIncludesItsBoundsAndTheXZRowsAreOffered) {
  // Nodes at X 0..5; X from 0 to 3 with dX 1 keeps X = 4 = Xmax + dX.
  CoordinateBoxChoice seen;
  window.coordinateDialog = [&](CoordinateBoxChoice& box) {
    seen = box;
    box.minimumText = {"0 m", "0 m", "0 m"};
    box.maximumText = {"3 m", "0 m", "9 m"};
    box.toleranceText = {"1 m", "0.01 m", "0.01 m"};
    return true;
  };
  FragmentByCoordinates(c);
  EXPECT_EQ(seen.rowShown, (std::array<bool, 3>{true, false, true}));
  EXPECT_DOUBLE_EQ(seen.maximum[0], 5);  // of the shown nodes
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.data.FragmentKind, 3);
}

TEST_F(ChainFragment, CoordinateRowsFollowTheModelKind) {
  struct Case {
    int kind;
    int inXZ;
    std::array<bool, 3> rows;
  } cases[] = {{3, 0, {true, false, false}}, {4, 1, {true, false, true}}, {4, 0, {true, true, false}},
               {1, 1, {true, false, true}},  {5, 0, {true, true, false}},  {7, 0, {true, true, false}},
               {6, 0, {true, true, true}},   {2, 0, {true, true, true}}};
  for (const Case& k : cases) {
    TJobHeaderRec h;
    h.modelKind = static_cast<std::uint8_t>(k.kind);
    h.planeInXZ = static_cast<std::uint8_t>(k.inXZ);
    EXPECT_EQ(coordinateRowsFor(h), k.rows) << "kind " << k.kind;
  }
}

TEST_F(ChainFragment, SupportsShowOnlyTheSupportedNodesThatWereShown) {
  ASSERT_TRUE(s.store.job.typed(files::kPOD).rewrite([&] {
    TSupportRec a, z;
    a.node = 1;
    z.node = 6;
    return std::vector<TSupportRec>{a, z};
  }()).isOk());
  windowStep({1, 2, 3}, KeepOrRemove::Keep);
  FragmentBySupports(c);
  EXPECT_EQ(shownNodes(), (Nodes{1}));
  EXPECT_TRUE(drawnBars().empty());
  EXPECT_EQ(s.data.FragmentKind, 9);
  EXPECT_EQ(window.panels[7], "Podpory");
  EXPECT_EQ(s.fragment.FragmentHistory.size(), 1u);
}

TEST_F(ChainFragment, SchemeStructureShowsTheBarsNotSwitchedOff) {
  s.data.BarSwitchedOffInScheme = {0, 0, 1, 1, 0};
  ShowSchemeStructure(c);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 5, 6}));
  EXPECT_EQ(drawnBars(), (Nodes{1, 2, 5}));
  EXPECT_EQ(s.data.FragmentKind, 10);
  EXPECT_TRUE(s.fragment.FragmentHistory.empty());
}

// Rings of radius 2 about the Z axis at Z = 0 (nodes 1..4) and Z = 3
// (5..8) with posts, and nodes 9 (1, 0, 0) and 10 (1, 0, 3) inside.
class RingFragment : public FragmentTest {
 protected:
  void SetUp() override {
    JobBuilder b(temp.path(), "RAMA", ModelKind::SpaceFrame);
    b.header().viewMatrix = {1, 0.3, 0, 0, 0.3, 1, 0, 1, 0};
    b.header().fillFactor = 0.85f;
    b.header().pickTolerance = 0.01f;
    b.material();
    b.section("S", 10, 100);
    for (double z : {0.0, 3.0}) {
      b.node(2, 0, z);
      b.node(0, 2, z);
      b.node(-2, 0, z);
      b.node(0, -2, z);
    }
    b.node(1, 0, 0);
    b.node(1, 0, 3);
    for (int ring : {0, 4})
      for (int i = 1; i <= 4; ++i) b.bar(ring + i, ring + i % 4 + 1);
    for (int i = 1; i <= 4; ++i) b.bar(i, i + 4);
    b.bar(9, 1);
    b.bar(10, 5);
    b.bar(9, 10);
    load(b);
  }
  void shapeStep(void (*start)(FragmentContext&), std::initializer_list<int> nodes, KeepOrRemove choice) {
    start(c);
    pickNodes(nodes);
    chooseKeepOrRemove(c, choice);
  }
};

TEST_F(RingFragment, CylinderKeepsEveryNodeOnItAndRemovesOnlyShownOnes) {
  // An earlier step hid node 6; keeping the cylinder brings it back.
  StartFragmentByWindow(c);
  s.pick.PickedItems = {1, 2, 3, 4, 5, 9, 10};
  chooseKeepOrRemove(c, KeepOrRemove::Keep);
  ASSERT_EQ(shownNodes().count(6), 0u);
  shapeStep(StartFragmentByCylinder, {1, 2, 3}, KeepOrRemove::Keep);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(s.data.FragmentKind, 13);

  // Only 1..5 and 9, 10 are shown; removing the cylinder keeps the
  // spokes 9-1 and 10-5 and the post 9-10.
  UndoFragment(c);
  ShowWholeModel(c);
  StartFragmentByWindow(c);
  s.pick.PickedItems = {1, 2, 3, 4, 5, 9, 10};
  chooseKeepOrRemove(c, KeepOrRemove::Keep);
  shapeStep(StartFragmentByCylinder, {1, 2, 3}, KeepOrRemove::Remove);
  EXPECT_EQ(shownNodes(), (Nodes{1, 5, 9, 10}));
  EXPECT_EQ(drawnBars(), (Nodes{13, 14, 15}));
}

TEST_F(RingFragment, ConeWithTheGeneratingNodeAtTheBaseRadiusIsTheCylinder) {
  shapeStep(StartFragmentByCylinder, {1, 2, 3}, KeepOrRemove::Keep);
  const Nodes cylinder = shownNodes();
  ShowWholeModel(c);
  shapeStep(StartFragmentByCone, {1, 2, 3, 5}, KeepOrRemove::Keep);
  EXPECT_EQ(shownNodes(), cylinder);
  EXPECT_EQ(s.data.FragmentKind, 14);
  // Through node 10 (radius 1 at height 3) the cone holds the base ring and
  // node 10 only: r(h) = 2 - h/3.
  ShowWholeModel(c);
  shapeStep(StartFragmentByCone, {1, 2, 3, 10}, KeepOrRemove::Keep);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4, 10}));
}

TEST_F(RingFragment, PlaneKeepsANodeAtTheToleranceAndDropsOneBeyond) {
  JobBuilder b(temp.path(), "RAMA", ModelKind::SpaceFrame);
  b.header().viewMatrix = {1, 0.3, 0, 0, 0.3, 1, 0, 1, 0};
  b.header().fillFactor = 0.85f;
  b.header().pickTolerance = 0.5f;
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(0, 4, 0);
  b.node(2, 2, 0.5);
  b.node(3, 3, 0.5000001);
  b.bar(1, 2);
  b.bar(2, 3);
  b.bar(1, 4);
  b.bar(1, 5);
  load(b);
  shapeStep(StartFragmentByPlane, {1, 2, 3}, KeepOrRemove::Keep);
  EXPECT_EQ(shownNodes(), (Nodes{1, 2, 3, 4}));
  EXPECT_EQ(s.data.FragmentKind, 3);
  EXPECT_FALSE(s.flags.FragmentPickPending);
}

TEST_F(RingFragment, CollinearAndFlatPicksAreRefused) {
  struct Case {
    void (*start)(FragmentContext&);
    std::initializer_list<int> nodes;
    const char* title;
    const char* text;
    int kindAfter;
    bool pickGoesOn;
  } cases[] = {
      {StartFragmentByPlane, {1, 9, 3}, "BŁĄD", "Trzy węzły w jednej linii", 3, true},
      {StartFragmentByCylinder, {1, 9, 3}, "UWAGA", "Trzy węzły na prostej", 0, false},
      {StartFragmentByCone, {1, 9, 3, 5}, "UWAGA", "Trzy węzły na prostej", 0, false},
      {StartFragmentByCone, {1, 2, 3, 4}, "UWAGA", "Węzeł tworzącej leży w płaszczyźnie podstawy", 0, false},
  };
  for (const Case& k : cases) {
    ShowWholeModel(c);
    ScriptedUserInterface fresh;
    FragmentContext quiet{s, window, pick, fresh};
    const auto before = s.store.NodeVisible();
    k.start(quiet);
    pickNodes(k.nodes);
    chooseKeepOrRemove(quiet, KeepOrRemove::Keep);
    ASSERT_EQ(fresh.messages().size(), 1u) << k.text;
    EXPECT_EQ(fresh.messages()[0].title, k.title);
    EXPECT_EQ(fresh.messages()[0].text, k.text);
    EXPECT_EQ(s.data.FragmentKind, k.kindAfter) << k.text;
    EXPECT_EQ(s.store.NodeVisible(), before);
    EXPECT_TRUE(s.fragment.FragmentHistory.empty());
    EXPECT_EQ(s.flags.FragmentPickPending, true) << k.text;
  }
}

TEST_F(RingFragment, FragmentMenuFollowsTheModelAndTheView) {
  struct Case {
    const char* what;
    std::function<void(EditorState&)> set;
    std::vector<std::pair<const char*, bool>> expect;
  } cases[] = {
      {"whole space frame", [](EditorState&) {},
       {{"CalyModelFrag", false}, {"FragPodp", false}, {"AktualnyFrag", false}, {"FragOkno", true},
        {"FragWspolrzedne", true}, {"FragIJK", true}, {"FragWalec", true}, {"FragStozek", true},
        {"OsieiPoziomy", false}, {"FragGrupyElem", false}, {"FragMat", false}, {"FragPrz", false},
        {"ZarysModelu", false}, {"PokazUsunFrag", false}, {"PokazCalyFrag", false}, {"CofnijF", false}}},
      {"plane frame", [](EditorState& e) { e.store.header.modelKind = 4; },
       {{"FragIJK", false}, {"FragWalec", false}, {"FragStozek", false}}},
      {"supports with icons", [](EditorState& e) { e.store.header.supportCount = 2; }, {{"FragPodp", true}}},
      {"supports without icons",
       [](EditorState& e) {
         e.store.header.supportCount = 2;
         e.display.PokazIkonyPodpor = false;
       },
       {{"FragPodp", false}}},
      {"scheme switches a bar off", [](EditorState& e) { e.data.BarSwitchedOffInScheme = {0, 1}; },
       {{"AktualnyFrag", true}}},
      {"scheme structure shown",
       [](EditorState& e) {
         e.data.BarSwitchedOffInScheme = {0, 1};
         e.data.FragmentKind = 10;
       },
       {{"AktualnyFrag", false}, {"CalyModelFrag", true}, {"PokazUsunFrag", true}, {"ZarysModelu", true},
        {"PokazCalyFrag", true}}},
      {"axes and groups files",
       [](EditorState& e) {
         ASSERT_TRUE(writeFileAtomically(e.store.job.path("OSI"), std::vector<std::uint8_t>{1}).isOk());
         ASSERT_TRUE(writeFileAtomically(e.store.job.path("GRP"), std::vector<std::uint8_t>{1}).isOk());
       },
       {{"OsieiPoziomy", true}, {"FragGrupyElem", true}}},
      {"two materials, one section",
       [](EditorState& e) {
         e.store.header.materialCount = 2;
         e.store.header.sectionCount = 1;
       },
       {{"FragMat", true}, {"FragPrz", false}}},
      {"a stored view", [](EditorState& e) { e.fragment.FragmentHistory.push_back({1}); }, {{"CofnijF", true}}},
  };
  for (const Case& k : cases) {
    EditorState e(s.store.job);
    e.store.header = s.store.header;
    k.set(e);
    const FragmentMenuState m = fragmentMenuFor(e);
    for (const auto& [name, shown] : k.expect) EXPECT_EQ(m.visible(name), shown) << k.what << ": " << name;
    (void)fileSystem().remove(e.store.job.path("OSI"));
    (void)fileSystem().remove(e.store.job.path("GRP"));
  }
  s.store.header.modelKind = 3;
  EXPECT_EQ(fragmentMenuFor(s).windowCaption, "Okno/linia");
}

}  // namespace
}  // namespace tarvo::test
