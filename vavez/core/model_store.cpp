#include "vavez/core/model_store.h"

#include <algorithm>
#include <string>

#include "vavez/core/dependent_files.h"

namespace tarvo {

namespace {

bool nodeExists(std::int32_t number, std::size_t nodeCount) {
  return number >= 1 && static_cast<std::size_t>(number) <= nodeCount;
}

bool barNodesExist(const TBarRec& bar, std::size_t nodeCount) {
  return bar.firstNode != 0 && nodeExists(bar.firstNodeNumber(), nodeCount) && nodeExists(bar.secondNode, nodeCount);
}

// Missing entries 0, extra ones dropped.
std::vector<std::uint8_t> fitted(std::vector<std::uint8_t> flags, std::size_t length) {
  flags.resize(length, 0);
  return flags;
}

}  // namespace

std::int32_t countHiddenBars(const std::vector<TBarRec>& bars) {
  return static_cast<std::int32_t>(std::count_if(bars.begin(), bars.end(), [](const TBarRec& b) { return b.isHidden(); }));
}

void ModelStore::replaceGeometry(std::vector<TNodeRec> nodes, std::vector<TBarRec> bars) {
  nodes_ = std::move(nodes);
  bars_ = std::move(bars);
  header.nodeCount = static_cast<std::int32_t>(nodes_.size());
  header.barCount = static_cast<std::int32_t>(bars_.size());
  hiddenBarCount_ = countHiddenBars(bars_);
  barVisible_.assign(bars_.size(), 0);
  nodeVisible_.assign(nodes_.size(), 0);
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    const TBarRec& bar = bars_[i];
    if (!bar.isActive()) continue;
    barVisible_[i] = 1;
    if (!barNodesExist(bar, nodes_.size())) continue;
    nodeVisible_[static_cast<std::size_t>(bar.firstNode) - 1] = 1;
    nodeVisible_[static_cast<std::size_t>(bar.secondNode) - 1] = 1;
  }
  nodePickable_ = nodeVisible_;
  barPickable_.assign(bars_.size(), 0);
  computeAllBarCentres();
}

void ModelStore::setElementFlags(ElementFlags flags) {
  nodeVisible_ = fitted(std::move(flags.nodeVisible), nodes_.size());
  nodePickable_ = fitted(std::move(flags.nodePickable), nodes_.size());
  barVisible_ = fitted(std::move(flags.barVisible), bars_.size());
  barPickable_ = fitted(std::move(flags.barPickable), bars_.size());
  for (std::size_t i = 0; i < bars_.size(); ++i)
    if (!bars_[i].isActive()) barVisible_[i] = barPickable_[i] = 0;
}

std::int32_t ModelStore::appendNode(const TNodeRec& node) {
  nodes_.push_back(node);
  nodeVisible_.push_back(1);
  nodePickable_.push_back(1);
  header.nodeCount = static_cast<std::int32_t>(nodes_.size());
  return header.nodeCount;
}

std::int32_t ModelStore::appendBar(const TBarRec& bar) {
  bars_.push_back(bar);
  const std::uint8_t shown = bar.isActive() ? 1 : 0;
  barVisible_.push_back(shown);
  barPickable_.push_back(shown);
  if (bar.isHidden()) ++hiddenBarCount_;
  header.barCount = static_cast<std::int32_t>(bars_.size());
  barCentres_.resize(bars_.size());
  ComputeBarCentres({header.barCount});
  return header.barCount;
}

void ModelStore::removeElements(const NumberMap& nodeMap, const NumberMap& barMap) {
  std::vector<TNodeRec> nodes;
  std::vector<std::uint8_t> nodeVisible, nodePickable;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodeMap.map(static_cast<std::int32_t>(i) + 1)) continue;
    nodes.push_back(nodes_[i]);
    nodeVisible.push_back(nodeVisible_[i]);
    nodePickable.push_back(nodePickable_[i]);
  }
  std::vector<TBarRec> bars;
  std::vector<std::uint8_t> barVisible, barPickable;
  std::vector<std::array<double, 3>> centres;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    if (!barMap.map(static_cast<std::int32_t>(i) + 1)) continue;
    TBarRec bar = bars_[i];
    const std::int32_t first = nodeMap.map(bar.firstNodeNumber()).value_or(0);
    bar.firstNode = bar.isHidden() ? -first : first;
    bar.secondNode = nodeMap.map(bar.secondNode).value_or(0);
    bars.push_back(bar);
    barVisible.push_back(barVisible_[i]);
    barPickable.push_back(barPickable_[i]);
    centres.push_back(barCentres_[i]);
  }
  nodes_ = std::move(nodes);
  nodeVisible_ = std::move(nodeVisible);
  nodePickable_ = std::move(nodePickable);
  bars_ = std::move(bars);
  barVisible_ = std::move(barVisible);
  barPickable_ = std::move(barPickable);
  barCentres_ = std::move(centres);
  header.nodeCount = static_cast<std::int32_t>(nodes_.size());
  header.barCount = static_cast<std::int32_t>(bars_.size());
  hiddenBarCount_ = countHiddenBars(bars_);
}

void ModelStore::hideBar(std::int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) > bars_.size()) return;
  const auto i = static_cast<std::size_t>(number) - 1;
  if (!bars_[i].isActive()) return;
  bars_[i].hide();
  barVisible_[i] = 0;
  barPickable_[i] = 0;
  ++hiddenBarCount_;
}

void ModelStore::unhideBar(std::int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) > bars_.size()) return;
  const auto i = static_cast<std::size_t>(number) - 1;
  const bool wasHidden = bars_[i].isHidden();
  bars_[i].restore();
  if (!bars_[i].isActive()) return;  // the lowest int32 names no node and cannot come back
  barVisible_[i] = 1;
  if (wasHidden) --hiddenBarCount_;
}

void ModelStore::setNodeVisible(std::int32_t number, bool visible) {
  if (nodeExists(number, nodes_.size())) nodeVisible_[static_cast<std::size_t>(number) - 1] = visible ? 1 : 0;
}

bool ModelStore::compactPoints(AuxiliaryPoints table) {
  auto& points = table == AuxiliaryPoints::Direction ? directionPoints_ : taperPoints_;
  const auto field = table == AuxiliaryPoints::Direction ? &TBarRec::directionPoint : &TBarRec::taperPoint;
  if (points.empty()) return false;
  std::vector<bool> used(points.size(), false);
  for (const TBarRec& bar : bars_) {
    const std::int32_t p = bar.*field;
    if (p > 0 && static_cast<std::size_t>(p) <= points.size()) used[static_cast<std::size_t>(p) - 1] = true;
  }
  if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) return false;
  std::vector<std::int32_t> newNumber(points.size(), 0);
  std::vector<TDirectionPointRec> kept;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (used[i]) {
      kept.push_back(points[i]);
      newNumber[i] = static_cast<std::int32_t>(kept.size());
    }
  for (TBarRec& bar : bars_) {
    const std::int32_t p = bar.*field;
    if (p > 0 && static_cast<std::size_t>(p) <= points.size()) bar.*field = newNumber[static_cast<std::size_t>(p) - 1];
  }
  points = std::move(kept);
  return true;
}

std::int32_t ModelStore::addGroup() {
  groupVisible_.push_back(1);
  return GroupCount();
}

void ModelStore::ComputeBarCentres(const std::vector<std::int32_t>& bars) {
  barCentres_.resize(bars_.size());
  for (std::int32_t number : bars) {
    if (number < 1 || static_cast<std::size_t>(number) > bars_.size()) continue;
    const TBarRec& bar = bars_[static_cast<std::size_t>(number) - 1];
    if (!barNodesExist(bar, nodes_.size())) continue;
    const TNodeRec& a = node(bar.firstNodeNumber());
    const TNodeRec& b = node(bar.secondNode);
    barCentres_[static_cast<std::size_t>(number) - 1] = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  }
}

void ModelStore::computeAllBarCentres() {
  std::vector<std::int32_t> all(bars_.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i) + 1;
  ComputeBarCentres(all);
}

Status ModelStore::checkInvariants() const {
  auto breach = [](const std::string& what) { return Status::invalid("Niespójne tablice modelu: " + what); };
  auto range = [](std::size_t count) { return " spoza 1.." + std::to_string(count); };
  const std::size_t nodes = nodes_.size();
  const std::size_t bars = bars_.size();
  if (nodeVisible_.size() != nodes || nodePickable_.size() != nodes)
    return breach("flagi węzłów nie odpowiadają liczbie węzłów " + std::to_string(nodes));
  if (barVisible_.size() != bars || barPickable_.size() != bars || barCentres_.size() != bars)
    return breach("flagi lub środki prętów nie odpowiadają liczbie prętów " + std::to_string(bars));
  if (header.nodeCount < 0 || static_cast<std::size_t>(header.nodeCount) != nodes)
    return breach("liczba węzłów w nagłówku " + std::to_string(header.nodeCount) + ", w tablicy " +
                  std::to_string(nodes));
  if (header.barCount < 0 || static_cast<std::size_t>(header.barCount) != bars)
    return breach("liczba prętów w nagłówku " + std::to_string(header.barCount) + ", w tablicy " +
                  std::to_string(bars));
  for (std::size_t i = 0; i < bars; ++i) {
    const TBarRec& bar = bars_[i];
    const std::string name = "pręt " + std::to_string(i + 1) + ": ";
    if (!barNodesExist(bar, nodes)) return breach(name + "węzeł" + range(nodes));
    if (bar.isActive() && bar.firstNode == bar.secondNode)
      return breach(name + "łączy węzeł " + std::to_string(bar.secondNode) + " z nim samym");
    if (bar.isHidden() && (barVisible_[i] || barPickable_[i])) return breach(name + "ukryty, a pokazany lub do wskazania");
    if (bar.directionPoint > 0 && static_cast<std::size_t>(bar.directionPoint) > directionPoints_.size())
      return breach(name + "punkt kierunkowy " + std::to_string(bar.directionPoint) + range(directionPoints_.size()));
    if (bar.taperPoint > 0 && static_cast<std::size_t>(bar.taperPoint) > taperPoints_.size())
      return breach(name + "punkt zbieżności " + std::to_string(bar.taperPoint) + range(taperPoints_.size()));
  }
  if (const std::int32_t hidden = countHiddenBars(bars_); hiddenBarCount_ != hidden)
    return breach("HiddenBarCount " + std::to_string(hiddenBarCount_) + ", ukrytych prętów " + std::to_string(hidden));
  return Status::ok();
}

void SetDefaultPlaneBarAxis(ModelStore& store, TBarRec& bar) {
  const auto code = defaultPlaneAxisCode(store.modelKind(), store.node(bar.firstNodeNumber()), store.node(bar.secondNode));
  if (!code) return;
  bar.axisCode = *code;
  bar.quarterTurns = 0;
  store.setModelChanged();
}

}  // namespace tarvo
