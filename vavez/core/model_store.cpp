#include "vavez/core/model_store.h"

#include <algorithm>

namespace tarvo {

std::int32_t countHiddenBars(const std::vector<TBarRec>& bars) {
  return static_cast<std::int32_t>(std::count_if(bars.begin(), bars.end(), [](const TBarRec& b) { return b.isHidden(); }));
}

void ComputeBarCentres(ModelStore& store, const std::vector<std::int32_t>& bars) {
  store.BarCentres.resize(store.BarTable.size());
  for (std::int32_t number : bars) {
    if (number < 1 || static_cast<std::size_t>(number) > store.BarTable.size()) continue;
    const TBarRec& bar = store.BarTable[static_cast<std::size_t>(number) - 1];
    const TNodeRec& a = store.node(bar.firstNodeNumber());
    const TNodeRec& b = store.node(bar.secondNode);
    store.BarCentres[static_cast<std::size_t>(number) - 1] = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  }
}

void computeAllBarCentres(ModelStore& store) {
  std::vector<std::int32_t> all(store.BarTable.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i) + 1;
  ComputeBarCentres(store, all);
}

void SetDefaultPlaneBarAxis(ModelStore& store, TBarRec& bar) {
  const auto code = defaultPlaneAxisCode(store.modelKind(), store.node(bar.firstNodeNumber()), store.node(bar.secondNode));
  if (!code) return;
  bar.axisCode = *code;
  bar.quarterTurns = 0;
  store.setModelChanged();
}

void markVisibleNodes(ModelStore& store) {
  store.NodeVisible.assign(store.NodeTable.size(), 0);
  for (std::size_t i = 0; i < store.BarTable.size(); ++i) {
    const TBarRec& bar = store.BarTable[i];
    if (!bar.isActive() || i >= store.BarVisible.size() || !store.BarVisible[i]) continue;
    store.NodeVisible[static_cast<std::size_t>(bar.firstNode) - 1] = 1;
    store.NodeVisible[static_cast<std::size_t>(bar.secondNode) - 1] = 1;
  }
}

}  // namespace tarvo
