/*
 * Checks MergeCoincidentNodes, which joins nodes lying closer than a given distance and makes the
 * bars follow the node that stays. The cases load small space frames from disk, merge and then
 * compare bar ends, node flags and positions. A merged node is only hidden; it keeps its place in
 * the table until PurgeHiddenElements drops it and renumbers the rest. The largest case compares
 * the result with naiveMerge, a plain pair-by-pair version of the same rule. The last test covers
 * how the distance and the size limit are chosen before a calculation.
 */
#include "vavez/core/node_merge.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "vavez/core/job_loading.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

using Numbers = std::vector<std::int32_t>;

class Merge : public ::testing::Test {
 protected:
  // Nodes at the given places; bars between the given pairs.
  ModelStore open(const std::vector<TNodeRec>& nodes, const std::vector<std::pair<int, int>>& bars) {
    auto b = spaceFrameJob(folder_);
    for (const TNodeRec& n : nodes) b.node(n.x, n.y, n.z);
    for (auto [first, second] : bars) b.bar(first, second);
    EXPECT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    // Loading talks to its own interface, so nothing it says ends up in ui_, whose messages one
    // test expects to be empty.
    ScriptedUserInterface ui;
    EXPECT_TRUE(LoadJobModel(store, ui));
    return store;
  }

  // The first number keeps its sign, so a hidden bar shows up as a negative first end.
  static std::vector<std::pair<int, int>> ends(const ModelStore& store) {
    std::vector<std::pair<int, int>> out;
    for (const TBarRec& bar : store.BarTable()) out.emplace_back(bar.firstNode, bar.secondNode);
    return out;
  }

  TempFolder folder_;
  ScriptedUserInterface ui_;
};

TEST_F(Merge, TwoCoincidentNodesBecomeOneAndTheBarsFollow) {
  // Bars 1-2 and 3-4 meet where nodes 2 and 3 coincide.
  ModelStore store = open({{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {6, 0, 0}}, {{1, 2}, {3, 4}});
  // Node 3 joins node 2, so bar 3-4 becomes 2-4. Node 4 keeps its number because nothing is
  // removed yet.
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::Midpoint, 0.01).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}}));
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 0, 1}));
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_TRUE(store.modelChanged());
  EXPECT_TRUE(ui_.messages().empty());

  // The purge that follows drops the merged node and renumbers.
  ASSERT_TRUE(PurgeHiddenElements(store, ui_, PurgeQuestion::Skip).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
  EXPECT_EQ(headerOf(store.job).nodeCount, 3);
  EXPECT_TRUE(tablesInStep(store));
}

TEST_F(Merge, HiddenBarsArePurgedFirst) {
  ModelStore store = open({{0, 0, 0}, {3, 0, 0}, {9, 9, 9}, {3, 0, 0}, {6, 0, 0}}, {{1, 2}, {-1, 3}, {4, 5}});
  // The purge drops bar 1-3 and with it node 3, so nodes 4 and 5 become 3 and 4. The new node 3
  // then joins node 2, and the last bar goes from 4-5 through 3-4 to 2-4.
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::Midpoint, 0.01).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}}));  // node 3 purged, 4 merged
  EXPECT_EQ(headerOf(store.job).barCount, 2);
  EXPECT_TRUE(tablesInStep(store));
}

TEST_F(Merge, TheEndsOfOneBarAreNeverMerged) {
  ModelStore store = open({{0, 0, 0}, {0.005, 0, 0}, {3, 0, 0}}, {{1, 2}, {2, 3}});
  // The nodes are 5 mm apart, well within the 10 mm, but bar 1-2 joins them and would shrink to a
  // point.
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::Midpoint, 0.01).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1}));
  // An average would have moved node 1 to 2.5 mm.
  EXPECT_DOUBLE_EQ(store.NodeTable()[0].x, 0.0);
}

// Node 2 merges into 1 and node 3 is close to node 2, but node 3 shares a
// bar with node 1: merging it through node 2 would give that bar both ends
// at node 1.
TEST_F(Merge, NoBarIsLeftWithBothEndsAtOneNode) {
  ModelStore store = open({{0, 0, 0}, {0.004, 0, 0}, {0.008, 0, 0}, {5, 0, 0}}, {{1, 3}, {2, 4}});
  // Nodes 1 and 2 are 4 mm apart and merge. Nodes 2 and 3 are also 4 mm apart, but by then node 2
  // stands for node 1, so the bar check has to be made against node 1 as well as node 2.
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::KeepFirst, 0.006).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}}));
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 0, 1, 1}));
}

TEST_F(Merge, ABarWithBothEndsMergedFollowsThemOrIsHidden) {
  // Bar 3-4 lies on bar 1-2: it would double it, so it is hidden.
  ModelStore store = open({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{1, 2}, {3, 4}});
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::Midpoint, 0.01).isOk());
  // The hidden bar keeps its old ends 3 and 4 and does not take over the new ones.
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 2}, {-3, 4}}));
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(store.BarVisible(), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_TRUE(tablesInStep(store));

  // Bar 3-4 alone between nodes 1 and 2: it now joins them.
  TempFolder other;
  auto b = spaceFrameJob(other);
  // Node 5 lies halfway, so bars 1-5 and 5-2 link nodes 1 and 2 without any bar running directly
  // between them. Bar 3-4 therefore doubles nothing when it moves.
  for (double x : {0.0, 1.0, 0.0, 1.0, 0.5}) b.node(x, 0, 0);
  b.bar(1, 5);
  b.bar(5, 2);
  b.bar(3, 4);
  ASSERT_TRUE(b.write().isOk());
  ModelStore moved = openStore(b.job());
  ASSERT_TRUE(LoadJobModel(moved, ui_));
  ASSERT_TRUE(MergeCoincidentNodes(moved, ui_, MergePlacement::Midpoint, 0.01).isOk());
  EXPECT_EQ(ends(moved), (std::vector<std::pair<int, int>>{{1, 5}, {5, 2}, {1, 2}}));
}

TEST_F(Merge, OnlyNodesStrictlyCloserThanTheDistanceMerge) {
  // Node 3 lies 0.01 from node 1. An equal distance does not merge, 0.011 does, and a distance of
  // 0 merges nothing, since no distance is less than 0.
  for (auto [distance, merged] : {std::pair{0.01, false}, {0.011, true}, {0.0, false}}) {
    SCOPED_TRACE(distance);
    TempFolder folder;
    auto b = spaceFrameJob(folder);
    b.node(0, 0, 0);
    b.node(0, 0, 1);
    b.node(0.01, 0, 0);
    b.node(1, 0, 0);
    b.bar(1, 2);
    b.bar(3, 4);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ASSERT_TRUE(LoadJobModel(store, ui_));
    ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::KeepFirst, distance).isOk());
    EXPECT_EQ(store.BarTable()[1].firstNode, merged ? 1 : 3);
    EXPECT_EQ(store.NodeVisible()[2], merged ? 0 : 1);
  }
}

// Nodes at 0, 5 and 10 mm with a radius of 6 mm: node 2 joins node 1, which
// moves to 2.5 mm; node 3 is then 7.5 mm from node 1 but 5 mm from node 2,
// so it joins too, through node 2, into node 1.
TEST_F(Merge, AveragingMovesTheSurvivorAndChainsLeadToTheFirstNode) {
  ModelStore store = open({{0, 0, 0}, {0.005, 0, 0}, {0.010, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}},
                          {{1, 4}, {2, 5}, {3, 6}});
  ASSERT_TRUE(MergeCoincidentNodes(store, ui_, MergePlacement::Midpoint, 0.006).isOk());
  EXPECT_EQ(ends(store), (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}, {1, 6}}));
  // Node 3 joins through node 2, so the second average does not move node 1 again; it stays at 2.5
  // mm.
  EXPECT_NEAR(store.NodeTable()[0].x, 0.0025, 1e-15);
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 0, 0, 1, 1, 1}));

  // Without averaging node 1 stays, and so node 3 still follows node 2.
  TempFolder other;
  auto b = spaceFrameJob(other);
  for (auto [x, z] : {std::pair{0.0, 0.0}, {0.005, 0.0}, {0.010, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {2.0, 1.0}})
    b.node(x, 0, z);
  b.bar(1, 4);
  b.bar(2, 5);
  b.bar(3, 6);
  ASSERT_TRUE(b.write().isOk());
  ModelStore first = openStore(b.job());
  ASSERT_TRUE(LoadJobModel(first, ui_));
  ASSERT_TRUE(MergeCoincidentNodes(first, ui_, MergePlacement::KeepFirst, 0.006).isOk());
  // Nodes 1 and 3 are 10 mm apart, too far to merge directly, so only the way through node 2
  // brings bar 3-6 to node 1.
  EXPECT_EQ(ends(first), (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}, {1, 6}}));
  EXPECT_EQ(first.NodeTable()[0].x, 0.0);
}

// The merge over every pair in order, as the rule reads, for comparison.
void naiveMerge(std::vector<TNodeRec>& nodes, std::vector<TBarRec>& bars, std::vector<std::int32_t>& target,
                MergePlacement placement, double distance) {
  // Node numbers start at 1 and are shifted by one at each table access. The bars passed in must
  // all be active, since a negative first node would give an index outside target.
  const auto n = static_cast<std::int32_t>(nodes.size());
  std::set<std::pair<int, int>> barEnds;
  for (const TBarRec& bar : bars)
    barEnds.insert({std::min(bar.firstNode, bar.secondNode), std::max(bar.firstNode, bar.secondNode)});
  // The pairs are stored smaller number first, so a bar counts whichever way round it runs. They
  // come from the bars as they were before any merge.
  auto joined = [&](int a, int b) { return barEnds.count({std::min(a, b), std::max(a, b)}) > 0; };
  // A target of 0 means the node stays.
  target.assign(nodes.size(), 0);
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      TNodeRec& a = nodes[i - 1];
      const TNodeRec& b = nodes[j - 1];
      const double d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
      // Row i writes only targets of higher numbers, so the target of node i is final once its row
      // begins. The root is thus a node that stays, and a chain never needs following further than
      // one step.
      const int root = target[i - 1] ? target[i - 1] : i;
      if (!(d2 < distance * distance) || joined(i, j) || joined(root, j)) continue;
      // A later row may replace the target set by an earlier one, so the last pair that qualifies
      // decides where node j goes.
      target[j - 1] = root;
      // The average moves node i and not its root, and the next j of this row is already measured
      // from the new place. With nodes at 0 and 5 mm, node 1 goes to 2.5 mm.
      if (placement == MergePlacement::Midpoint) a = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    }
  // Bars with one merged end follow it; then each bar with both ends merged
  // follows them unless they meet at one node or a bar already joins them.
  std::set<std::pair<int, int>> taken;
  auto key = [](int a, int b) { return std::pair{std::min(a, b), std::max(a, b)}; };
  for (TBarRec& bar : bars) {
    const int f = target[bar.firstNode - 1], s = target[bar.secondNode - 1];
    // Bars with both ends merged wait for the second pass, because they must be compared with
    // every bar that stays or has moved by one end.
    if (f && s) continue;
    if (f) bar.firstNode = f;
    if (s) bar.secondNode = s;
    taken.insert(key(bar.firstNode, bar.secondNode));
  }
  for (TBarRec& bar : bars) {
    if (bar.firstNode < 1) continue;
    const int f = target[bar.firstNode - 1], s = target[bar.secondNode - 1];
    // Bars handled in the first pass now end at nodes that stay, so they drop out here.
    if (!f || !s) continue;
    if (f == s || taken.count(key(f, s))) {
      bar.firstNode = -bar.firstNode;
      continue;
    }
    bar.firstNode = f;
    bar.secondNode = s;
    // Recorded at once, so a second bar that would land on the same two nodes is hidden.
    taken.insert(key(f, s));
  }
}

// Clustered nodes, many of them within the distance of several others: the
// grid gives what the pair-by-pair rule gives.
TEST_F(Merge, TheGridFindsWhatEveryPairInOrderFinds) {
  // The seed is fixed, so a failure can be repeated with the same library.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> step(0, 40);
  for (MergePlacement placement : {MergePlacement::KeepFirst, MergePlacement::Midpoint}) {
    SCOPED_TRACE(placement == MergePlacement::Midpoint ? "midpoint" : "keep first");
    TempFolder folder;
    auto b = spaceFrameJob(folder);
    const int count = 600;
    // The nodes fall on a 3 mm lattice up to 120 mm wide, in layers at 0, 4 and 8 mm. With a
    // distance of 10 mm many have several neighbours, and some may coincide.
    for (int i = 0; i < count; ++i) b.node(step(random) * 0.003, step(random) * 0.003, (i % 3) * 0.004);
    // This loop gives every node a bar. No node is then left without one and no bar is hidden, so
    // the tables can be compared index by index afterwards.
    for (int i = 1; i < count; i += 2) b.bar(i, i + 1);
    for (int i = 1; i + 3 < count; i += 7) b.bar(i, i + 3);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ASSERT_TRUE(LoadJobModel(store, ui_));
    // Copied before the merge, as the store's own tables are about to change.
    std::vector<TNodeRec> nodes = store.NodeTable();
    std::vector<TBarRec> bars = store.BarTable();
    std::vector<std::int32_t> target;
    naiveMerge(nodes, bars, target, placement, 0.01);

    ASSERT_TRUE(MergeCoincidentNodes(store, ui_, placement, 0.01).isOk());
    ASSERT_EQ(store.NodeTable().size(), nodes.size());
    int merged = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // Compared exactly, so the averages must be taken over the same pairs in the same order as
      // in the plain version; another order would give other positions.
      EXPECT_EQ(store.NodeTable()[i].x, nodes[i].x) << i;
      EXPECT_EQ(store.NodeTable()[i].y, nodes[i].y) << i;
      EXPECT_EQ(store.NodeVisible()[i], target[i] == 0 ? 1 : 0) << i;
      merged += target[i] != 0;
    }
    EXPECT_GT(merged, 100);  // the case really merges
    for (std::size_t k = 0; k < bars.size(); ++k) {
      EXPECT_EQ(store.BarTable()[k].firstNode, bars[k].firstNode) << k;
      EXPECT_EQ(store.BarTable()[k].secondNode, bars[k].secondNode) << k;
      // No bar may end up with both ends at one node.
      EXPECT_NE(store.BarTable()[k].firstNode, store.BarTable()[k].secondNode) << k;
    }
  }
}

TEST(MergeBeforeCalculation, DistanceFromThePickTolerance) {
  // A positive tolerance is used up to a cap of 0.01; zero or a negative one gives 0.01. The
  // expected values are widened from float because 0.005f is not exactly 0.005, and 0.01f is
  // slightly below 0.01, so it passes under the cap unchanged.
  for (auto [tolerance, distance] : {std::pair{0.05f, 0.01}, {0.005f, double(0.005f)}, {0.01f, double(0.01f)},
                                      {0.0f, 0.01}, {-0.002f, 0.01}}) {
    TJobHeaderRec header;
    header.pickTolerance = tolerance;
    EXPECT_EQ(calculationMergeDistance(header), distance) << tolerance;
  }
  // The limit itself is excluded: 9999 still merges, 10000 does not.
  EXPECT_TRUE(mergesNodesBeforeCalculation(9999));
  EXPECT_FALSE(mergesNodesBeforeCalculation(10000));
}

}  // namespace
}  // namespace tarvo::test
