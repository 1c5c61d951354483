#include "vavez/core/band_renumbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace tarvo::test {
namespace {

// A calculation model of two-node bars between the given points, every node
// a calculation node numbered as the node.
CalculationModel barModel(const std::vector<TNodeRec>& nodes, const std::vector<std::pair<int, int>>& bars,
                          const std::vector<std::pair<int, int>>& links = {}) {
  CalculationModel m;
  m.kind = ModelKind::SpaceFrame;
  m.nodes = nodes;
  m.modelNodeCount = static_cast<std::int32_t>(nodes.size());
  for (auto [a, b] : bars) {
    TBarRec r;
    r.firstNode = a;
    r.secondNode = b;
    m.bars.push_back(r);
  }
  m.modelBarCount = static_cast<std::int32_t>(m.bars.size());
  for (auto [a, b] : links) {
    TDependentNodesRec l;
    l.nodeA = a;
    l.nodeB = b;
    m.NodeLinks.push_back(l);
  }
  m.calcNodeCount = static_cast<std::int32_t>(nodes.size());
  for (std::int32_t n = 1; n <= m.calcNodeCount; ++n) m.NodeMap.push_back(n);
  return m;
}

// Every node of 1..N keeps exactly one number of 1..N, and the elements
// keep their nodes: the renumbering is a permutation.
void expectPermutation(const ElementNodeLists& before, const ElementNodeLists& after) {
  const auto n = static_cast<std::size_t>(before.nodeCount);
  std::vector<std::int32_t> image(n + 1, 0);
  ASSERT_EQ(before.elements.size(), after.elements.size());
  for (std::size_t e = 0; e < before.elements.size(); ++e)
    for (std::size_t s = 0; s < kElementSlots; ++s) {
      const std::int32_t from = before.elements[e][s], to = after.elements[e][s];
      ASSERT_EQ(from > 0, to > 0);
      if (from <= 0) continue;
      ASSERT_GE(to, 1);
      ASSERT_LE(static_cast<std::size_t>(to), n);
      if (image[static_cast<std::size_t>(from)] == 0) image[static_cast<std::size_t>(from)] = to;
      ASSERT_EQ(image[static_cast<std::size_t>(from)], to) << "node " << from << " got two numbers";
    }
  std::vector<std::int32_t> used(image.begin() + 1, image.end());
  std::sort(used.begin(), used.end());
  EXPECT_TRUE(std::adjacent_find(used.begin(), used.end(), [](int a, int b) { return a != 0 && a == b; }) ==
              used.end());
}

TEST(BandRenumbering, ChainNumberedAgainstItsDirectionOrScrambledEndsWithBandOne) {
  // Node n at x = order[n - 1]; bars join the nodes in the order of x.
  for (const std::vector<int>& order : {std::vector<int>{5, 4, 3, 2, 1, 0}, std::vector<int>{0, 5, 2, 4, 1, 3}}) {
    std::vector<TNodeRec> nodes;
    for (int x : order) nodes.push_back({static_cast<double>(x), 0, 0});
    std::vector<int> byX(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) byX[static_cast<std::size_t>(order[n])] = static_cast<int>(n) + 1;
    std::vector<std::pair<int, int>> bars;
    for (std::size_t i = 0; i + 1 < byX.size(); ++i) bars.emplace_back(byX[i], byX[i + 1]);
    const CalculationModel model = barModel(nodes, bars);
    ElementNodeLists lists = BuildElementNodeLists(model);
    const ElementNodeLists before = lists;
    const BandRenumbering r = RenumberForNarrowBand(lists, model, 0, 1);
    EXPECT_EQ(r.band, 1);
    EXPECT_EQ(largestElementSpan(lists), 1);
    expectPermutation(before, lists);
  }
}

TEST(BandRenumbering, OptimalNumberingIsKeptBySortingAlongTheAxis) {
  const CalculationModel model = barModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}});
  ElementNodeLists lists = BuildElementNodeLists(model);
  const ElementNodeLists before = lists;
  std::int32_t band = largestElementSpan(lists);
  RenumberNodesAlongAxis(lists, calcNodeCoordinates(model), 3, band);  // all keys equal along Z
  EXPECT_EQ(band, 1);
  EXPECT_EQ(lists.elements, before.elements);
}

TEST(BandRenumbering, NodeLinkCountsAsAnElement) {
  // Two bars along X, the first node of one linked to the last of the other.
  const CalculationModel model = barModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{1, 2}, {3, 4}}, {{1, 4}});
  ElementNodeLists lists = BuildElementNodeLists(model);
  ASSERT_EQ(lists.elements.size(), 3u);
  EXPECT_EQ(lists.barElementCount, 2);
  EXPECT_EQ(largestElementSpan(lists), 3);
  const BandRenumbering r = RenumberForNarrowBand(lists, model, 0, 1);
  // Sorted along X the bars already have span 1; only the link, a path
  // 2-1-4-3 with the bars, makes the renumbering bring its nodes together.
  EXPECT_EQ(r.bandBefore, 3);
  EXPECT_EQ(r.band, 1);
  EXPECT_EQ(elementSpan(lists.elements[2]), 1);
}

TEST(BandRenumbering, DefaultAxisIsTheLongestExtentWithTiesToX) {
  EXPECT_EQ(DefaultSortAxis({{0, 0, 0}, {1, 5, 2}}), 2);
  EXPECT_EQ(DefaultSortAxis({{0, 0, 0}, {1, 2, 5}}), 3);
  EXPECT_EQ(DefaultSortAxis({{0, 0, 0}, {3, 3, 3}}), 1);
  EXPECT_EQ(DefaultSortAxis({{0, 0, 0}, {1, 4, 4}}), 1);
}

TEST(BandRenumbering, ElementWithoutNodesHasTheLargestMinimum) {
  const ElementNodeRange r = GetElementNodeRange({0, 0, 0, 0, 0});
  EXPECT_EQ(r.min, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.max, 0);
  EXPECT_EQ(elementSpan({0, 0, 0, 0, 0}), 0);
}

TEST(BandRenumbering, PlateRingStartsFromTheExtremeNodes) {
  // A closed ring of eight nodes: no node of degree 1.
  std::vector<TNodeRec> nodes;
  for (int i = 0; i < 8; ++i) nodes.push_back({std::cos(i * 0.785398), std::sin(i * 0.785398), 0});
  const std::vector<std::pair<int, int>> bars{{1, 5}, {5, 2}, {2, 6}, {6, 3}, {3, 7}, {7, 4}, {4, 8}, {8, 1}};
  CalculationModel model = barModel(nodes, bars);
  model.kind = ModelKind::Plate;
  ElementNodeLists lists = BuildElementNodeLists(model);
  const ElementNodeLists before = lists;
  const BandRenumbering r = RenumberForNarrowBand(lists, model, 0, 1);
  EXPECT_TRUE(r.plateNumbering);
  EXPECT_EQ(r.band, 2);  // a ring numbered breadth-first from one node
  expectPermutation(before, lists);
}

TEST(BandRenumbering, PlateModelInTwoPartsFallsBackToSorting) {
  const CalculationModel base = barModel({{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {6, 0, 0}}, {{1, 3}, {2, 4}});
  CalculationModel model = base;
  model.kind = ModelKind::Disc;
  ElementNodeLists lists = BuildElementNodeLists(model);
  const BandRenumbering r = RenumberForNarrowBand(lists, model, 0, 1);
  EXPECT_FALSE(r.plateNumbering);
  EXPECT_EQ(r.bandBefore, 2);
  EXPECT_EQ(r.band, 1);
}

TEST(BandRenumbering, EveryRenumberingIsAPermutation) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 20; ++trial) {
    const int n = 12 + trial;
    std::vector<TNodeRec> nodes;
    std::uniform_real_distribution<double> coordinate(0, 10);
    for (int i = 0; i < n; ++i) nodes.push_back({coordinate(random), coordinate(random), coordinate(random)});
    std::uniform_int_distribution<int> pick(1, n);
    std::vector<std::pair<int, int>> bars, links;
    for (int i = 1; i < n; ++i) bars.emplace_back(i + 1, pick(random) % i + 1);  // a tree: every node is used
    for (int i = 0; i < n / 2; ++i) bars.emplace_back(pick(random), pick(random));
    links.emplace_back(pick(random), pick(random));
    const CalculationModel model = barModel(nodes, bars, links);
    for (std::uint8_t axis : {1, 2, 3}) {
      ElementNodeLists lists = BuildElementNodeLists(model);
      const ElementNodeLists before = lists;
      const BandRenumbering r = RenumberForNarrowBand(lists, model, 0, axis);
      EXPECT_LE(r.band, r.bandAfterSort);
      EXPECT_LE(r.bandAfterSort, r.bandBefore);
      EXPECT_EQ(r.band, largestElementSpan(lists));
      expectPermutation(before, lists);
    }
  }
}

}  // namespace
}  // namespace tarvo::test
