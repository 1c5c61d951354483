#include "vavez/core/element_hiding.h"

#include <algorithm>

#include <cmath>

#include "vavez/core/dependent_files.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_writers.h"
#include "vavez/core/record_bytes.h"

namespace tarvo {

namespace {

constexpr double kCoincidence = 1e-6;

bool validBar(const ModelStore& store, std::int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= store.BarTable.size();
}

void recountHidden(ModelStore& store) { store.HiddenBarCount = countHiddenBars(store.BarTable); }

}  // namespace

HideOutcome HidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars) {
  store.BarVisible.resize(store.BarTable.size(), 0);
  for (std::int32_t number : pickedBars) {
    if (!validBar(store, number)) continue;
    store.BarTable[static_cast<std::size_t>(number) - 1].hide();
    store.BarVisible[static_cast<std::size_t>(number) - 1] = 0;
  }
  recountHidden(store);
  std::vector<std::uint8_t> endOfActive(store.NodeTable.size(), 0);
  HideOutcome outcome;
  for (const TBarRec& bar : store.BarTable) {
    if (!bar.isActive()) continue;
    ++outcome.activeBars;
    endOfActive[static_cast<std::size_t>(bar.firstNode) - 1] = 1;
    endOfActive[static_cast<std::size_t>(bar.secondNode) - 1] = 1;
  }
  store.NodeVisible.resize(store.NodeTable.size(), 0);
  for (std::size_t i = 0; i < store.NodeVisible.size(); ++i) store.NodeVisible[i] = store.NodeVisible[i] && endOfActive[i];
  store.setModelChanged();
  outcome.noActiveElements = outcome.activeBars == 0 && store.header.planeElementCount == 0;
  return outcome;
}

void UnhidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars) {
  computeAllBarCentres(store);
  store.BarVisible.resize(store.BarTable.size(), 0);
  store.NodeVisible.resize(store.NodeTable.size(), 0);
  auto coincide = [&store](std::int32_t a, std::int32_t b) {
    const auto& ca = store.BarCentres[static_cast<std::size_t>(a) - 1];
    const auto& cb = store.BarCentres[static_cast<std::size_t>(b) - 1];
    for (int k = 0; k < 3; ++k)
      if (std::fabs(ca[k] - cb[k]) > kCoincidence) return false;
    return true;
  };
  for (std::size_t i = 0; i < pickedBars.size(); ++i) {
    const std::int32_t number = pickedBars[i];
    if (!validBar(store, number)) continue;
    bool laterTwin = false;
    for (std::size_t j = i + 1; j < pickedBars.size() && !laterTwin; ++j)
      laterTwin = validBar(store, pickedBars[j]) && pickedBars[j] != number && coincide(number, pickedBars[j]);
    if (laterTwin) continue;
    TBarRec& bar = store.BarTable[static_cast<std::size_t>(number) - 1];
    bar.restore();
    if (!bar.isActive()) continue;
    store.BarVisible[static_cast<std::size_t>(number) - 1] = 1;
    store.NodeVisible[static_cast<std::size_t>(bar.firstNode) - 1] = 1;
    store.NodeVisible[static_cast<std::size_t>(bar.secondNode) - 1] = 1;
  }
  recountHidden(store);
  store.setModelChanged();
}

Result<PurgeOutcome> PurgeHiddenElements(ModelStore& store, UserInterface& ui, PurgeQuestion question,
                                         const PurgeServices& services) {
  const bool ask = question == PurgeQuestion::Ask;
  if (ask) {
    if (services.showPrompterTopic) services.showPrompterTopic();
    if (!askQuestion(ui, "Ta opcja usuwa elementy bezpowrotnie", "Usunąć elementy?")) return PurgeOutcome::Cancelled;
  }
  if (services.flushStructureLists)
    if (Status s = services.flushStructureLists(); !s) return s;

  // Everything is built on copies; the store changes only once the files are in.
  TJobHeaderRec header = store.header;
  header.modelChanged = 1;
  const auto oldNodeCount = static_cast<std::size_t>(std::max(header.nodeCount, 0));
  std::vector<bool> usedNode(oldNodeCount, header.planeElementCount > 0);
  std::vector<bool> activeBar;
  for (const TBarRec& bar : store.BarTable) {
    activeBar.push_back(bar.isActive());
    if (!bar.isActive()) continue;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (static_cast<std::size_t>(n) <= oldNodeCount) usedNode[static_cast<std::size_t>(n) - 1] = true;
  }
  Renumbering renumbering;
  renumbering.nodes = NumberMap::fromKept(usedNode);
  renumbering.bars = NumberMap::fromKept(activeBar);
  if (header.schemeCount > 0) renumbering.schemeLimit = header.schemeCount;

  std::vector<TNodeRec> nodes;
  for (std::size_t i = 0; i < oldNodeCount && i < store.NodeTable.size(); ++i)
    if (usedNode[i]) nodes.push_back(store.NodeTable[i]);
  std::vector<TBarRec> bars;
  for (TBarRec bar : store.BarTable) {
    if (!bar.isActive()) continue;
    bar.firstNode = renumbering.nodes.map(bar.firstNode).value_or(0);
    bar.secondNode = renumbering.nodes.map(bar.secondNode).value_or(0);
    bars.push_back(bar);
  }
  std::vector<TDirectionPointRec> directionPoints = store.DirectionPoints;
  const bool hadDirectionPoints = !directionPoints.empty();
  compactPoints(directionPoints, bars, &TBarRec::directionPoint);

  FileSetCommit commit;
  const auto kiw = store.job.path("KIW");
  if (!store.NodalSystems.empty()) {
    std::vector<TNodalSystemRec> systems;
    for (const auto& s : store.NodalSystems)
      if (s.kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted)) systems.push_back(s);
    commit.replace(kiw, encodeRecords(systems));
  }
  if (Status s = renumberDependentFiles(store.job, store.modelKind(), renumbering, commit); !s) return s;
  if (const auto* pod = commit.pending(store.job.path("POD")))
    header.supportCount = static_cast<std::int32_t>(pod->size() / TSupportRec::kSize);
  commit.replace(store.job.path("WEZ"), encodeRecords(nodes));
  if (!store.BarTable.empty()) commit.replace(store.job.path("BEL"), encodeRecords(bars));
  if (hadDirectionPoints) {
    if (directionPoints.empty()) commit.remove(store.job.path("KIE"));
    else commit.replace(store.job.path("KIE"), encodeRecords(directionPoints));
  }
  header.nodeCount = static_cast<std::int32_t>(nodes.size());
  header.barCount = static_cast<std::int32_t>(bars.size());
  commit.replace(store.job.path("OGL"), encodeRecord(header));
  if (Status s = commit.commit(); !s) return s;

  store.header = header;
  store.NodeTable = std::move(nodes);
  store.BarTable = std::move(bars);
  store.HiddenBarCount = 0;
  store.DirectionPoints = std::move(directionPoints);
  if (const auto* systems = commit.pending(kiw)) store.NodalSystems = decodeRecords<TNodalSystemRec>(*systems);
  store.BarVisible.assign(store.BarTable.size(), 1);
  store.NodeVisible.assign(store.NodeTable.size(), 1);
  store.BarPickable.assign(store.BarTable.size(), 0);
  store.NodePickable.assign(store.NodeTable.size(), 0);
  computeAllBarCentres(store);
  if (ask && services.deleteUndoFiles)
    if (Status s = services.deleteUndoFiles(store); !s) showError(ui, s.message());
  if (services.saveUndoStep)
    if (Status s = services.saveUndoStep(store); !s) showError(ui, s.message());
  return PurgeOutcome::Purged;
}

bool PurgeWouldRemoveAnything(const ModelStore& store) {
  std::vector<bool> used(static_cast<std::size_t>(std::max(store.header.nodeCount, 0)), store.header.planeElementCount > 0);
  for (const TBarRec& bar : store.BarTable) {
    if (!bar.isActive()) return true;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= used.size()) used[static_cast<std::size_t>(n) - 1] = true;
  }
  return std::find(used.begin(), used.end(), false) != used.end();
}

}  // namespace tarvo
