// The model fragments of the results picture on a computed space frame: the
// picked surfaces, the keep and remove rules, the history of "Cofnij", the
// dialog steps and the menu.

#include <gtest/gtest.h>

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/pick_protocol.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A cylinder of radius 5 about the Z axis, 3 m high: four columns on the
// circle (nodes 1-4 at z = 0, 5-8 at z = 3), the top ring, a spoke from the
// top centre (9) to node 5 and a mast from node 9 up to node 10 at
// (2, 0, 4); one more bar is hidden in the model. Materials 1..3, sections
// 1..3 and element groups 1 and 2 differ between the columns, the ring and
// the rest.
class SpaceFrameFragments : public ::testing::Test {
 protected:
  void SetUp() override {
    JobBuilder b(dir.path(), "WALEC", ModelKind::SpaceFrame);
    b.material();
    TMaterialRec second = defaultSteelMaterial();
    second.name = "Drewno";
    b.material(second);
    TMaterialRec third = defaultSteelMaterial();
    third.name = "Beton";
    b.material(third);
    b.section("Słup", 40, 3000);
    b.section("Rygiel", 30, 2000);
    b.section("Maszt", 20, 1000);
    const Vec3 ring[] = {{5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, {0, -5, 0}};
    for (double z : {0.0, 3.0})
      for (const Vec3& p : ring) b.node(p.x, p.y, z);
    b.node(0, 0, 3);
    b.node(2, 0, 4);
    auto bar = [&](int a, int c, int material, int section, int group) {
      TBarRec r;
      r.firstNode = a;
      r.secondNode = c;
      r.material = static_cast<std::uint8_t>(material);
      r.section = static_cast<std::uint8_t>(section);
      r.group = static_cast<std::uint8_t>(group);
      return b.bar(r);
    };
    for (int k = 1; k <= 4; ++k) bar(k, k + 4, 1, 1, 1);             // bars 1-4: columns
    for (int k = 5; k <= 8; ++k) bar(k, k == 8 ? 5 : k + 1, 2, 2, 2);  // bars 5-8: top ring
    bar(9, 5, 3, 3, 1);                                              // bar 9: spoke
    bar(9, 10, 3, 3, 1);                                             // bar 10: mast
    TBarRec hidden;
    hidden.firstNode = -1;
    hidden.secondNode = 7;
    hidden.material = hidden.section = 1;
    b.bar(hidden);
    for (int k = 1; k <= 4; ++k) b.rigidSupport(k, {1, 1, 1, 1, 1, 1});
    const int s = b.scheme("Wiatr");
    b.nodalForce(s, 5, 2, 0, 0);
    b.nodalForce(s, 10, 0, 0, -3);
    TAxisLevelRec level;
    level.axis = 3;
    level.minimum = level.maximum = 3;
    level.description = "Strop";
    b.append("OSI", level);
    TElementGroupRec groupOne, groupTwo;
    groupOne.name = "Słupy";
    groupTwo.name = "Pierścień";
    b.append("GRP", groupOne);
    b.append("GRP", groupTwo);
    solved = prepareAndSolve(b);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "WALEC.PRS").string())) << ::testing::PrintToString(run.texts());
    state().pickTolerance = 0.25;
    ASSERT_EQ(state().model.calcNodeCount(), 10u);
  }
  ResultsState& state() { return run.state; }
  ResultsContext& context() { return run.context; }
  ResultsModel& model() { return run.state.model; }

  // The 1-based calculation node of model node n.
  std::int32_t calc(int n) const { return run.state.model.calcNodeOf(n) + 1; }
  // The calculation nodes shown, as model node numbers.
  std::vector<int> shownNodes() const {
    std::vector<int> nodes;
    for (int n = 1; n <= 10; ++n)
      if (run.state.model.NodeVisible[static_cast<std::size_t>(calc(n) - 1)]) nodes.push_back(n);
    return nodes;
  }
  // The calculation bars drawn, as the 1-based bar numbers of the model.
  std::vector<int> shownBars() const {
    std::vector<int> bars;
    for (int b = 1; b <= 11; ++b)
      if (const int k = run.state.model.calcBarOf(b); k >= 0 && IsBarShown(run.state.model, static_cast<std::size_t>(k) + 1))
        bars.push_back(b);
    return bars;
  }
  // A window dragged around these model nodes. Other nodes may project
  // into the same rectangle, so only these are left pickable: the window's
  // own geometry is the pick tools' concern.
  void pickWindowAround(std::initializer_list<int> nodes, bool keep) {
    StartFragmentByWindow(state(), context());
    std::fill(model().NodePickable.begin(), model().NodePickable.end(), 0);
    ScreenRect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int n : nodes) {
      const auto row = static_cast<std::size_t>(calc(n) - 1);
      model().NodePickable[row] = 1;
      const ScreenPoint p = state().picture.view.NodeScreenPoints[row];
      r = {std::min(r.left, p.x - 2), std::min(r.top, p.y - 2), std::max(r.right, p.x + 2), std::max(r.bottom, p.y + 2)};
    }
    state().picture.view.PickRect = r;
    applyFragmentChoice(state(), context(), keep);
  }
  // A shape pick through these model nodes.
  void pickShape(void (*start)(ResultsState&, ResultsContext&), std::initializer_list<int> nodes, bool keep) {
    start(state(), context());
    for (int n : nodes) {
      PickPoint p;
      p.number = calc(n);
      p.model = model().CalcNodes[static_cast<std::size_t>(p.number - 1)];
      state().picture.view.PickPoints.push_back(p);
    }
    applyFragmentChoice(state(), context(), keep);
  }

  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
};

const std::vector<int> kAllNodes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<int> kAllBars{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST_F(SpaceFrameFragments, AWindowKeepsItsNodesAndABarHiddenBeforeStaysHidden) {
  EXPECT_EQ(shownBars(), kAllBars);
  // Bar 9 (the spoke 9-5) hidden by an earlier step, its nodes still shown.
  model().BarVisible[static_cast<std::size_t>(model().calcBarOf(9))] = 0;
  pickWindowAround({5, 9, 10}, true);
  EXPECT_EQ(shownNodes(), (std::vector<int>{5, 9, 10}));
  EXPECT_EQ(shownBars(), (std::vector<int>{10}));
  EXPECT_EQ(state().later.FragmentKind, 1);
  EXPECT_TRUE(state().later.fragmentMarked);
  EXPECT_FALSE(state().options.wholeModel);
  EXPECT_EQ(state().later.FragmentHistory.size(), 1u);
  EXPECT_FALSE(state().later.PickActive);
  // The pickable nodes follow the fragment.
  EXPECT_EQ(model().NodePickable, model().NodeVisible);
}

// The window and the plane are ended by "Zakończ" of the menu and the
// button, the cylinder and the cone by the menu item alone.
TEST_F(SpaceFrameFragments, ZakonczShowsAsEachShapeAsks) {
  struct Case {
    const char* name;
    void (*start)(ResultsState&, ResultsContext&);
    bool button;
  };
  const Case cases[] = {{"window", &StartFragmentByWindow, true},
                        {"plane", &StartFragmentByPlane, true},
                        {"cylinder", &StartFragmentByCylinder, false},
                        {"cone", &StartFragmentByCone, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(state(), context());
    EXPECT_EQ(state().panel.finishShown, c.button);
    EXPECT_EQ(state().panel.finishItemAlone, !c.button);
    ZakonczWyborClick(state(), context());
    EXPECT_FALSE(state().panel.finishShown);
    EXPECT_FALSE(state().panel.finishItemAlone);
  }
}

TEST_F(SpaceFrameFragments, RemovingAWindowDropsTheBarsWithBothEndsInIt) {
  pickWindowAround({9, 10}, false);
  // The mast goes; node 9 stays with the spoke, node 10 goes with the mast.
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SpaceFrameFragments, ACylinderBringsBackNodesAPlaneCannot) {
  pickWindowAround({1, 5, 9, 10}, true);
  ASSERT_EQ(shownNodes(), (std::vector<int>{1, 5, 9, 10}));
  // The cylinder through three top nodes takes all eight nodes on it, shown
  // before or not; the bars outside the window come back with them.
  pickShape(&StartFragmentByCylinder, {5, 6, 7}, true);
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(state().later.FragmentKind, 13);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  UndoFragment(state(), context());
  ASSERT_EQ(shownNodes(), (std::vector<int>{1, 5, 9, 10}));
  // The plane z = 3 through 5, 6, 7 cuts the current fragment only.
  pickShape(&StartFragmentByPlane, {5, 6, 7}, true);
  EXPECT_EQ(shownNodes(), (std::vector<int>{5, 9}));
  EXPECT_EQ(state().later.FragmentKind, 3);
  EXPECT_EQ(shownBars(), (std::vector<int>{9}));
}

TEST_F(SpaceFrameFragments, TheConeToTheMastTopKeepsItsGenerator) {
  // Circle of the top ring (R = 5 about the axis through (0, 0, 3)), fourth
  // node (2, 0, 4): h = 1 and ρ = 2, so r = 5 − 3a; node 9 on the axis has
  // a = 0, r = 5 and is off; node 10 is on.
  state().ZoomFactor = 2;
  pickShape(&StartFragmentByCone, {5, 6, 7, 10}, true);
  EXPECT_EQ(shownNodes(), (std::vector<int>{5, 6, 7, 8, 10}));
  EXPECT_EQ(state().later.FragmentKind, 14);
  EXPECT_EQ(state().ZoomFactor, 1);
}

TEST_F(SpaceFrameFragments, FailedShapesSayWhyAndChangeNothing) {
  struct Case {
    const char* name;
    void (*start)(ResultsState&, ResultsContext&);
    std::initializer_list<int> nodes;
    std::string message;
    int kind;
    bool pickGoesOn;
  };
  // Nodes 5, 7 and 9 are (5, 0, 3), (-5, 0, 3) and (0, 0, 3): one line.
  const Case cases[] = {
      {"plane", &StartFragmentByPlane, {5, 7, 9}, "BŁĄD Trzy węzły w jednej linii", 3, true},
      {"cylinder", &StartFragmentByCylinder, {5, 7, 9}, "UWAGA Trzy węzły na prostej", 0, true},
      {"cone", &StartFragmentByCone, {5, 7, 9, 10}, "UWAGA Trzy węzły na prostej", 0, true},
      // The generator in the plane of the circle defines no cone.
      {"flat cone", &StartFragmentByCone, {5, 6, 7, 9}, "UWAGA Węzeł tworzącej leży w płaszczyźnie podstawy", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t said = run.ui.messages().size();
    state().later.FragmentHistory.clear();
    const Bytes before = model().NodeVisible;
    pickShape(c.start, c.nodes, true);
    const std::vector<std::string> texts = run.texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(said), texts.end()),
              std::vector<std::string>{c.message});
    EXPECT_EQ(state().later.FragmentKind, c.kind);
    EXPECT_EQ(model().NodeVisible, before);
    EXPECT_TRUE(state().later.FragmentHistory.empty());
    EXPECT_EQ(state().later.PickActive, c.pickGoesOn);
    ZakonczWyborClick(state(), context());
  }
}

TEST_F(SpaceFrameFragments, UndoWalksBackToTheWholeModelAndStops) {
  pickWindowAround({5, 6, 7, 8, 9}, true);
  const Bytes first = model().NodeVisible;
  // The top removed: the spoke and ring have both ends on the plane.
  pickShape(&StartFragmentByPlane, {5, 6, 7}, false);
  EXPECT_EQ(shownNodes(), std::vector<int>{});
  ASSERT_EQ(state().later.FragmentHistory.size(), 2u);

  UndoFragment(state(), context());
  EXPECT_EQ(model().NodeVisible, first);
  EXPECT_EQ(shownBars(), (std::vector<int>{5, 6, 7, 8, 9}));  // rebuilt from the nodes
  EXPECT_NE(state().later.FragmentKind, 0);

  for (int press = 0; press < 2; ++press) {
    UndoFragment(state(), context());
    EXPECT_EQ(shownNodes(), kAllNodes);
    EXPECT_EQ(shownBars(), kAllBars);
    EXPECT_EQ(state().later.FragmentKind, 0);
    EXPECT_FALSE(state().later.fragmentMarked);
    EXPECT_EQ(state().later.FragmentHistory.size(), 1u);
    EXPECT_TRUE(PrepareFragmentMenu(state()).undo);
  }
}

TEST_F(SpaceFrameFragments, TheRemovedPartAndTheWholeModelSwapIn) {
  pickWindowAround({9, 10}, true);
  ASSERT_EQ(shownBars(), (std::vector<int>{10}));
  ShowRemovedPart(state(), context());
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(state().later.FragmentKind, 1);
  EXPECT_EQ(state().later.FragmentHistory.size(), 1u);

  EXPECT_EQ(PrepareFragmentMenu(state()).toggleCaption, "Pokaz cały");
  EXPECT_TRUE(ToggleWholeFragment(state(), context()));
  EXPECT_TRUE(state().options.wholeModel);
  EXPECT_EQ(PrepareFragmentMenu(state()).toggleCaption, "Pokaz fragment");
  EXPECT_FALSE(ToggleWholeFragment(state(), context()));
  EXPECT_EQ(PrepareFragmentMenu(state()).toggleCaption, "Pokaz cały");
}

TEST_F(SpaceFrameFragments, MaterialsKeptOrRemoved) {
  FragmentListChoice choice = materialListRequest(state());
  EXPECT_EQ(choice.items, (std::vector<std::string>{"1.Stal", "2.Drewno", "3.Beton"}));
  EXPECT_EQ(choice.checks, (Bytes{1, 1, 1}));
  EXPECT_FALSE(secondMaterialsUsed(state()));
  choice.checks = {1, 0, 1};
  FragmentByMaterials(state(), context(), choice, SecondChoice::First);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 9, 10}));
  EXPECT_EQ(state().later.FragmentKind, 7);
  EXPECT_EQ(materialListRequest(state()).checks, (Bytes{1, 0, 1}));

  choice.keep = false;
  FragmentByMaterials(state(), context(), choice, SecondChoice::First);
  EXPECT_EQ(shownBars(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(state().later.FragmentHistory.size(), 2u);

  // "Anuluj": the code is set all the same, nothing else changes.
  state().later.FragmentKind = 0;
  const Bytes nodes = model().NodeVisible;
  FragmentByMaterials(state(), context(), std::nullopt, SecondChoice::First);
  EXPECT_EQ(state().later.FragmentKind, 7);
  EXPECT_EQ(model().NodeVisible, nodes);
  EXPECT_EQ(state().later.FragmentHistory.size(), 2u);
}

TEST_F(SpaceFrameFragments, OneSectionKeptStepsThroughTheSections) {
  FragmentListChoice choice = sectionListRequest(state());
  EXPECT_EQ(choice.items, (std::vector<std::string>{"1.Słup", "2.Rygiel", "3.Maszt"}));
  choice.checks = {0, 1, 0};
  FragmentBySections(state(), context(), choice, SecondChoice::First);
  EXPECT_EQ(shownBars(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(state().later.CurrentFragmentSection, 2);
  EXPECT_EQ(fragmentSectionLabel(state()), "2.Rygiel");
  // The window has moved the section (up to 3, on past the last to 1).
  const std::pair<int, std::vector<int>> steps[] = {{3, {9, 10}}, {1, {1, 2, 3, 4}}};
  for (const auto& [section, bars] : steps) {
    state().later.CurrentFragmentSection = section;
    StepFragmentSection(state(), context());
    EXPECT_EQ(state().later.CurrentFragmentSection, section);
    EXPECT_EQ(state().later.SectionMask, (Bytes{section == 1, 0, section == 3}));
    EXPECT_EQ(shownBars(), bars);
  }
  EXPECT_EQ(state().later.FragmentHistory.size(), 1u);

  ShowWholeModel(state(), context());
  choice.checks = {1, 1, 0};
  FragmentBySections(state(), context(), choice, SecondChoice::First);
  EXPECT_EQ(state().later.CurrentFragmentSection, 0);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SpaceFrameFragments, ALevelAndAGroupChooseTheirNodes) {
  FragmentChoice levels = axesLevelsRequest(state());
  ASSERT_EQ(levels.items.size(), 1u);
  levels.checks = {true};
  FragmentByAxesLevels(state(), context(), levels, fragmentSnapshot(state()));
  EXPECT_EQ(shownNodes(), (std::vector<int>{5, 6, 7, 8, 9}));  // z within t of 3
  EXPECT_EQ(state().later.FragmentKind, 4);
  EXPECT_EQ(state().later.FragmentHistory.back(), Bytes(10, 1));

  ShowWholeModel(state(), context());
  FragmentChoice groups = groupsRequest(state());
  EXPECT_EQ(groups.items, (std::vector<std::string>{"1.Słupy", "2.Pierścień"}));
  groups.checks = {false, true};
  FragmentByGroups(state(), context(), groups, fragmentSnapshot(state()));
  EXPECT_EQ(shownBars(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(state().later.FragmentKind, 5);
}

TEST_F(SpaceFrameFragments, TheMenuFollowsTheModelAndTheFragment) {
  FragmentMenu menu = PrepareFragmentMenu(state());
  EXPECT_FALSE(menu.undo);
  EXPECT_FALSE(menu.fragmentItems);
  EXPECT_FALSE(menu.current);
  EXPECT_TRUE(menu.shapes);
  EXPECT_TRUE(menu.axesLevels);
  EXPECT_TRUE(menu.groups);
  EXPECT_TRUE(menu.sections);
  EXPECT_TRUE(menu.materials);
  EXPECT_EQ(menu.supports, state().modes.ReactionMode);
  EXPECT_EQ(menu.windowCaption, "Wybór obszaru");
  const std::pair<ModelKind, bool> kinds[] = {{ModelKind::PlaneTruss, false}, {ModelKind::SpaceTruss, true},
                                              {ModelKind::StraightBeam, false}, {ModelKind::PlaneFrame, false},
                                              {ModelKind::Grillage, false}, {ModelKind::Plate, false},
                                              {ModelKind::Solid, true}};
  for (const auto& [kind, shapes] : kinds) {
    state().JobHeader.setKind(kind);
    menu = PrepareFragmentMenu(state());
    EXPECT_EQ(menu.shapes, shapes) << static_cast<int>(kind);
    EXPECT_EQ(menu.windowCaption, kind == ModelKind::StraightBeam ? "Okno/linia" : "Wybór obszaru");
  }
}

TEST_F(SpaceFrameFragments, SupportsOnlyShowsTheSupportedNodes) {
  state().modes.ReactionMode = true;
  ASSERT_EQ(LoadVariantResults(state(), context()), VariantLoad::Loaded);
  ASSERT_TRUE(PrepareFragmentMenu(state()).supports);
  state().options.modelOutline = false;
  // A record whose node has no calculation node is skipped.
  TSupportRec stray = model().Supports.front();
  stray.node = 99;
  model().Supports.insert(model().Supports.begin(), stray);
  state().JobHeader.supportCount = 5;
  FragmentBySupports(state(), context());
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(shownBars(), std::vector<int>{});
  EXPECT_TRUE(state().options.modelOutline);
  EXPECT_EQ(state().later.FragmentKind, 9);
  EXPECT_FALSE(state().shown.ShownReactions.empty());
  EXPECT_TRUE(state().later.FragmentHistory.empty());
}

TEST_F(SpaceFrameFragments, TheCurrentStructureFollowsSwitchedOffBarsOnly) {
  // Plate elements off only: the picture stays as it was.
  model().ElementsSwitchedOff = {1};
  const Bytes nodes = model().NodeVisible;
  ShowSchemeStructure(state(), context(), SchemeStructureCaller::MenuItem);
  EXPECT_EQ(model().NodeVisible, nodes);
  EXPECT_EQ(shownBars(), kAllBars);
  EXPECT_EQ(state().later.FragmentKind, 10);

  ShowWholeModel(state(), context());
  model().ElementsSwitchedOff.clear();
  model().BarsSwitchedOff.assign(model().CalcBars.size(), 0);
  model().BarsSwitchedOff[static_cast<std::size_t>(model().calcBarOf(10))] = 1;
  EXPECT_TRUE(PrepareFragmentMenu(state()).current);
  ShowSchemeStructure(state(), context(), SchemeStructureCaller::MenuItem);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(state().later.FragmentKind, 10);
  EXPECT_FALSE(PrepareFragmentMenu(state()).current);
  EXPECT_TRUE(state().later.FragmentHistory.empty());
}

TEST_F(SpaceFrameFragments, EveryCalculationNodeAndPointSurvivesAStepAndItsUndo) {
  // The header's model node count is not the calculation node count.
  state().JobHeader.nodeCount = 3;
  const std::size_t rows = model().CalcNodes.size();
  ASSERT_GT(model().IntermediatePointTotal, 0);
  ShowWholeModel(state(), context());
  pickWindowAround({5, 9, 10}, true);
  ASSERT_EQ(state().later.FragmentHistory.back().size(), 10u);
  UndoFragment(state(), context());
  EXPECT_EQ(model().NodeVisible.size(), rows);
  EXPECT_EQ(shownNodes(), kAllNodes);
  EXPECT_EQ(shownBars(), kAllBars);
}

}  // namespace
}  // namespace tarvo::test
