#include "vavez/selection/fragment_axes_groups.h"

#include <gtest/gtest.h>

#include "vavez/selection/tests/groups_fixture.h"

namespace tarvo {
namespace {

TAxisLevelRec axisRecord(std::uint8_t axis, double low, double high, const std::string& name) {
  TAxisLevelRec a;
  a.axis = axis;
  a.minimum = low;
  a.maximum = high;
  a.description = name;
  return a;
}

TEST(FragmentChoiceText, AxisItemAndItemParts) {
  EXPECT_EQ(axisLevelItemText(axisRecord(1, 2, 2, "A"), NumberFormat{}), "X[2,0/2,0] (A)");
  EXPECT_EQ(axisLevelItemText(axisRecord(3, 0, 3.25, "Strop"), NumberFormat{}), "Z[0,0/3,25] (Strop)");
  EXPECT_EQ(groupNumberOfItem("12.Słupy.górne"), 12);
  EXPECT_EQ(groupNumberOfItem("0.Luźne"), 0);
  EXPECT_EQ(groupNumberOfItem("X.A"), -1);
  EXPECT_EQ(nameOfItem("12.Słupy.górne"), "Słupy.górne");
  std::vector<bool> checks{false, false, true};
  EXPECT_TRUE(checkNextItem(checks));
  EXPECT_EQ(checks, (std::vector<bool>{true, false, false}));
  checks = {true, true, false};
  EXPECT_FALSE(checkNextItem(checks));
}

// With the tolerance 0.01 stored as f32 (0.00999999977...), the slab of X
// [2/2] is open at 2 ± that value.
TEST(FragmentChoiceText, AxisTestIsStrictWithTheStoredTolerance) {
  const double t = static_cast<double>(0.01f);
  const TAxisLevelRec axis = axisRecord(1, 2, 2, "A");
  struct Case {
    double x;
    bool strict, inclusive;
  };
  for (const Case& c : {Case{2.01, false, false}, Case{2.005, true, true}, Case{1.995, true, true},
                        Case{1.99, false, false}, Case{2.0 + t, false, true}}) {
    EXPECT_EQ(inAxisLevel(axis, TNodeRec{c.x, 5, 5}, t, SlabBounds::Strict), c.strict) << c.x;
    EXPECT_EQ(inAxisLevel(axis, TNodeRec{c.x, 5, 5}, t, SlabBounds::Inclusive), c.inclusive) << c.x;
  }
}

class FragmentAxes : public test::GroupsJob {
 protected:
  // Nodes at x = 0 .. 4 (bars between neighbours) and two more at
  // x = 2.01 and 2.005, 5 m up, hanging from node 1 (bars 5 and 6), plus a level
  // Z [0/3] of a column 0 -> 3 -> 4 m high at x = 10 (bars 7 and 8).
  void SetUp() override {
    load({0, 0, 0, 0}, {}, [](JobBuilder& b) {
      b.header().pickTolerance = 0.01f;
      b.node(2.01, 0, 5);   // 6
      b.node(2.005, 0, 5);  // 7
      b.bar(1, 6);
      b.bar(1, 7);
      b.node(10, 0, 0);  // 8
      b.node(10, 0, 3);  // 9
      b.node(10, 0, 4);  // 10
      b.bar(8, 9);
      b.bar(9, 10);
      b.append("OSI", axisRecord(1, 2, 2, "A"));
      b.append("OSI", axisRecord(3, 0, 3, "P"));
    });
  }
  std::vector<int> shownNodes() {
    std::vector<int> shown;
    for (std::size_t n = 0; n < store().NodeVisible().size(); ++n)
      if (store().NodeVisible()[n]) shown.push_back(static_cast<int>(n + 1));
    return shown;
  }
};

TEST_F(FragmentAxes, AxisKeepsTheNodesWithinTheStrictTolerance) {
  std::vector<bool> previewed;
  window.onFragmentChoice = [&](FragmentChoice& c) {
    EXPECT_EQ(c.items, (std::vector<std::string>{"X[2,0/2,0] (A)", "Z[0,0/3,0] (P)"}));
    EXPECT_EQ(c.checks, (std::vector<bool>{false, false}));
    c.checks = {true, false};
    c.preview(c.checks);
    EXPECT_TRUE(state->data.AxesLevelsPreview);
    EXPECT_EQ(state->pick.PickedItems, (std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    return true;
  };
  fragmentByAxesLevels();
  EXPECT_EQ(state->data.FragmentKind, 4);
  EXPECT_EQ(shownNodes(), (std::vector<int>{3, 7}));
  EXPECT_FALSE(state->data.AxesLevelsPreview);
  EXPECT_TRUE(state->pick.PickedItems.empty());
  EXPECT_EQ(window.fragmentsMarked, 1);

  // The checks come back at the next opening in the same mode.
  std::vector<bool> reopened;
  window.onFragmentChoice = [&](FragmentChoice& c) {
    reopened = c.checks;
    return false;
  };
  fragmentByAxesLevels();
  EXPECT_EQ(reopened, (std::vector<bool>{true, false}));
}

TEST_F(FragmentAxes, LevelKeepsItsNodesAndRemovalDropsItsBars) {
  window.onFragmentChoice = [](FragmentChoice& c) {
    c.checks = {false, true};
    return true;
  };
  fragmentByAxesLevels();
  // Every node from Z = 0 to 3: the base row, the column foot and node 9.
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4, 5, 8, 9}));

  store().setElementFlags({std::vector<std::uint8_t>(10, 1), std::vector<std::uint8_t>(8, 1), {}, {}});
  keep() = false;
  window.onFragmentChoice = [](FragmentChoice& c) {
    c.keep = false;
    return true;
  };
  fragmentByAxesLevels();
  // Bars with both ends on the level go (1-4 and 7); 5, 6 (up to Z = 5) and
  // 8 (up to Z = 4) stay, with their ends.
  EXPECT_EQ(store().BarVisible(), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 6, 7, 9, 10}));
  EXPECT_FALSE(keep());
}

// "OK" ends as every fragment does, so "Cofnij" of the fragment menu steps
// back over an axes fragment to the view before it.
TEST_F(FragmentAxes, OkStoresTheViewForUndoAndResetsTheZoom) {
  std::vector<bool> checks;
  window.onFragmentChoice = [&checks](FragmentChoice& c) {
    c.checks = checks;
    return true;
  };
  state->view.area = {0, 0, 800, 600};
  state->view.ZoomFactor = 4;
  checks = {false, true};
  fragmentByAxesLevels();
  EXPECT_EQ(state->view.ZoomFactor, 1);
  checks = {true, false};
  fragmentByAxesLevels();
  EXPECT_EQ(shownNodes(), (std::vector<int>{3, 7}));
  EXPECT_EQ(state->fragment.FragmentHistory.size(), 2u);

  FragmentContext c{*state, window, pick, ui};
  UndoFragment(c);
  EXPECT_EQ(shownNodes(), (std::vector<int>{1, 2, 3, 4, 5, 8, 9}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FragmentAxes, NothingCheckedEmptiesTheViewOrRemovesNothing) {
  keep() = false;
  window.onFragmentChoice = [](FragmentChoice&) { return true; };
  fragmentByAxesLevels();
  EXPECT_EQ(shownNodes().size(), 10u);
  keep() = true;
  fragmentByAxesLevels();
  EXPECT_TRUE(shownNodes().empty());
}

TEST_F(FragmentAxes, CancelSetsTheKindAndEndsThePreview) {
  window.onFragmentChoice = [](FragmentChoice& c) {
    c.preview({true, true});
    return false;
  };
  fragmentByGroups();
  EXPECT_EQ(state->data.FragmentKind, 5);
  fragmentByAxesLevels();
  EXPECT_EQ(state->data.FragmentKind, 4);
  EXPECT_FALSE(state->data.AxesLevelsPreview);
  EXPECT_EQ(shownNodes().size(), 10u);
  EXPECT_EQ(window.fragmentsMarked, 0);
}

class FragmentGroups : public test::GroupsJob {};

TEST_F(FragmentGroups, LooseItemFirstKeepsTheBarsOfNoGroup) {
  load({1, 0, 2, 0}, {"A", "B"});
  window.onFragmentChoice = [&](FragmentChoice& c) {
    EXPECT_EQ(c.items, (std::vector<std::string>{"0.Luźne", "1.A", "2.B"}));
    c.checks = {true, false, false};
    c.preview(c.checks);
    EXPECT_EQ(state->data.ChosenGroups, (std::vector<std::uint8_t>{0}));
    return true;
  };
  fragmentByGroups();
  EXPECT_EQ(store().NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1, 1, 1}));
  EXPECT_EQ(store().BarVisible(), (std::vector<std::uint8_t>{1, 1, 1, 1}));  // left alone by "Zostawić"
  EXPECT_TRUE(state->data.ChosenGroups.empty());
  EXPECT_EQ(state->fragmentChecks.GroupFragmentChecks, (std::vector<std::uint8_t>{1, 0, 0}));
}

TEST_F(FragmentGroups, RenameWritesTheRecordAtOnceExceptForTheLooseBars) {
  load({1, 0, 2}, {"A", "B"});
  window.onFragmentChoice = [&](FragmentChoice& c) {
    const auto before = test::readBytes(store().job.path("GRP"));
    c.renamed(0, "Wolne");
    EXPECT_EQ(test::readBytes(store().job.path("GRP")), before);
    c.renamed(2, "Rygle");
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"A", "Rygle"}));
    return false;
  };
  fragmentByGroups();
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo
