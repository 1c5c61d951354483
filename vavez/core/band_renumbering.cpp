#include "vavez/core/band_renumbering.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "common/picture/pick_geometry.h"

namespace tarvo {

namespace {

constexpr std::int32_t kNoNode = std::numeric_limits<std::int32_t>::max();

std::int32_t spanOf(const ElementNodeRange& r) { return r.min == kNoNode ? 0 : r.max - r.min; }

bool holds(const ElementNodes& element, std::int32_t node) {
  return std::find(element.begin(), element.end(), node) != element.end();
}

std::int32_t spanWith(const ElementNodes& element, std::int32_t from, std::int32_t to) {
  ElementNodes changed = element;
  for (auto& v : changed)
    if (v == from) v = to;
  return elementSpan(changed);
}

// Per element its range, and the elements ordered by descending span and
// ascending number, so the widest element (the first of several) is found
// without scanning all of them.
class SpanIndex {
 public:
  explicit SpanIndex(const ElementNodeLists& lists) : ranges_(lists.elements.size()) {
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
      ranges_[i] = GetElementNodeRange(lists.elements[i]);
      order_.insert({-spanOf(ranges_[i]), i});
    }
  }
  bool empty() const { return order_.empty(); }
  std::size_t widest() const { return order_.begin()->second; }
  std::int32_t span(std::size_t i) const { return spanOf(ranges_[i]); }
  const ElementNodeRange& range(std::size_t i) const { return ranges_[i]; }
  void update(std::size_t i, const ElementNodes& element) {
    order_.erase({-spanOf(ranges_[i]), i});
    ranges_[i] = GetElementNodeRange(element);
    order_.insert({-spanOf(ranges_[i]), i});
  }

 private:
  std::vector<ElementNodeRange> ranges_;
  std::set<std::pair<std::int32_t, std::size_t>> order_;
};

}  // namespace

ElementNodeLists BuildElementNodeLists(const CalculationModel& model) {
  ElementNodeLists lists;
  auto mapped = [&model](std::int32_t node) {
    return node > 0 && static_cast<std::size_t>(node) <= model.NodeMap.size()
               ? model.NodeMap[static_cast<std::size_t>(node) - 1]
               : 0;
  };
  for (const TBarRec& bar : model.bars)
    if (bar.isActive()) lists.elements.push_back({mapped(bar.firstNode), mapped(bar.secondNode), 0, 0, 0});
  lists.barElementCount = static_cast<std::int32_t>(lists.elements.size());
  for (const TDependentNodesRec& link : model.NodeLinks)
    lists.elements.push_back({mapped(link.nodeA), mapped(link.nodeB), 0, 0, 0});
  lists.nodeCount = model.calcNodeCount;
  return lists;
}

ElementNodeRange GetElementNodeRange(const ElementNodes& element) {
  ElementNodeRange r{kNoNode, 0};
  for (std::int32_t v : element) {
    if (v > 0 && v < r.min) r.min = v;
    if (v > r.max) r.max = v;
  }
  return r;
}

std::int32_t elementSpan(const ElementNodes& element) { return spanOf(GetElementNodeRange(element)); }

std::int32_t largestElementSpan(const ElementNodeLists& lists) {
  std::int32_t band = 0;
  for (const auto& e : lists.elements) band = std::max(band, elementSpan(e));
  return band;
}

std::uint8_t DefaultSortAxis(const std::vector<TNodeRec>& modelNodes) {
  if (modelNodes.empty()) return 1;
  TNodeRec lo = modelNodes.front(), hi = modelNodes.front();
  for (const TNodeRec& n : modelNodes) {
    lo = {std::min(lo.x, n.x), std::min(lo.y, n.y), std::min(lo.z, n.z)};
    hi = {std::max(hi.x, n.x), std::max(hi.y, n.y), std::max(hi.z, n.z)};
  }
  const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
  if (dy > dx && dy > dz) return 2;
  if (dz > dx && dz > dy) return 3;
  return 1;
}

std::vector<TNodeRec> calcNodeCoordinates(const CalculationModel& model) {
  std::vector<TNodeRec> coords(static_cast<std::size_t>(model.calcNodeCount));
  for (std::size_t n = 0; n < model.NodeMap.size(); ++n)
    if (const std::int32_t k = model.NodeMap[n]; k > 0) coords[static_cast<std::size_t>(k) - 1] = model.nodes[n];
  return coords;
}

void RenumberNodesAlongAxis(ElementNodeLists& lists, const std::vector<TNodeRec>& coords, std::uint8_t axis,
                            std::int32_t& band) {
  const std::int32_t before = band;
  const std::size_t n = coords.size();
  SortKeys sortKeys;
  sortKeys.keys.resize(n);
  sortKeys.items.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const TNodeRec& c = coords[k];
    sortKeys.keys[k] = axis == 1 ? c.x : axis == 2 ? c.y : axis == 3 ? c.z : 0.0;
    sortKeys.items[k] = static_cast<std::int32_t>(k) + 1;
  }
  if (n > 0) QuickSortKeys(sortKeys, 1, n);
  std::vector<std::int32_t> newNumber(n + 1, 0);
  for (std::size_t p = 0; p < n; ++p) newNumber[static_cast<std::size_t>(sortKeys.items[p])] = static_cast<std::int32_t>(p) + 1;

  auto renumbered = [&](ElementNodes e) {
    for (auto& v : e)
      if (v > 0 && static_cast<std::size_t>(v) <= n) v = newNumber[static_cast<std::size_t>(v)];
    return e;
  };
  std::int32_t sorted = 0;
  for (const auto& e : lists.elements) sorted = std::max(sorted, elementSpan(renumbered(e)));
  if (sorted < before) {
    for (auto& e : lists.elements) e = renumbered(e);
    band = sorted;
  } else {
    band = before;
  }
}

std::int32_t ReduceNodeBandwidth(ElementNodeLists& lists) {
  const std::int32_t n = lists.nodeCount;
  auto& elements = lists.elements;
  std::vector<std::vector<std::size_t>> nodeElements(static_cast<std::size_t>(n) + 1);
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::int32_t v : elements[i])
      if (v > 0 && v <= n) nodeElements[static_cast<std::size_t>(v)].push_back(i);
  SpanIndex spans(lists);
  if (spans.empty()) return 0;

  // Exchanging d and e must leave every element of either node below f, or
  // at f only when it was already there.
  auto acceptable = [&](std::int32_t d, std::int32_t e, std::int32_t f) {
    for (auto [from, to] : {std::pair{d, e}, std::pair{e, d}})
      for (std::size_t i : nodeElements[static_cast<std::size_t>(from)]) {
        if (holds(elements[i], to)) continue;
        const std::int32_t after = spanWith(elements[i], from, to);
        if (after > f || (after == f && spans.span(i) != f)) return false;
      }
    return true;
  };
  auto exchange = [&](std::int32_t d, std::int32_t e) {
    std::vector<std::size_t> touched = nodeElements[static_cast<std::size_t>(d)];
    touched.insert(touched.end(), nodeElements[static_cast<std::size_t>(e)].begin(),
                   nodeElements[static_cast<std::size_t>(e)].end());
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (std::size_t i : touched) {
      for (auto& v : elements[i])
        if (v == d) v = e;
        else if (v == e) v = d;
      spans.update(i, elements[i]);
    }
    std::swap(nodeElements[static_cast<std::size_t>(d)], nodeElements[static_cast<std::size_t>(e)]);
  };

  // With two-node elements every exchange takes the widest element below f
  // and lifts no other one to f, so the searches end; elements of more nodes
  // are not built for bar models.
  bool top = true;
  int failures = 0;
  std::int32_t f = 0;
  while (true) {
    const std::size_t h = spans.widest();
    f = spans.span(h);
    const ElementNodeRange r = spans.range(h);
    std::int32_t c = top ? r.min : r.max;
    for (std::int32_t v : elements[h])
      if (v > r.min && v < r.max) {
        c = v;
        break;
      }
    const std::int32_t e = top ? r.max : r.min;
    bool exchanged = false;
    if (top) {
      for (std::int32_t d = e - 1; d >= 1 && c - d < f; --d)
        if (!holds(elements[h], d) && acceptable(d, e, f)) {
          exchange(d, e);
          exchanged = true;
          break;
        }
    } else {
      for (std::int32_t d = e + 1; d <= n && d - c < f; ++d)
        if (!holds(elements[h], d) && acceptable(d, e, f)) {
          exchange(d, e);
          exchanged = true;
          break;
        }
    }
    if (exchanged) {
      failures = 0;
      continue;
    }
    top = !top;
    if (++failures == 3) break;
  }
  return f;
}

std::int32_t NumberNodesBreadthFirst(const ElementNodeLists& lists,
                                     const std::vector<std::vector<std::int32_t>>& nodeElements, std::int32_t start,
                                     std::vector<std::int32_t>& newNumber) {
  std::fill(newNumber.begin(), newNumber.end(), 0);
  newNumber[static_cast<std::size_t>(start)] = 1;
  std::int32_t counter = 1;
  std::vector<std::int32_t> front{start};
  while (!front.empty()) {
    std::vector<std::int32_t> next;
    for (std::int32_t x : front)
      for (std::int32_t el : nodeElements[static_cast<std::size_t>(x)])
        for (std::int32_t y : lists.elements[static_cast<std::size_t>(el)])
          if (y > 0 && newNumber[static_cast<std::size_t>(y)] == 0) {
            newNumber[static_cast<std::size_t>(y)] = ++counter;
            next.push_back(y);
          }
    front = std::move(next);
  }
  std::int32_t band = 0;
  for (const auto& e : lists.elements) {
    std::int32_t lo = kNoNode, hi = 0;
    for (std::int32_t v : e)
      if (v > 0) {
        lo = std::min(lo, newNumber[static_cast<std::size_t>(v)]);
        hi = std::max(hi, newNumber[static_cast<std::size_t>(v)]);
      }
    if (lo != kNoNode) band = std::max(band, hi - lo);
  }
  return band;
}

bool RenumberPlateNodes(ElementNodeLists& lists, const std::vector<TNodeRec>& coords, std::int32_t& band) {
  std::int32_t m = 0;
  for (const auto& e : lists.elements)
    for (std::int32_t v : e) m = std::max(m, v);
  if (m == 0) return false;
  std::vector<std::int32_t> degree(static_cast<std::size_t>(m) + 1, 0);
  std::vector<std::vector<std::int32_t>> nodeElements(static_cast<std::size_t>(m) + 1);
  for (std::size_t i = 0; i < lists.elements.size(); ++i)
    for (std::int32_t v : lists.elements[i])
      if (v > 0) {
        ++degree[static_cast<std::size_t>(v)];
        auto& list = nodeElements[static_cast<std::size_t>(v)];
        if (list.empty() || list.back() != static_cast<std::int32_t>(i)) list.push_back(static_cast<std::int32_t>(i));
      }

  std::vector<std::int32_t> candidates;
  for (std::int32_t v = 1; v <= m; ++v)
    if (degree[static_cast<std::size_t>(v)] == 1) candidates.push_back(v);
  if (candidates.empty()) {
    double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
    std::int32_t nMinX = 0, nMaxX = 0, nMinY = 0, nMaxY = 0;
    for (const auto& e : lists.elements)
      for (std::int32_t v : e) {
        if (v <= 0 || static_cast<std::size_t>(v) > coords.size()) continue;
        const TNodeRec& c = coords[static_cast<std::size_t>(v) - 1];
        if (c.x < minX) minX = c.x, nMinX = v;
        if (c.x > maxX) maxX = c.x, nMaxX = v;
        if (c.y < minY) minY = c.y, nMinY = v;
        if (c.y > maxY) maxY = c.y, nMaxY = v;
      }
    for (std::int32_t v : {nMinX, nMaxX, nMinY, nMaxY})
      if (v > 0) candidates.push_back(v);
  }
  if (candidates.empty()) return false;

  std::vector<std::int32_t> newNumber(static_cast<std::size_t>(m) + 1, 0);
  std::int32_t best = kNoNode, winner = candidates.front();
  for (std::int32_t s : candidates)
    if (const std::int32_t b = NumberNodesBreadthFirst(lists, nodeElements, s, newNumber); b < best) {
      best = b;
      winner = s;
    }
  const std::int32_t b = NumberNodesBreadthFirst(lists, nodeElements, winner, newNumber);
  const bool everyNode = std::none_of(newNumber.begin() + 1, newNumber.end(), [](std::int32_t v) { return v == 0; });
  if (everyNode && b < band) {
    for (auto& e : lists.elements)
      for (auto& v : e)
        if (v > 0) v = newNumber[static_cast<std::size_t>(v)];
    band = b;
  }
  return everyNode;
}

BandRenumbering RenumberForNarrowBand(ElementNodeLists& lists, const CalculationModel& model,
                                      std::int32_t planeElementCount, std::uint8_t axis) {
  BandRenumbering out;
  std::int32_t band = largestElementSpan(lists);
  out.bandBefore = band;
  const auto coords = calcNodeCoordinates(model);
  const bool plate = isPlaneElementModel(model.kind) || (model.kind == ModelKind::Solid && planeElementCount > 0);
  if (plate) out.plateNumbering = RenumberPlateNodes(lists, coords, band);
  out.bandAfterSort = band;
  if (!out.plateNumbering) {
    RenumberNodesAlongAxis(lists, coords, axis, band);
    out.bandAfterSort = band;
    band = ReduceNodeBandwidth(lists);
  }
  out.band = band;
  return out;
}

}  // namespace tarvo
