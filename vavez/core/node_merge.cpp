#include "vavez/core/node_merge.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvo {

double calculationMergeDistance(const TJobHeaderRec& header) {
  const double tolerance = header.pickTolerance;
  return tolerance > 0 && tolerance <= kDefaultMergeDistance ? tolerance : kDefaultMergeDistance;
}

bool mergesNodesBeforeCalculation(std::int32_t nodeCount) { return nodeCount < kMergeNodeLimit; }

namespace {

struct Cell {
  std::int64_t x, y, z;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(c.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

// Nodes by cells whose edge is the merge distance, so every node closer
// than the distance to a point lies in the point's cell or a neighbour.
// Built on the places the nodes have before the merge: a node is only
// moved while it is the first of its pairs, after which it is never the
// second of a pair again.
class NodeGrid {
 public:
  NodeGrid(const std::vector<TNodeRec>& nodes, std::size_t count, double cellSize) : cellSize_(cellSize) {
    for (std::size_t i = 0; i < count; ++i) cells_[cellOf(nodes[i])].push_back(static_cast<std::int32_t>(i) + 1);
  }

  Cell cellOf(const TNodeRec& p) const { return {index(p.x), index(p.y), index(p.z)}; }

  // The nodes above `after` in the cell and its 26 neighbours, ascending.
  std::vector<std::int32_t> around(const Cell& c, std::int32_t after) const {
    std::vector<std::int32_t> found;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto it = cells_.find({c.x + dx, c.y + dy, c.z + dz});
          if (it == cells_.end()) continue;
          for (std::int32_t n : it->second)
            if (n > after) found.push_back(n);
        }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::int64_t index(double v) const {
    // Far coordinates share the outermost cells; that only adds candidates.
    constexpr double kLimit = 1e15;
    const double cell = std::floor(v / cellSize_);
    if (!std::isfinite(cell)) return 0;
    return static_cast<std::int64_t>(std::clamp(cell, -kLimit, kLimit));
  }

  double cellSize_;
  std::unordered_map<Cell, std::vector<std::int32_t>, CellHash> cells_;
};

std::uint64_t pairKey(std::int32_t a, std::int32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

double squaredDistance(const TNodeRec& a, const TNodeRec& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

}  // namespace

Status MergeCoincidentNodes(ModelStore& store, UserInterface& ui, MergePlacement placement, double distance,
                            const PurgeServices& purgeServices) {
  if (PurgeWouldRemoveAnything(store)) {
    auto purged = PurgeHiddenElements(store, ui, PurgeQuestion::Skip, purgeServices);
    if (!purged) return purged.status();
  }

  const auto count = static_cast<std::size_t>(
      std::clamp<std::int32_t>(store.header.nodeCount, 0, static_cast<std::int32_t>(store.NodeTable().size())));
  if (!(distance > 0) || count < 2) return Status::ok();
  const double limit = distance * distance;
  const auto nodeCount = static_cast<std::int32_t>(count);
  auto valid = [nodeCount](std::int32_t n) { return n >= 1 && n <= nodeCount; };

  std::unordered_set<std::uint64_t> barEnds;
  for (const TBarRec& bar : store.BarTable())
    if (bar.isActive() && valid(bar.secondNode)) barEnds.insert(pairKey(bar.firstNode, bar.secondNode));

  // target[j - 1]: the node j is merged into, 0 = none. A target is itself
  // never merged, since it is fixed before any later node can take it.
  std::vector<std::int32_t> target(count, 0);
  const NodeGrid grid(store.NodeTable(), count, distance);
  const std::span<TNodeRec> nodes = store.editableNodes();
  for (std::int32_t i = 1; i < nodeCount; ++i) {
    TNodeRec& node = nodes[static_cast<std::size_t>(i) - 1];
    const std::int32_t root = target[static_cast<std::size_t>(i) - 1] != 0 ? target[static_cast<std::size_t>(i) - 1] : i;
    Cell cell = grid.cellOf(node);
    std::vector<std::int32_t> candidates = grid.around(cell, i);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::int32_t j = candidates[k];
      const TNodeRec& other = nodes[static_cast<std::size_t>(j) - 1];
      if (!(squaredDistance(node, other) < limit)) continue;
      // Ends of one bar stay apart, also through the node i leads to, so
      // no bar is left with both ends at one node.
      if (barEnds.count(pairKey(i, j)) || barEnds.count(pairKey(root, j))) continue;
      target[static_cast<std::size_t>(j) - 1] = root;
      if (placement != MergePlacement::Midpoint) continue;
      node = {(node.x + other.x) / 2, (node.y + other.y) / 2, (node.z + other.z) / 2};
      if (const Cell moved = grid.cellOf(node); !(moved == cell)) {
        cell = moved;
        candidates = grid.around(cell, j);
        k = static_cast<std::size_t>(-1);
      }
    }
  }

  bool merged = false;
  auto targetOf = [&target](std::int32_t n) {
    const std::int32_t t = target[static_cast<std::size_t>(n) - 1];
    return t != 0 ? t : n;
  };
  // Bars with at most one merged end first: the pairs they join are taken,
  // so a bar moved whole onto such a pair would only double it.
  std::unordered_set<std::uint64_t> joined;
  std::vector<std::int32_t> wholeMoved;
  const std::span<TBarRec> bars = store.editableBars();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    TBarRec& bar = bars[b];
    if (!bar.isActive() || !valid(bar.firstNode) || !valid(bar.secondNode)) continue;
    const std::int32_t first = targetOf(bar.firstNode), second = targetOf(bar.secondNode);
    if (first != bar.firstNode && second != bar.secondNode) {
      wholeMoved.push_back(static_cast<std::int32_t>(b) + 1);
      continue;
    }
    if (first != bar.firstNode || second != bar.secondNode) merged = true;
    bar.firstNode = first;
    bar.secondNode = second;
    joined.insert(pairKey(first, second));
  }
  for (std::int32_t number : wholeMoved) {
    TBarRec& bar = bars[static_cast<std::size_t>(number) - 1];
    const std::int32_t first = targetOf(bar.firstNode), second = targetOf(bar.secondNode);
    merged = true;
    if (first == second || joined.count(pairKey(first, second))) {
      store.hideBar(number);
      continue;
    }
    bar.firstNode = first;
    bar.secondNode = second;
    joined.insert(pairKey(first, second));
  }
  for (std::size_t n = 0; n < count; ++n)
    if (target[n] != 0) {
      store.setNodeVisible(static_cast<std::int32_t>(n) + 1, false);
      merged = true;
    }
  if (merged) store.setModelChanged();
  return Status::ok();
}

}  // namespace tarvo
