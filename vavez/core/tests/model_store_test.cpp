/*
 * Checks that the model's tables, flags, counts and bar centres stay in step through every mutator
 * of ModelStore tried here. Most cases start from the same small square, apply one change in
 * memory and compare the tables with values worked out by hand. The last test goes the other way:
 * it breaks the store through direct edits or wrong arguments and expects checkInvariants to
 * report the exact breach. Node and bar numbers start at 1, while the tables are indexed from 0.
 */
#include "vavez/core/model_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "vavez/core/dependent_files.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

using Flags = std::vector<std::uint8_t>;
using Centre = std::array<double, 3>;

// A negative first node makes the bar hidden; its absolute value is still the node number.
TBarRec bar(std::int32_t first, std::int32_t second) {
  TBarRec b;
  b.firstNode = first;
  b.secondNode = second;
  return b;
}

// A square in XZ with side 2 m: bars 1-2 and 2-3 shown, 3-4 hidden.
ModelStore square() {
  // No folder is given, since these tests work on the tables in memory.
  ModelStore store(JobFiles("JOB"));
  store.replaceGeometry({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, {bar(1, 2), bar(2, 3), bar(-3, 4)});
  return store;
}

TEST(ModelStore, ReplacedGeometryShowsTheActiveBarsAndTheirNodes) {
  const ModelStore store = square();
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_EQ(store.header.nodeCount, 4);
  EXPECT_EQ(store.header.barCount, 3);
  EXPECT_EQ(store.HiddenBarCount(), 1);
  EXPECT_EQ(store.BarVisible(), (Flags{1, 1, 0}));
  EXPECT_EQ(store.NodeVisible(), (Flags{1, 1, 1, 0}));  // node 4 is an end of the hidden bar only
  EXPECT_EQ(store.NodePickable(), store.NodeVisible());
  // New geometry makes the shown nodes pickable but leaves all bars not pickable.
  EXPECT_EQ(store.BarPickable(), (Flags{0, 0, 0}));
  // Midpoints: (1, 0, 0), (2, 0, 1) and, by the first node's absolute value, (1, 0, 2).
  EXPECT_EQ(store.BarCentres(), (std::vector<Centre>{{1, 0, 0}, {2, 0, 1}, {1, 0, 2}}));
}

// Each mutation on a fresh square, then what the tables say; every row
// leaves the tables in step.
TEST(ModelStore, MutatorsKeepTheTablesInStep) {
  struct Row {
    const char* what;
    std::function<void(ModelStore&)> mutate;
    std::int32_t nodes, bars, hidden;
    Flags nodeVisible, barVisible, barPickable;
  };
  // Hiding or restoring a bar leaves the nodes' flags alone: after bar 3 is restored, its node 4
  // is still not shown. Likewise a new active bar 4-1 is shown and pickable while node 4 stays as
  // it was. Given flags are fitted to the tables, so {1} for four nodes becomes 1, 0, 0, 0 and
  // five bar flags are cut to three, and a hidden bar gets 0 whatever was passed. Hiding a hidden
  // bar or restoring an active one must not touch the hidden count.
  const Row rows[] = {
      {"append a node", [](ModelStore& s) { EXPECT_EQ(s.appendNode({5, 5, 5}), 5); },
       5, 3, 1, {1, 1, 1, 0, 1}, {1, 1, 0}, {0, 0, 0}},
      {"append an active bar", [](ModelStore& s) { EXPECT_EQ(s.appendBar(bar(4, 1)), 4); },
       4, 4, 1, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 1}},
      {"append a hidden bar", [](ModelStore& s) { s.appendBar(bar(-1, 3)); },
       4, 4, 2, {1, 1, 1, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}},
      {"hide bar 2", [](ModelStore& s) { s.hideBar(2); },
       4, 3, 2, {1, 1, 1, 0}, {1, 0, 0}, {0, 0, 0}},
      {"hide the hidden bar again", [](ModelStore& s) { s.hideBar(3); },
       4, 3, 1, {1, 1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
      {"hide numbers outside the table", [](ModelStore& s) { for (int n : {0, 4, -1}) s.hideBar(n); },
       4, 3, 1, {1, 1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
      {"restore bar 3", [](ModelStore& s) { s.unhideBar(3); },
       4, 3, 0, {1, 1, 1, 0}, {1, 1, 1}, {0, 0, 0}},
      {"restore an active bar", [](ModelStore& s) { s.unhideBar(1); },
       4, 3, 1, {1, 1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
      {"hide node 2", [](ModelStore& s) { s.setNodeVisible(2, false); },
       4, 3, 1, {1, 0, 1, 0}, {1, 1, 0}, {0, 0, 0}},
      {"flags of other lengths, the hidden bar made pickable",
       [](ModelStore& s) { s.setElementFlags({{1}, {1, 1, 1, 1, 1}, {}, {1, 1, 1}}); },
       4, 3, 1, {1, 0, 0, 0}, {1, 1, 0}, {1, 1, 0}},
      {"remove node 1 and bar 1",
       [](ModelStore& s) {
         // The lists hold one entry per old number, true for those that stay. Nodes 2, 3, 4 become
         // 1, 2, 3, and their flags 1, 1, 0 move down with them.
         s.removeElements(NumberMap::fromKept({false, true, true, true}), NumberMap::fromKept({false, true, true}));
       },
       3, 2, 1, {1, 1, 0}, {1, 0}, {0, 0}},
      {"remove nothing", [](ModelStore& s) { s.removeElements(NumberMap::identity(), NumberMap::identity()); },
       4, 3, 1, {1, 1, 1, 0}, {1, 1, 0}, {0, 0, 0}},
      {"replace by an empty model", [](ModelStore& s) { s.replaceGeometry({}, {}); }, 0, 0, 0, {}, {}, {}},
  };
  for (const Row& r : rows) {
    ModelStore store = square();
    // Every row gets its own square, so no row depends on the order of the table.
    r.mutate(store);
    EXPECT_TRUE(tablesInStep(store)) << r.what;
    EXPECT_EQ(store.header.nodeCount, r.nodes) << r.what;
    EXPECT_EQ(store.header.barCount, r.bars) << r.what;
    EXPECT_EQ(store.HiddenBarCount(), r.hidden) << r.what;
    EXPECT_EQ(store.NodeVisible(), r.nodeVisible) << r.what;
    EXPECT_EQ(store.BarVisible(), r.barVisible) << r.what;
    EXPECT_EQ(store.BarPickable(), r.barPickable) << r.what;
  }
}

TEST(ModelStore, RemovalRenumbersTheSurvivorsAndKeepsTheirCentres) {
  ModelStore store = square();
  // The renumbering must work on the absolute value of the first node and then put the sign back:
  // -3 becomes -2. Losing the sign would bring the hidden bar back into view.
  store.removeElements(NumberMap::fromKept({false, true, true, true}), NumberMap::fromKept({false, true, true}));
  ASSERT_EQ(store.BarTable().size(), 2u);
  EXPECT_EQ(store.BarTable()[0].firstNode, 1);  // 2-3 became 1-2
  EXPECT_EQ(store.BarTable()[0].secondNode, 2);
  EXPECT_EQ(store.BarTable()[1].firstNode, -2);  // the hidden 3-4 became 2-3, still hidden
  EXPECT_EQ(store.BarTable()[1].secondNode, 3);
  EXPECT_EQ(store.NodeTable()[0].x, 2.0);
  // Centres belong to bars, not to numbers, so the two that remain only move down one place.
  EXPECT_EQ(store.BarCentres(), (std::vector<Centre>{{2, 0, 1}, {1, 0, 2}}));
}

TEST(ModelStore, AppendedBarGetsItsCentre) {
  ModelStore store = square();
  store.appendBar(bar(1, 3));
  // Halfway between (0, 0, 0) and (2, 0, 2).
  EXPECT_EQ(store.BarCentres().back(), (Centre{1, 0, 1}));
  EXPECT_EQ(store.NodePickable(), store.NodeVisible());  // appending a bar leaves the nodes' flags
}

// Points 1 and 3 are used, point 2 by no bar: point 3 becomes 2. A hidden
// bar's reference counts as a use.
TEST(ModelStore, CompactionDropsUnusedPointsAndRenumbersTheBars) {
  ModelStore store = square();
  store.setDirectionPoints({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  // Bar 2 keeps 0, which stands for no point and must not be renumbered.
  store.editableBars()[0].directionPoint = 1;
  store.editableBars()[2].directionPoint = 3;
  // True tells that points were dropped. Point 1 keeps its number, point 3 takes the place of
  // point 2, and the reference in hidden bar 3 follows it from 3 to 2.
  EXPECT_TRUE(store.compactPoints(AuxiliaryPoints::Direction));
  EXPECT_TRUE(tablesInStep(store));
  ASSERT_EQ(store.DirectionPoints().size(), 2u);
  EXPECT_EQ(store.DirectionPoints()[1].x, 3.0);
  EXPECT_EQ(store.BarTable()[2].directionPoint, 2);
  EXPECT_FALSE(store.compactPoints(AuxiliaryPoints::Direction));  // nothing left to drop
  EXPECT_FALSE(store.compactPoints(AuxiliaryPoints::Taper));      // no taper points at all
}

TEST(ModelStore, GroupCountIsTheLengthOfTheShownFlags) {
  ModelStore store = square();
  store.setGroups({1, 0});
  // The new group is appended as shown, and its number is the new length of the list, 2 + 1 = 3.
  EXPECT_EQ(store.addGroup(), 3);
  EXPECT_EQ(store.GroupVisible(), (Flags{1, 0, 1}));
  store.setGroups({});
  EXPECT_EQ(store.GroupCount(), 0);
}

// Stores broken by edits that bypass the mutators or break their contracts;
// the check names each breach.
TEST(ModelStoreInvariants, EachBreachIsCaught) {
  // The messages give bar numbers from 1, so index 1 is reported as bar 2. Hiding bar 1 directly
  // in its record also leaves the hidden count wrong, yet the expected text is the one about the
  // bar, so the check of the bars has to be reported before that of the count. A range written
  // 1..0 means that there are no points.
  const std::vector<std::pair<std::function<void(ModelStore&)>, std::string>> breaches = {
      {[](ModelStore& s) { s.header.nodeCount = 5; }, "liczba węzłów w nagłówku 5, w tablicy 4"},
      {[](ModelStore& s) { s.header.barCount = 2; }, "liczba prętów w nagłówku 2, w tablicy 3"},
      {[](ModelStore& s) { s.editableBars()[1].secondNode = 5; }, "pręt 2: węzeł spoza 1..4"},
      {[](ModelStore& s) { s.editableBars()[0].firstNode = 0; }, "pręt 1: węzeł spoza 1..4"},
      {[](ModelStore& s) { s.appendBar(bar(4, 9)); }, "pręt 4: węzeł spoza 1..4"},
      // A surviving bar at a removed node.
      {[](ModelStore& s) { s.removeElements(NumberMap::fromKept({true, false, true, true}), NumberMap::identity()); },
       "pręt 1: węzeł spoza 1..3"},
      {[](ModelStore& s) { s.editableBars()[0].hide(); }, "pręt 1: ukryty, a pokazany lub do wskazania"},
      {[](ModelStore& s) { s.editableBars()[2].restore(); }, "HiddenBarCount 1, ukrytych prętów 0"},
      {[](ModelStore& s) { s.editableBars()[1].directionPoint = 1; }, "pręt 2: punkt kierunkowy 1 spoza 1..0"},
      {[](ModelStore& s) {
         // Bar 3 is hidden, and its point number is checked all the same, because the bar can be
         // restored later.
         s.setTaperPoints({{0, 0, 0}});
         s.editableBars()[2].taperPoint = 2;
       },
       "pręt 3: punkt zbieżności 2 spoza 1..1"},
  };
  for (const auto& [breakIt, message] : breaches) {
    ModelStore store = square();
    breakIt(store);
    const Status s = store.checkInvariants();
    EXPECT_FALSE(s.isOk()) << message;
    EXPECT_EQ(s.kind(), StatusKind::Invalid) << message;
    // The whole text is compared, so a change of wording or of the order of the checks has to be
    // carried over to the table above.
    EXPECT_EQ(s.message(), "Niespójne tablice modelu: " + message);
  }
}

}  // namespace
}  // namespace tarvo::test
